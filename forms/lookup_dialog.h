// What the three lookup dialogs share: caption "Pesquisa ", the white tool bar with "&OK",
// "&Cancela" and the hidden "&Tabela", the read-only grid over the dialog's query with its pop-up
// menu (search F3, OK Enter, Cancela Esc), double click as OK, and the modal run that hands back
// one column of the picked row.
#pragma once

#include <QVBoxLayout>
#include <vector>

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/oracle/value.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "platform/ui/panels.h"
#include "platform/ui/speed_button.h"

class LookupDialog : public ui::TForm {
    Q_OBJECT
  public:
    LookupDialog(QWidget* parent, const QString& name);
    ~LookupDialog() override;

    db::TQuery Query{"Query"};
    db::TDataSource DataSource1{&Query};

    ui::TPanel* Panel_ToolBar;
    ui::TToolBar* ToolBar1;
    ui::TSpeedButton* B_OK;
    ui::TSpeedButton* B_Cancela;
    ui::TSpeedButton* B_Tabela;  // hidden, no handler
    ui::TDBGrid* DBGrid1;
    ui::TPopupMenu* PopupMenu1;
    ui::TMenuItem* Pesquisar1;  // the search item, F3
    ui::TMenuItem* OK1;
    ui::TMenuItem* Cancela1;

    int ResultField = 1;      // column of the result, from 1
    bool WordSearch = false;  // with the search panel
    ui::TForm* TableForm = nullptr;

    void B_OKClick(QObject* sender);
    void B_CancelaClick(QObject* sender);
    void DBGrid1DblClick(QObject* sender);

  protected:
    // The search panel's place, between the tool bar and the grid.
    QVBoxLayout* searchArea() const { return searchArea_; }
    // Runs the dialog; on OK the value of column ResultField of the current row (and, when
    // asked, every column of it), else null. The query is closed afterwards in both cases.
    ora::Value runModal(std::vector<ora::Value>* pickedRow = nullptr);

  private:
    QVBoxLayout* searchArea_;
};
