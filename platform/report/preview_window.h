// The preview window of prepared pages: the viewer, opened maximised at whole-page zoom, with
// page buttons, a print button, saving as PDF, and closing. Showing it goes through a seam that
// tests replace; by default the window runs modally and returns when it is closed.
#pragma once

#include <QDialog>
#include <functional>

#include "platform/report/report.h"
#include "platform/report/viewer.h"

namespace report {

class PreviewWindow : public QDialog {
    Q_OBJECT

  public:
    // `printAction` replaces printing the pages on the print seam (a text form prints raw).
    PreviewWindow(PreparedReport report, const QString& caption,
                  std::function<void()> printAction = {}, QWidget* parent = nullptr);
    Viewer& viewer() const { return *viewer_; }

  private:
    Viewer* viewer_;
};

using PreviewHandler = std::function<void(const PreparedReport& report, const QString& caption)>;
void setPreviewHandler(PreviewHandler handler);  // an empty handler restores the window
void preview(const PreparedReport& report, const QString& caption);

}  // namespace report
