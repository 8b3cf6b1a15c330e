// The report-row maintenance windows' shared parts.
#include "bulletin/report_rows.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "bulletin/u_boletim_abate.h"
#include "platform/base/scope_exit.h"
#include "platform/db/field.h"
#include "session/u_zelna.h"

namespace {

// Sends a Tab to the grid after each Enter it receives.
class EnterAsTab : public QObject {
  public:
    explicit EnterAsTab(QObject* grid) : QObject(grid) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, "\t");
            QCoreApplication::sendEvent(watched, &tab);
        }
        return false;
    }
};

}  // namespace

ReportRowsArea addReportRowsArea(QWidget* client, db::TDataSource& rows) {
    auto* column = new QVBoxLayout(client);
    auto* buttons = new QHBoxLayout;
    column->addLayout(buttons);
    ReportRowsArea area{};
    area.B_Inserir = new ui::TSpeedButton(client, "B_Inserir", "+", "Novo");
    area.B_Deletar = new ui::TSpeedButton(client, "B_Deletar", "-", "Excluir");
    buttons->addWidget(area.B_Inserir);
    buttons->addWidget(area.B_Deletar);
    buttons->addStretch();
    area.DBGrid1 = new ui::TDBGrid(client, "DBGrid1");
    area.DBGrid1->SetDataSource(&rows);
    column->addWidget(area.DBGrid1, 1);
    return area;
}

double newRowId(db::TDataSet& rows, const char* sequence) {
    const ScopeFailure cancel([&rows] { rows.Cancel(); });
    return ProximaSequencia(sequence);
}

void applyRow(db::TDataSet& rows) {
    rows.ApplyUpdates();
    rows.CommitUpdates();
}

void deleteRow(db::TDataSet& rows) {
    if (rows.IsEmpty())
        return;
    rows.Delete();
    applyRow(rows);
}

void applyOnClose(db::TDataSet& rows) {
    if (rows.State() == db::dsEdit)
        applyRow(rows);
}

void enterActsAsTab(ui::TDBGrid& grid) {
    grid.installEventFilter(new EnterAsTab(&grid));
}

void reopenForCurrentBulletin(db::TQuery& rows) {
    rows.Close();
    rows.ParamByName("ID_BOLETIM_ABATE")
        .SetValue(bulletinWindow().MainTable.FieldByName("ID_BOLETIM_ABATE").Value());
    rows.Open();
}
