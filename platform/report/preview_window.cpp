// The preview window of prepared pages.
#include "platform/report/preview_window.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/report/output.h"
#include "platform/ui/application.h"

namespace report {

namespace {

PreviewHandler& previewHandler() {
    static PreviewHandler handler;
    return handler;
}

}  // namespace

PreviewWindow::PreviewWindow(PreparedReport report, const QString& caption,
                             std::function<void()> printAction, QWidget* parent)
    : QDialog(parent), viewer_(new Viewer(this)) {
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowTitle(caption);
    // The zoom mode is set before the report, so the first page is shown whole.
    viewer_->setZoomMode(ZoomMode::WholePage);
    viewer_->setReport(std::move(report));
    // Without a print action, the button prints whatever report the viewer currently holds.
    if (!printAction)
        printAction = [this] { print(viewer_->report()); };
    auto* buttons = new QHBoxLayout;
    const auto addButton = [&](const char* name, const QString& text, auto slot) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(QLatin1String(name));
        buttons->addWidget(button);
        connect(button, &QPushButton::clicked, this, slot);
    };
    // Wraps an action so that it runs through ui::guarded with this window, which is used for the
    // print and save buttons.
    const auto guarded = [this](const std::function<void()>& action) {
        return [this, action] { ui::guarded(this, action); };
    };
    addButton("B_Primeira", QStringLiteral("|<"), [this] { viewer_->firstPage(); });
    addButton("B_Anterior", QStringLiteral("<"), [this] { viewer_->priorPage(); });
    addButton("B_Proxima", QStringLiteral(">"), [this] { viewer_->nextPage(); });
    addButton("B_Ultima", QStringLiteral(">|"), [this] { viewer_->lastPage(); });
    buttons->addStretch();
    addButton("B_Imprimir", QStringLiteral("Imprimir"), guarded(printAction));
    addButton("B_SalvarPDF", QStringLiteral("Salvar PDF"), guarded([this] {
                  const QString path = QFileDialog::getSaveFileName(this, windowTitle(), {},
                                                                    QStringLiteral("PDF (*.pdf)"));
                  // An empty path means the dialog was cancelled, and nothing is written.
                  if (!path.isEmpty())
                      writePdf(viewer_->report(), path);
              }));
    // Closing accepts the dialog, which ends exec() in preview().
    addButton("B_Fechar", QStringLiteral("Fechar"), [this] { accept(); });
    auto* layout = new QVBoxLayout(this);
    // A stretch factor of 1 gives the viewer all the spare height above the button row.
    layout->addWidget(viewer_, 1);
    layout->addLayout(buttons);
    resize(900, 700);
}

void setPreviewHandler(PreviewHandler handler) {
    previewHandler() = std::move(handler);
}

void preview(const PreparedReport& report, const QString& caption) {
    // A set handler takes the place of the window, and no dialog is created.
    if (previewHandler()) {
        previewHandler()(report, caption);
        return;
    }
    // exec() opens the dialog modally, maximised, and returns only once it is closed.
    PreviewWindow window(report, caption);
    window.setWindowState(Qt::WindowMaximized);
    window.exec();
}

}  // namespace report
