// The text form's preview window.
#include "platform/textprint/text_preview.h"

#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/textprint/print_queue.h"
#include "platform/textprint/raw_output.h"
#include "platform/textprint/text_pages.h"

namespace textprint {

TextPreview::TextPreview(const TextDocument& document, const QString& caption,
                         const QString& jobName, QWidget* parent)
    : QDialog(parent), viewer_(new report::Viewer(this)) {
    setObjectName(QStringLiteral("TextPreview"));
    setWindowTitle(caption);
    viewer_->setReport(toReportPages(document, jobName));
    auto* buttons = new QHBoxLayout;
    const auto addButton = [&](const char* name, const QString& text) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(QLatin1String(name));
        buttons->addWidget(button);
        return button;
    };
    connect(addButton("B_Anterior", QStringLiteral("<")), &QPushButton::clicked, viewer_,
            &report::Viewer::priorPage);
    connect(addButton("B_Proxima", QStringLiteral(">")), &QPushButton::clicked, viewer_,
            &report::Viewer::nextPage);
    buttons->addStretch();
    const QByteArray data = rawPrinterData(document);
    connect(addButton("B_Imprimir", QStringLiteral("Imprimir")), &QPushButton::clicked, this,
            [this, data, jobName] {
                try {
                    printQueue().submit(jobName, data);
                } catch (const std::exception& error) {
                    QMessageBox::warning(this, windowTitle(), QString::fromUtf8(error.what()));
                }
            });
    connect(addButton("B_Fechar", QStringLiteral("Fechar")), &QPushButton::clicked, this,
            &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(viewer_, 1);
    layout->addLayout(buttons);
    resize(900, 700);
}

void showTextPreview(const TextDocument& document, const QString& caption, const QString& jobName) {
    TextPreview preview(document, caption, jobName);
    preview.setWindowState(Qt::WindowMaximized);
    preview.exec();
}

}  // namespace textprint
