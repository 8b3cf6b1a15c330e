// What the two report-row maintenance windows share: the "Novo" and "Excluir" buttons above the
// grid, and the saving of their rows one at a time. Every post applies and commits at once, a
// delete is applied at once, and closing saves the row left in editing.
#pragma once

#include <QWidget>
#include <memory>

#include "platform/db/query.h"

#include "platform/db/dataset.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/speed_button.h"

struct ReportRowsArea {
    ui::TSpeedButton* B_Inserir;
    ui::TSpeedButton* B_Deletar;
    ui::TDBGrid* DBGrid1;
};

// The two buttons and, below them, the grid on the rows' data source.
ReportRowsArea addReportRowsArea(QWidget* client, db::TDataSource& rows);

// The identifier of the row just started, from the sequence; when it cannot be read the row is
// dropped and the sequence's error goes on.
double newRowId(db::TDataSet& rows, const char* sequence);
// Applies the cached change of the row just posted and clears the cache.
void applyRow(db::TDataSet& rows);
// Deletes the current row and applies it at once, asking nothing; nothing on an empty list.
void deleteRow(db::TDataSet& rows);
// When the current row (not a new one) is in editing: posts it, applies it and clears the
// cache. A row the checks refuse keeps the window open.
void applyOnClose(db::TDataSet& rows);
// Enter in the grid also types a Tab there.
void enterActsAsTab(ui::TDBGrid& grid);
// Reopens the rows of the bulletin window's current bulletin.
void reopenForCurrentBulletin(db::TQuery& rows);

// Shows a new window modally under its module-wide reference, then releases it.
template <class Window>
void showModalUnder(QWidget* owner, Window*& reference) {
    auto window = std::make_unique<Window>(owner);
    reference = window.get();
    struct Release {
        Window*& reference;
        ~Release() { reference = nullptr; }
    } release{reference};
    window->ShowModal();
}
