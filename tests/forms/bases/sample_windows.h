// A small list window and detail dialog over the fixture's animals, built on the bases as the
// module's windows are: the list binds its grid's title clicks and its buttons to the dialog.
#pragma once

#include <QVBoxLayout>

#include "forms/c_detail_grid5.h"
#include "forms/c_entry_grid5.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_memo.h"
#include "tests/platform/ui/db_fixture.h"

// A detail dialog whose edits, memo and grid are all bound to the data source passed in, so it
// shows and edits the caller's current row rather than a dataset of its own.
class AnimalDialog : public TF_DetailGrid5 {
  public:
    explicit AnimalDialog(db::TDataSource& source, QWidget* parent = nullptr)
        : TF_DetailGrid5(parent, "F_AnimalDetalhe") {
        setCaption("Detalhes Animal");
        // Widgets added to this layout stack top to bottom in the order of the list below.
        auto* column = new QVBoxLayout(clientArea());
        SpeedButton4 =
            new ui::TSpeedButton(clientArea(), "SpeedButton4", "Inclui", "Inclui Acerto");
        DBEdit1 = new ui::TDBEdit(clientArea(), "DBEdit1");
        DBEdit2 = new ui::TDBEdit(clientArea(), "DBEdit2");
        DBMemo1 = new ui::TDBMemo(clientArea(), "DBMemo1");
        DBGrid1 = new ui::TDBGrid(clientArea(), "DBGrid1");
        for (QWidget* w :
             std::initializer_list<QWidget*>{SpeedButton4, DBEdit1, DBEdit2, DBMemo1, DBGrid1})
            column->addWidget(w);
        DBEdit1->setDataField("NOME");
        DBEdit2->setDataField("PESO");
        DBMemo1->setDataField("OBS");
        // The three single-field controls share the caller's source; each shows the field given by
        // its setDataField call.
        for (ui::DataFieldControl* c :
             std::initializer_list<ui::DataFieldControl*>{DBEdit1, DBEdit2, DBMemo1})
            c->SetDataSource(&source);
        DBGrid1->SetDataSource(&source);
        DBGrid1->addColumn("NOME", "Nome", 120);
        DBGrid1->addColumn("PESO", "Peso", 60);
        ui::attachPopupMenu(DBGrid1, PopupMenu2);
        FirstTabField = DBEdit1;
    }

    ui::TSpeedButton* SpeedButton4;
    ui::TDBEdit *DBEdit1, *DBEdit2;
    ui::TDBMemo* DBMemo1;
    ui::TDBGrid* DBGrid1;
};

// The list window under test. Its read-only grid sends title clicks to CliqueTitulo. A
// double-click only works while B_Altera is enabled, so a refused right also blocks it. Each
// button passes MainTable to the detail dialog.
class AnimalList : public TF_EntryGrid5 {
  public:
    AnimalList() : TF_EntryGrid5(nullptr, "F_Animais") {
        setCaption("Animais");
        keyPreview = true;
        auto* column = new QVBoxLayout(clientArea());
        DBGrid1 = new ui::TDBGrid(clientArea(), "DBGrid1");
        DBMemo1 = new ui::TDBMemo(clientArea(), "DBMemo1");
        DBEdit1 = new ui::TDBEdit(clientArea(), "DBEdit1");
        for (QWidget* w : std::initializer_list<QWidget*>{DBGrid1, DBMemo1, DBEdit1})
            column->addWidget(w);
        DBGrid1->SetDataSource(&DS_MainTable);
        DBGrid1->setReadOnly(true);
        DBGrid1->addColumn("ID", "Código", 60);
        DBGrid1->addColumn("NOME", "Nome", 160);
        DBGrid1->addColumn("PESO", "Peso", 80);
        DBGrid1->OnTitleClick = [this](ui::TColumn& c) { CliqueTitulo(c); };
        // The enabled check means the rights decided at Show also govern the double-click, not
        // only the button itself.
        DBGrid1->OnDblClick = [this](QObject*) {
            if (B_Altera->isEnabled())
                B_Altera->Click();
        };
        DBMemo1->SetDataSource(&DS_MainTable);
        DBMemo1->setDataField("OBS");
        DBEdit1->SetDataSource(&DS_MainTable);
        DBEdit1->setDataField("NOME");
        Grid = DBGrid1;
        // The dialog is parented to this window and bound to DS_MainTable, so it works on
        // MainTable's current row.
        dialog = new AnimalDialog(DS_MainTable, this);
        B_Novo->OnClick = [this](QObject*) { dialog->NovoRegistro(MainTable); };
        // For alter and delete, the base's own click handler runs before the dialog's method is
        // called for the same click.
        B_Altera->OnClick = [this](QObject* s) {
            B_AlteraClick(s);
            dialog->AlteraRegistro(MainTable);
        };
        B_Exclui->OnClick = [this](QObject* s) {
            B_ExcluiClick(s);
            dialog->ExcluiRegistro(MainTable, true, 0);
        };
        resize(640, 420);
    }

    ui::TDBGrid* DBGrid1;
    ui::TDBMemo* DBMemo1;
    ui::TDBEdit* DBEdit1;
    AnimalDialog* dialog;
};

// The fixture puts the animals in place through the list's MainTable and UPD_MainTable before each
// test, and hides the list when the test ends.
class BaseWindows : public WindowDbFixture {
  protected:
    BaseWindows() { prepareAnimals(list.MainTable, list.UPD_MainTable); }
    ~BaseWindows() override { list.hide(); }

    // Reads a weight straight from the table, bypassing the list's query; the id is written into
    // the statement as text.
    double storedWeight(int id) {
        return scalar("SELECT PESO FROM ZELNA.ANIMAL WHERE ID = " + std::to_string(id)).number();
    }

    AnimalList list;
    // Declared after list, so list is already built when this reference is bound to the dialog it
    // created.
    AnimalDialog& dialog = *list.dialog;
};
