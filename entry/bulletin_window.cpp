// Registration point of the slaughter bulletin window.
#include "entry/bulletin_window.h"

#include <stdexcept>

ui::TForm* F_BoletimAbate = nullptr;

namespace {

BulletinWindowFactory& factory() {
    static BulletinWindowFactory registered;
    return registered;
}

}  // namespace

void setBulletinWindowFactory(BulletinWindowFactory newFactory) {
    factory() = std::move(newFactory);
}

ui::TForm* newBulletinWindow() {
    if (!factory())
        throw std::runtime_error("A janela do boletim de abate não faz parte deste módulo.");
    return factory()();
}
