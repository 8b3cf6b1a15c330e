// The report viewer widget.
#include "platform/report/viewer.h"

#include <QPixmap>
#include <QScrollBar>

#include "platform/report/output.h"
#include "platform/report/units.h"

namespace report {

namespace {

constexpr int kBorder = 30;
constexpr double kScreenDpi = 96;

}  // namespace

Viewer::Viewer(QWidget* parent) : QScrollArea(parent), canvas_(new QLabel) {
    setObjectName(QStringLiteral("ppViewer"));
    canvas_->setAlignment(Qt::AlignCenter);
    canvas_->setMargin(kBorder);
    canvas_->setBackgroundRole(QPalette::Dark);
    canvas_->setAutoFillBackground(true);
    setWidget(canvas_);
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

void Viewer::setReport(PreparedReport report) {
    report_ = std::move(report);
    page_ = report_.pages.empty() ? 0 : 1;
    refresh();
    emit pageChanged(page_);
}

void Viewer::gotoPage(qint64 page) {
    if (page < 1 || page > pageCount()) {
        setStatus(QStringLiteral("Página %1 não existe (1 a %2)").arg(page).arg(pageCount()));
        return;
    }
    if (page == page_)
        return;
    page_ = static_cast<int>(page);
    refresh();
    emit pageChanged(page_);
}

void Viewer::setZoomMode(ZoomMode mode) {
    mode_ = mode;
    refresh();
}

void Viewer::setZoomPercentage(int percent) {
    mode_ = ZoomMode::Percentage;
    percent_ = std::max(1, percent);
    refresh();
}

QImage Viewer::pagePicture() const {
    if (page_ == 0)
        return {};
    return pageImage(report_.pages[static_cast<std::size_t>(page_ - 1)], kScreenDpi * zoom_);
}

void Viewer::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    if (mode_ != ZoomMode::Percentage)
        refresh();
}

void Viewer::refresh() {
    if (page_ == 0) {
        canvas_->clear();
        setStatus(QStringLiteral("Nenhuma página"));
        return;
    }
    const QSizeF size = report_.pages[static_cast<std::size_t>(page_ - 1)].size;
    const double natural = kScreenDpi / kMmPerInch;
    const double across = std::max(1, viewport()->width() - 2 * kBorder);
    const double down = std::max(1, viewport()->height() - 2 * kBorder);
    switch (mode_) {
        case ZoomMode::PageWidth:
            zoom_ = across / (size.width() * natural);
            break;
        case ZoomMode::WholePage:
            zoom_ = std::min(across / (size.width() * natural), down / (size.height() * natural));
            break;
        case ZoomMode::Percentage:
            zoom_ = percent_ / 100.0;
            break;
    }
    canvas_->setPixmap(QPixmap::fromImage(pagePicture()));
    canvas_->adjustSize();
    setStatus(QStringLiteral("Página %1 de %2").arg(page_).arg(pageCount()));
}

void Viewer::setStatus(const QString& status) {
    if (status == status_)
        return;
    status_ = status;
    emit statusChanged(status_);
}

}  // namespace report
