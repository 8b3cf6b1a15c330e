// Plain components of the window resources: panels, group boxes, tool bars, bevels, labels.
#pragma once

#include <QColor>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

namespace ui {

class TPanel : public QFrame {
    Q_OBJECT
  public:
    TPanel(QWidget* parent, const QString& name);
    void setColor(const QColor& color);
};

// A framed box with a caption that groups controls.
class TGroupBox : public QGroupBox {
    Q_OBJECT
  public:
    TGroupBox(QWidget* parent, const QString& name, const QString& caption = {});
};

// A row of speed buttons, left to right.
class TToolBar : public QFrame {
    Q_OBJECT
  public:
    TToolBar(QWidget* parent, const QString& name);
    void addButton(QWidget* button);

  private:
    QHBoxLayout* row_;
};

// A line along the bottom of its parent.
class TBevel : public QFrame {
    Q_OBJECT
  public:
    TBevel(QWidget* parent, const QString& name);
};

class TLabel : public QLabel {
    Q_OBJECT
  public:
    TLabel(QWidget* parent, const QString& name, const QString& caption = {});
    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
};

}  // namespace ui
