// TF_EntryGrid5: the list window. It lists the rows of MainTable under a tool bar of New, Alter,
// Delete, Find, Filter, Print and Exit, reads the user's rights each time it is shown, keeps the
// buttons and menu items in step with the rights and the list, filters through the criteria
// dialog while remembering the criteria, prints a listing of its grid and orders the list by a
// clicked column title. Derived windows bind their own handlers and call these.
#pragma once

#include <QVBoxLayout>

#include "forms/user_rights.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/language.h"
#include "platform/ui/menu.h"
#include "platform/ui/panels.h"
#include "platform/ui/speed_button.h"

class CriteriaFilterDialog;

class TF_EntryGrid5 : public ui::TForm {
    Q_OBJECT
  public:
    explicit TF_EntryGrid5(QWidget* parent = nullptr, const QString& name = "F_EntryGrid5");
    ~TF_EntryGrid5() override;

    ui::TPanel* Template_Panel1;
    ui::TPanel* Panel_ToolBar;
    ui::TToolBar* ToolBar1;
    ui::TSpeedButton *B_Novo, *B_Altera, *B_Exclui, *B_Localiza, *B_Pesquisa_Principal, *B_Filtro,
        *B_Print, *B_Sair;
    ui::TPopupMenu* PopupMenu1;
    ui::TMenuItem *Novo1, *Altera1, *Exclui1, *Filtro1, *Imprime1, *Sair1;
    ui::TranslationTable* siLang_F_EntryGrid5;

    db::TQuery MainTable{"MainTable"};
    db::TDataSource DS_MainTable{&MainTable};
    db::TUpdateSQL UPD_MainTable;
    db::TQuery Q_Criterio_Filtro2{"Q_Criterio_Filtro2"};
    db::TUpdateSQL Upd_Criterio;

    // The grid the listing print lists; none by default.
    ui::TDBGrid* Grid = nullptr;

    // Where a derived window lays out its own controls.
    QWidget* clientArea() const { return client_; }

    bool NO_Insert() const { return rights_.noInsert; }
    bool NO_Update() const { return rights_.noUpdate; }
    bool NO_Delete() const { return rights_.noDelete; }

    void FormCreate(QObject* sender);
    void FormShow(QObject* sender);
    void FormClose(QObject* sender, ui::CloseAction& action);
    void FormDestroy(QObject* sender);
    void B_LocalizaClick(QObject* sender);
    void B_AlteraClick(QObject* sender);
    void B_ExcluiClick(QObject* sender);
    void B_FiltroClick(QObject* sender);
    void B_PrintClick(QObject* sender);
    void B_SairClick(QObject* sender);
    void Novo1Click(QObject* sender);
    void Altera1Click(QObject* sender);
    void Exclui1Click(QObject* sender);
    void Filtro1Click(QObject* sender);
    void Imprime1Click(QObject* sender);
    void Sair1Click(QObject* sender);
    void MainTableAfterOpen(db::TDataSet& dataSet);
    void MainTableAfterPost(db::TDataSet& dataSet);
    void MainTableAfterDelete(db::TDataSet& dataSet);
    void Ativa_Desativa_Botoes();
    // Orders the query behind the column's grid by the column's field.
    void CliqueTitulo(ui::TColumn& column);
    void FormKeyPress(QObject* sender, int& key);

  private:
    QWidget* client_;
    UserRights rights_;
    std::unique_ptr<CriteriaFilterDialog> F_FiltroGlobal2;
};
