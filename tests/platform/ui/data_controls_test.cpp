// Data-aware controls over the embedded server: they show the current record, put the dataset
// into editing when the user types, hand their text to the field when the focus leaves them (a
// refused text keeps the focus), and the grid follows and moves the cursor.
#include <gtest/gtest.h>

#include <QVBoxLayout>

#include "platform/db/data_source.h"
#include "platform/ui/db_check_box.h"
#include "platform/ui/db_date_edit.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_lookup_combo_box.h"
#include "platform/ui/db_memo.h"
#include "platform/ui/form.h"
#include "tests/platform/ui/db_fixture.h"

namespace {

class DataControls : public WindowDbFixture {
  protected:
    DataControls() {
        prepareAnimals(animals, update);
        auto* column = new QVBoxLayout(&form);
        for (QWidget* w : std::initializer_list<QWidget*>{grid, nome, peso, obs})
            column->addWidget(w);
        grid->SetDataSource(&source);
        for (ui::DataFieldControl* c :
             std::initializer_list<ui::DataFieldControl*>{nome, peso, obs})
            c->SetDataSource(&source);
        nome->setDataField("NOME");
        peso->setDataField("PESO");
        obs->setDataField("OBS");
        animals.Open();
        form.show();
    }

    db::TQuery animals{"Animals"};
    db::TUpdateSQL update;
    db::TDataSource source{&animals};
    ui::TForm form{nullptr, "F_Animais"};
    ui::TDBGrid* grid = new ui::TDBGrid(&form, "DBGrid1");
    ui::TDBEdit* nome = new ui::TDBEdit(&form, "DBEdit1");
    ui::TDBEdit* peso = new ui::TDBEdit(&form, "DBEdit2");
    ui::TDBMemo* obs = new ui::TDBMemo(&form, "DBMemo1");
};

TEST_F(DataControls, EditsShowTheRecordAndHandTheirTextToTheFieldOnLeaving) {
    EXPECT_EQ(nome->text(), "VACA");
    robot.type(&form, "DBEdit1", "TOURO");
    EXPECT_EQ(animals.State(), db::dsEdit);
    EXPECT_EQ(animals.FieldByName("NOME").AsString(), "VACA");  // still pending in the edit
    robot.type(&form, "DBMemo1", "manso\nsadio");
    EXPECT_EQ(animals.FieldByName("NOME").AsString(), "TOURO");
    form.setActiveControl(nullptr);
    EXPECT_EQ(animals.FieldByName("OBS").AsString(), "manso\nsadio");

    robot.type(&form, "DBEdit2", "muito");
    EXPECT_THROW(form.setActiveControl(nome), std::exception);
    EXPECT_EQ(form.activeControl(), peso);
    robot.type(&form, "DBEdit2", "480");
    animals.Post();  // the post asks the controls for their pending text first
    EXPECT_EQ(animals.FieldByName("PESO").AsFloat(), 480);
    animals.Next();
    EXPECT_EQ(nome->text(), "BOI");
    EXPECT_EQ(peso->text(), "520");
}

TEST_F(DataControls, AnActiveEditShowsThePlainTextSoThatEditingItReadsBack) {
    animals.FieldByName("PESO").DisplayFormat = "#,##0.00";
    animals.Next();
    animals.First();
    EXPECT_EQ(peso->text(), "450,00");
    robot.focus(&form, "DBEdit2");
    EXPECT_EQ(peso->text(), "450");
    peso->setCursorPosition(3);
    robot.pressKey(&form, Qt::Key_Comma, Qt::NoModifier, ",");
    robot.pressKey(&form, Qt::Key_5, Qt::NoModifier, "5");
    robot.focus(&form, "DBEdit1");
    EXPECT_EQ(animals.FieldByName("PESO").AsFloat(), 450.5);
    EXPECT_EQ(peso->text(), "450,50");
    robot.type(&form, "DBEdit2", "1234,5");
    form.hide();  // hidden before leaving: the typed text stays for the post
    EXPECT_EQ(peso->text(), "1234,5");
    animals.Post();
    EXPECT_EQ(animals.FieldByName("PESO").AsFloat(), 1234.5);
    EXPECT_EQ(peso->text(), "1.234,50");
}

TEST_F(DataControls, GridFollowsTheCursorMovesItAndReportsTitleClicks) {
    ASSERT_EQ(grid->columnCount(), 4);
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "NOME");
    animals.SetRecNo(3);
    EXPECT_EQ(grid->currentIndex().row(), 2);
    robot.chooseInGrid(&form, "DBGrid1", 1, 2);
    EXPECT_EQ(animals.RecNo(), 2);
    EXPECT_EQ(grid->selectedIndex(), 2);
    EXPECT_EQ(nome->text(), "BOI");

