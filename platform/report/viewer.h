// The report viewer widget: shows one prepared page at a time with 30 pixels around it, at page
// width, whole page or a percentage of the natural size (96 pixels per inch at 100 %), with page
// commands and a status text. Windows build their preview on it.
#pragma once

#include <QLabel>
#include <QScrollArea>

#include "platform/report/report.h"

namespace report {

enum class ZoomMode { PageWidth, WholePage, Percentage };

class Viewer : public QScrollArea {
    Q_OBJECT

  public:
    explicit Viewer(QWidget* parent = nullptr);

    void setReport(PreparedReport report);
    const PreparedReport& report() const { return report_; }
    int pageCount() const { return static_cast<int>(report_.pages.size()); }
    int currentPage() const { return page_; }  // from 1; 0 without pages

    void firstPage() { gotoPage(1); }
    void priorPage() { gotoPage(page_ - 1); }
    void nextPage() { gotoPage(page_ + 1); }
    void lastPage() { gotoPage(pageCount()); }
    // A page outside 1..pageCount leaves the page as it is and says so in the status.
    void gotoPage(qint64 page);

    void setZoomMode(ZoomMode mode);
    void setZoomPercentage(int percent);
    ZoomMode zoomMode() const { return mode_; }
    double zoom() const { return zoom_; }  // 1 is 100 %

    QString status() const { return status_; }
    QImage pagePicture() const;  // the page as shown

  signals:
    void pageChanged(int page);
    void statusChanged(const QString& status);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void refresh();
    void setStatus(const QString& status);

    PreparedReport report_;
    QLabel* canvas_;
    int page_ = 0;
    ZoomMode mode_ = ZoomMode::PageWidth;
    double zoom_ = 1;
    int percent_ = 100;
    QString status_;
};

}  // namespace report
