// "Imprimir &Boletim" with "Imprime Layout Formulário" checked: the current bulletin's layout,
// shown in the report viewer. Registered as the bulletin window's layout print when the library
// loads.
#include "bulletin/bulletin_layouts.h"
#include "bulletin/bulletin_registry.h"
#include "bulletin/layout_preview.h"
#include "bulletin/u_boletim_abate.h"

namespace {

void printBulletinAsLayout(TF_BoletimAbate& window) {
    BulletinLayouts layouts(slaughterScopeOf(window));
    showInPreview(&window, layouts.load());
}

[[maybe_unused]] const bool layoutPrintRegistered =
    (setBulletinLayoutPrint(printBulletinAsLayout), true);

}  // namespace
