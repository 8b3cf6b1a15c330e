// The text form's preview window: the pages drawn at their pitch in the report viewer, with page
// buttons, a print button that sends the document raw to the print queue, and a close button.
#pragma once

#include <QDialog>

#include "platform/report/viewer.h"
#include "platform/textprint/text_document.h"

namespace textprint {

class TextPreview : public QDialog {
    Q_OBJECT

  public:
    TextPreview(const TextDocument& document, const QString& caption, const QString& jobName,
                QWidget* parent = nullptr);
    report::Viewer& viewer() const { return *viewer_; }

  private:
    report::Viewer* viewer_;
};

// Shows the preview modally.
void showTextPreview(const TextDocument& document, const QString& caption, const QString& jobName);

}  // namespace textprint
