// The bulletin window on the demo plant, driven by the robot: the list's company, period and
// slaughter type, the enabling of "&Gerar", the number column, the company lookup and the
// grouping check box.
#include <gtest/gtest.h>

#include <QPixmap>

#include "server/demo.h"
#include "tests/bulletin/bulletin_fixture.h"

namespace {

namespace demo = server::demo;
using BulletinList = BulletinFixture;

TEST_F(BulletinList, GerarNeedsTheInsertRightAnEmptyListAndOneDay) {
    struct Case {
        const char* user;
        server::CivilDate shown;
        QString end;  // typed into the end date before "&Localiza"; empty keeps the day shown
        bool rows, gerar;
    };
    const server::CivilDate empty = demo::kFirstDayWithoutBulletins;
    const server::CivilDate full = demo::kComplementaryInvoiceDay;
    for (const Case& c : {
             Case{"OPERADOR", empty, "", false, true},
             Case{"OPERADOR", full, "", true, false},
             Case{"CONSULTA", empty, "", false, false},
             Case{"CONSULTA", full, "", true, false},
             Case{"OPERADOR", empty, "21/01/2025", false, false},  // two days, still empty
             Case{"OPERADOR", full, "09/01/2025", true, false},
         }) {
        SCOPED_TRACE(std::string(c.user) + " " + std::to_string(c.shown.day) + " to " +
                     c.end.toStdString());
        connect(c.user);
        openWindow(c.shown);
        if (!c.end.isEmpty())
            listPeriod(window->AdrockDateTimeEdit1->text(), c.end);
        EXPECT_EQ(!window->MainTable.IsEmpty(), c.rows);
        EXPECT_EQ(window->B_Novo->isEnabled(), c.gerar);
        EXPECT_EQ(window->B_Novo->caption(), "&Gerar");
        EXPECT_FALSE(window->Novo1->isVisible());
        EXPECT_EQ(window->B_Exclui->isEnabled(), c.rows && std::string(c.user) == "OPERADOR");
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(BulletinList, DatesSetEqualAgainEnableGerarOnAnEmptyList) {
    openWindow(demo::kFirstDayWithoutBulletins);
    EXPECT_EQ(window->AdrockDateTimeEdit1->text(), "20/01/2025");
    EXPECT_EQ(window->AdrockDateTimeEdit2->text(), "20/01/2025");
    ASSERT_TRUE(window->B_Novo->isEnabled());
    robot.type(window.get(), "AdrockDateTimeEdit2", "22/01/2025");
    EXPECT_FALSE(window->B_Novo->isEnabled());  // at once, without "&Localiza"
    robot.type(window.get(), "AdrockDateTimeEdit2", "20/01/2025");
    EXPECT_TRUE(window->B_Novo->isEnabled());
    robot.type(window.get(), "AdrockDateTimeEdit2", "20/01/20");  // half typed: not a day
    EXPECT_FALSE(window->B_Novo->isEnabled());
    EXPECT_TRUE(errors.empty());
}

TEST_F(BulletinList, SlaughterTypeFiltersTheListAndAnUntypedBulletinCountsAsOwn) {
    // 01/01/2025, company 1: bulletin 1 own, 2 own (made untyped here), 3 for others.
    connect();
    exec("UPDATE ZELNA_PEC.BOLETIM_ABATE SET TIPO_ABATE = NULL WHERE ID_BOLETIM_ABATE = 2");
    openWindow({2025, 1, 1});
    struct Case {
        const char* item;
        std::vector<std::string> ids;
    };
    for (const Case& c : {Case{"Próprio", {"1", "2"}}, Case{"Terceiro", {"3"}},
                          Case{"Todos", {"1", "2", "3"}}, Case{"Próprio", {"1", "2"}}}) {
        SCOPED_TRACE(c.item);
        robot.choose(window.get(), "RadioGroup1", c.item);
        robot.click(window.get(), "B_Localiza");
        EXPECT_EQ(listed("ID_BOLETIM_ABATE"), c.ids);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(BulletinList, NumberColumnKeepsOracleSignPositionAndOverflowsFromAThousand) {
    connect();
    for (const auto& [number, day] : {std::pair{7, 2}, std::pair{1000, 3}})
        exec(
            "INSERT INTO ZELNA_PEC.BOLETIM_ABATE (ID_BOLETIM_ABATE, CODIGO_EMPRESA, DATA, NUMERO,"
            " ANO, ID_GRUPO_ESPECIE, AGRUPADO_GRUPO_ESPECIE, TIPO_ABATE) VALUES"
            " (ZELNA_PEC.SQ_BOLETIM_ABATE.NEXTVAL, 1, :DATA, :NUMERO, 2024, 1, 1, 'P')",
            {{"DATA", dateOf({2024, 12, day})}, {"NUMERO", number}});
    openWindow({2024, 12, 2});
    listPeriod("01/12/2024", "31/12/2024");
    EXPECT_EQ(listed("NUMERO_ANO"), (std::vector<std::string>{" 007/2024", "####/2024"}));
    EXPECT_EQ(window->DBGrid1->model()->index(0, 0).data().toString(), " 007/2024");
    EXPECT_EQ(window->DBGrid1->model()->index(1, 1).data().toString(), "03/12/2024");
    EXPECT_EQ(window->DBGrid1->model()->index(1, 2).data().toString(), "BOVINOS");
}

TEST_F(BulletinList, CompanyLookupShowsTheCodeAndListsTheChosenCompany) {
    openWindow(demo::kComplementaryInvoiceDay);
    QStringList shown;
    for (int i = 0; i < window->DBLookupComboBox1->count(); ++i)
        shown << window->DBLookupComboBox1->itemText(i);
    EXPECT_EQ(shown, (QStringList{"( 01) FRIGORÍFICO ZELNA LTDA", "( 02) ZELNA ALIMENTOS S.A.",
                                  "( 03) ZELNA CARNES DO PANTANAL LTDA"}));
    EXPECT_EQ(window->DBLookupComboBox1->currentText(), "( 01) FRIGORÍFICO ZELNA LTDA");

    robot.choose(window.get(), "DBLookupComboBox1", "( 03) ZELNA CARNES DO PANTANAL LTDA");
    ASSERT_FALSE(window->MainTable.IsEmpty());
    for (const std::string& company : listed("CODIGO_EMPRESA"))
        EXPECT_EQ(company, "1");  // choosing reloads nothing; "&Localiza" does
    robot.click(window.get(), "B_Localiza");
    ASSERT_FALSE(window->MainTable.IsEmpty());
    for (const std::string& company : listed("CODIGO_EMPRESA"))
        EXPECT_EQ(company, "3");
    EXPECT_EQ(window->Q_Empresa.FieldByName("UF").AsString(), "MS");
    EXPECT_EQ(window->Q_Empresa.FieldByName("RAZAO_EMPRESA").AsString(),
              "ZELNA CARNES DO PANTANAL LTDA");

    // ZELNA_SCREENSHOT_DIR names a folder that keeps a picture of the window, for docs/.
    robot.choose(window.get(), "DBLookupComboBox1", "( 01) FRIGORÍFICO ZELNA LTDA");
    robot.choose(window.get(), "RadioGroup1", "Todos");
    listPeriod("06/01/2025", "10/01/2025");
    const QPixmap shot = window->grab();
    EXPECT_FALSE(shot.isNull());
    if (const QString folder = qEnvironmentVariable("ZELNA_SCREENSHOT_DIR"); !folder.isEmpty()) {
        EXPECT_TRUE(shot.save(folder + "/bulletin_window.png"));
    }
}

TEST_F(BulletinList, CompaniesAreThoseTheUserMaySee) {
    connect("CONSULTA");
    openWindow(demo::kComplementaryInvoiceDay);
    EXPECT_EQ(window->DBLookupComboBox1->count(), 1);
    EXPECT_EQ(window->DBLookupComboBox1->currentText(), "( 01) FRIGORÍFICO ZELNA LTDA");
}

TEST_F(BulletinList, GroupingBoxFollowsTheCurrentBulletinAndAnEmptyListFreesIt) {
    // 01/01/2025, company 1, every type: bulletin 1 grouped, 2 ungrouped, 3 recording none.
    connect();
    exec(
        "UPDATE ZELNA_PEC.BOLETIM_ABATE SET AGRUPADO_GRUPO_ESPECIE = 0 WHERE ID_BOLETIM_ABATE = 2");
    exec(
        "UPDATE ZELNA_PEC.BOLETIM_ABATE SET AGRUPADO_GRUPO_ESPECIE = NULL"
        " WHERE ID_BOLETIM_ABATE = 3");
    openWindow(demo::kFirstDayWithoutBulletins);
    ui::TCheckBox& box = *window->ChkBxGerarPorGrupoEspecie;
    EXPECT_TRUE(box.isChecked());
    EXPECT_TRUE(box.isEnabled());  // an empty list
    robot.click(window.get(), "ChkBxGerarPorGrupoEspecie");
    EXPECT_FALSE(box.isChecked());

    robot.choose(window.get(), "RadioGroup1", "Todos");
    listPeriod("01/01/2025", "01/01/2025");
    struct Step {
        int row;
        bool checked, enabled;
    };
    for (const Step& s : {Step{0, true, false}, Step{1, false, false}, Step{2, false, true},
                          Step{0, true, false}, Step{2, true, true}}) {
        SCOPED_TRACE(s.row);
        robot.chooseInGrid(window.get(), "DBGrid1", s.row, 0);
        EXPECT_EQ(box.isChecked(), s.checked);
        EXPECT_EQ(box.isEnabled(), s.enabled);
    }
    robot.chooseInGrid(window.get(), "DBGrid1", 1, 0);
    listPeriod("26/01/2025", "26/01/2025");  // a Sunday: nothing slaughtered
    EXPECT_TRUE(window->MainTable.IsEmpty());
    EXPECT_TRUE(box.isEnabled());
    EXPECT_FALSE(box.isChecked());  // the last state
}

}  // namespace
