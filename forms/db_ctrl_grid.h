// Data-aware control grid: a column of panels, one per record, that shows a fixed number of
// records at a time. The grid's own controls (bound to the same data source) sit on the panel of
// the current record; the other panels show their record's values as text. Clicking a panel
// makes its record current.
#pragma once

#include <QFrame>
#include <QLabel>
#include <vector>

#include "platform/db/data_source.h"

class TDBCtrlGrid : public QFrame, public db::TDataLink {
    Q_OBJECT
  public:
    TDBCtrlGrid(QWidget* parent, const QString& name, int rowCount);
    ~TDBCtrlGrid() override;

    // A control of the panel, shown at the next place of every panel, bound to fieldName.
    void addControl(QWidget* control, const QString& fieldName, int width);
    // The panel row (from 0) that shows the current record; -1 when none does.
    int currentRow() const { return currentRow_; }
    // The texts a panel shows for the record it stands for (empty for the current one's).
    QStringList rowTexts(int row) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Row {
        QFrame* frame;
        std::vector<QLabel*> labels;
    };
    struct Place {
        QWidget* control;
        QString fieldName;
    };

    void refresh();
    void ActiveChanged() override { refresh(); }
    void DataSetChanged() override { refresh(); }
    void DataSetScrolled(int) override { refresh(); }
    void RecordChanged(db::TField*) override { refresh(); }
    void EditingChanged() override { refresh(); }

    std::vector<Row> rows_;
    std::vector<Place> places_;
    int top_ = 0;  // the record shown on the first panel, counted from 0
    int currentRow_ = -1;
};
