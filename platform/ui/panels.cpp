// Panels, group boxes, tool bars, bevels and labels.
#include "platform/ui/panels.h"

#include "platform/ui/form.h"

namespace ui {

TPanel::TPanel(QWidget* parent, const QString& name) : QFrame(parent) {
    setObjectName(name);
    registerComponent(this);
}

void TPanel::setColor(const QColor& color) {
    QPalette shades = palette();
    shades.setColor(QPalette::Window, color);
    setPalette(shades);
    setAutoFillBackground(true);
}

TGroupBox::TGroupBox(QWidget* parent, const QString& name, const QString& caption)
    : QGroupBox(caption, parent) {
    setObjectName(name);
    registerComponent(this);
}

TToolBar::TToolBar(QWidget* parent, const QString& name)
    : QFrame(parent), row_(new QHBoxLayout(this)) {
    setObjectName(name);
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(0);
    row_->addStretch();
    registerComponent(this);
}

void TToolBar::addButton(QWidget* button) {
    row_->insertWidget(row_->count() - 1, button);
}

TBevel::TBevel(QWidget* parent, const QString& name) : QFrame(parent) {
    setObjectName(name);
    setFrameShape(QFrame::HLine);
    setFrameShadow(QFrame::Sunken);
    registerComponent(this);
}

TLabel::TLabel(QWidget* parent, const QString& name, const QString& caption)
    : QLabel(caption, parent) {
    setObjectName(name);
    registerComponent(this);
}

}  // namespace ui
