// The text form's preview.
#include "platform/textprint/text_preview.h"

#include "platform/report/preview_window.h"
#include "platform/textprint/print_queue.h"
#include "platform/textprint/raw_output.h"
#include "platform/textprint/text_pages.h"

namespace textprint {

void showTextPreview(const TextDocument& document, const QString& caption, const QString& jobName) {
    const QByteArray data = rawPrinterData(document);
    report::PreviewWindow window(toReportPages(document, jobName), caption,
                                 [data, jobName] { printQueue().submit(jobName, data); });
    window.setWindowState(Qt::WindowMaximized);
    window.exec();
}

}  // namespace textprint
