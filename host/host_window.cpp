// The host's main window.
#include "host/host_window.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

HostWindow::HostWindow(ModuleLibrary& module, bool modal, const QString& installation)
    : module_(module), modal_(modal) {
    setObjectName("F_Host");
    setWindowTitle("ZELNA - " + installation);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* open = new QPushButton("&Boletim de Abate", central);
    open->setObjectName("B_BoletimAbate");
    layout->addWidget(new QLabel(installation, central));
    layout->addWidget(open);
    setCentralWidget(central);
    connect(open, &QPushButton::clicked, this, &HostWindow::openBulletin);
}

void HostWindow::openBulletin() {
    try {
        module_.Ex_F_BoletimAbate(nullptr, modal_);
    } catch (const std::exception& error) {
        QMessageBox::critical(this, windowTitle(), QString::fromUtf8(error.what()));
    }
}