    QString clicked;
    grid->OnTitleClick = [&](ui::TColumn& column) { clicked = column.FieldName; };
    robot.clickTitle(&form, "DBGrid1", 1);
    EXPECT_EQ(clicked, "NOME");

    EXPECT_TRUE(grid->model()->flags(grid->model()->index(0, 1)) & Qt::ItemIsEditable);
    grid->model()->setData(grid->model()->index(0, 1), "BEZERRO");
    EXPECT_EQ(animals.RecNo(), 1);
    EXPECT_EQ(animals.FieldByName("NOME").AsString(), "BEZERRO");
    grid->setReadOnly(true);
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, 1)) & Qt::ItemIsEditable);
}

TEST_F(DataControls, CheckBoxLookupAndDateEditWriteTheirFields) {
    exec("CREATE TABLE ZELNA.ESPECIE (CODIGO NUMBER(3), DESCRICAO VARCHAR2(30))");
    exec("INSERT INTO ZELNA.ESPECIE VALUES (10, 'BOVINO')");
    exec("INSERT INTO ZELNA.ESPECIE VALUES (20, 'SUINO')");
    db::TQuery list("Especies");
    list.DatabaseName = "Data_Base";
    list.SQL.SetText("SELECT CODIGO, DESCRICAO FROM ZELNA.ESPECIE ORDER BY CODIGO");
    db::TDataSource listSource(&list);
    db::TQuery row("Linha");
    row.DatabaseName = "Data_Base";
    row.SQL.SetText(
        "SELECT 20 ESPECIE, '1' ATIVO, TO_DATE('15/03/2024', 'DD/MM/YYYY') DIA FROM DUAL");
    db::TUpdateSQL inMemory;  // rows kept in the cache only
    for (db::TStrings* statement : {&inMemory.ModifySQL, &inMemory.InsertSQL, &inMemory.DeleteSQL})
        statement->SetText("/* nothing to write */");
    row.CachedUpdates = true;
    row.SetUpdateObject(&inMemory);
    db::TDataSource rowSource(&row);

    auto* especie = new ui::TDBLookupComboBox(&form, "DBLookupComboBox1");
    especie->KeyField = "CODIGO";
    especie->ListField = "DESCRICAO";
    especie->setListSource(&listSource);
    especie->SetDataSource(&rowSource);
    especie->setDataField("ESPECIE");
    auto* ativo = new ui::TDBCheckBox(&form, "DBCheckBox1", "Ativo");
    ativo->ValueChecked = "1";
    ativo->ValueUnchecked = "0";
    ativo->SetDataSource(&rowSource);
    ativo->setDataField("ATIVO");
    auto* dia = new ui::TDBDateEdit(&form, "DBDateEdit1");
    dia->SetDataSource(&rowSource);
    dia->setDataField("DIA");
    for (QWidget* w : std::initializer_list<QWidget*>{especie, ativo, dia}) {
        form.layout()->addWidget(w);
        w->show();
    }
    list.Open();
    row.Open();

    EXPECT_EQ(especie->currentText(), "SUINO");
    EXPECT_TRUE(ativo->isChecked());
    EXPECT_EQ(dia->text(), "15/03/2024");
    robot.choose(&form, "DBLookupComboBox1", "BOVINO");
    EXPECT_EQ(row.FieldByName("ESPECIE").AsFloat(), 10);
    robot.click(&form, "DBCheckBox1");
    EXPECT_EQ(row.FieldByName("ATIVO").AsString(), "0");
    robot.type(&form, "DBDateEdit1", "31/02/2024");
    EXPECT_THROW(form.setActiveControl(nullptr), std::runtime_error);
    robot.type(&form, "DBDateEdit1", "1/4/2024");
    form.setActiveControl(nullptr);
    EXPECT_EQ(row.FieldByName("DIA").AsDateTime(), 45383);  // 01/04/2024

    // Without a data field the lookup moves its list to the row chosen.
    auto* empresa = new ui::TDBLookupComboBox(&form, "DBLookupComboBox2");
    empresa->KeyField = "CODIGO";
    empresa->ListField = "DESCRICAO";
    empresa->setListSource(&listSource);
    empresa->setKeyValue(ora::Value(20));
    EXPECT_EQ(list.RecNo(), 2);
    robot.choose(&form, "DBLookupComboBox2", "BOVINO");
    EXPECT_EQ(list.FieldByName("DESCRICAO").AsString(), "BOVINO");
}

}  // namespace
