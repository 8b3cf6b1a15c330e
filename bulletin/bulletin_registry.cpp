// Registration points of the bulletin's detail dialog and prints.
#include "bulletin/bulletin_registry.h"

#include <stdexcept>

namespace {

BulletinDetailFactory& detailFactory() {
    static BulletinDetailFactory factory;
    return factory;
}

BulletinPrint& layoutPrint() {
    static BulletinPrint print;
    return print;
}

BulletinPrint& textFormPrint() {
    static BulletinPrint print;
    return print;
}

BulletinPrint& statementPrint() {
    static BulletinPrint print;
    return print;
}

void run(const BulletinPrint& print, TF_BoletimAbate& window, const char* missing) {
    if (!print)
        throw std::runtime_error(missing);
    print(window);
}

}  // namespace

void setBulletinDetailFactory(BulletinDetailFactory factory) {
    detailFactory() = std::move(factory);
}

const BulletinDetailFactory& bulletinDetailFactory() {
    return detailFactory();
}

void setBulletinLayoutPrint(BulletinPrint print) {
    layoutPrint() = std::move(print);
}

void setBulletinTextFormPrint(BulletinPrint print) {
    textFormPrint() = std::move(print);
}

void setStatementPrint(BulletinPrint print) {
    statementPrint() = std::move(print);
}

void printBulletinLayout(TF_BoletimAbate& window) {
    run(layoutPrint(), window, "A impressão do boletim de abate em layout não está disponível.");
}

void printBulletinTextForm(TF_BoletimAbate& window) {
    run(textFormPrint(), window,
        "A impressão do boletim de abate em formulário não está disponível.");
}

void printStatement(TF_BoletimAbate& window) {
    run(statementPrint(), window,
        "A impressão do demonstrativo de crédito do ICMS não está disponível.");
}
