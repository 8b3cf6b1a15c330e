// Makes the bulletin window the one the module's entry point opens, when the library loads.
#include "bulletin/u_boletim_abate.h"

namespace {

[[maybe_unused]] const bool bulletinWindowRegistered =
    (setBulletinWindowFactory([]() -> ui::TForm* { return new TF_BoletimAbate; }), true);

}  // namespace
