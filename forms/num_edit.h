// TNumEdit: a one-line edit for one number. Focused, it shows the number in fixed notation and
// filters the typed keys; unfocused, it paints the number itself (with thousand separators when
// asked); leaving it checks an optional range. Separators are the module's own (",", ".").
#pragma once

#include <QLineEdit>
#include <functional>

class TNumEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(Qt::Alignment Alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(int Decimals READ decimals WRITE setDecimals)
    Q_PROPERTY(double MaxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(double MinValue READ minValue WRITE setMinValue)
    Q_PROPERTY(bool ShowSeparator READ showSeparator WRITE setShowSeparator)
    Q_PROPERTY(double Value READ value WRITE setValue)

  public:
    explicit TNumEdit(QWidget* parent = nullptr);

    double value() const;
    void setValue(double value);
    int decimals() const { return decimals_; }
    void setDecimals(int decimals);  // 0 to 255
    double minValue() const { return minValue_; }
    void setMinValue(double value) { minValue_ = value; }
    double maxValue() const { return maxValue_; }
    void setMaxValue(double value) { maxValue_ = value; }
    bool showSeparator() const { return showSeparator_; }
    void setShowSeparator(bool show);
    void setAlignment(Qt::Alignment alignment);  // left, right or centre

    // The text the control paints while it does not have the focus.
    QString paintedText() const;

    // The number a text stands for: its digits and its first decimal separator, negative when
    // the text begins with "-"; everything else is ignored.
    static double textToValue(const QString& text);

    // Runs when the value left the range on exit (the focus stays); without it, the system beep.
    std::function<void(QObject* sender)> OnOutOfRange;

  signals:
    void entered();
    void exited();  // the focus left with the value in range
    void beeped();  // the system beep was given

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QString fixedText(double value) const;
    void beep();
    void toggleSign();
    void typeSeparator(bool allSelected);
    bool inRange(double value) const;

    int decimals_ = 2;
    double minValue_ = 0;
    double maxValue_ = 0;
    bool showSeparator_ = true;
    bool selectOnClick_ = false;  // the focus came with the mouse press being handled
    bool keepingFocus_ = false;   // taking the focus back after a refused exit
};
