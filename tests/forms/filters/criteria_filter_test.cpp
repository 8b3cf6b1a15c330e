// The criteria filter on a real window over the embedded server: criteria typed by the robot
// become the condition part and the query returns exactly their rows; hostile or invalid values
// are refused with the filter's messages and leave the query as it was.
#include "forms/c_filtro_global2.h"

#include <gtest/gtest.h>

#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "tests/forms/filters/criteria_rows.h"
#include "tests/forms/filters/dialog_fixture.h"
#include "tests/forms/filters/qt_print.h"

namespace {

// The filter writes this marker line itself, followed by "WHERE " and one line per condition, just
// before kOrder. With no conditions, neither the marker nor the WHERE appears.
const QString kWhere = "/* Clausula WHERE */";
const QString kOrder = "/* Clausula ORDER BY */";
// Putting the select inside a subselect lets the filter's WHERE apply to the outer select, away
// from the bound LIMITE.
const QString kFixed =
    "SELECT * FROM (SELECT ID, NOME, VALOR, DATA FROM ZELNA.ITEM WHERE ID < :LIMITE)";

class CriteriaFilter : public DialogFixture {
  protected:
    CriteriaFilter() {
        main.DatabaseName = "Data_Base";
        main.SQL = {kFixed.toStdString(), kOrder.toStdString(), "ORDER BY \"ID\""};
        // 100 is above every ID in the fixture's table, so all six rows are present before any
        // filter runs.
        main.ParamByName("LIMITE").SetAsInteger(100);
        main.Open();
    }

    // Gives the statement as QStrings, one per line, so the expectations can compare the whole
    // text.
    QStringList text() const {
        QStringList lines;
        for (const std::string& line : main.SQL.lines()) {
            lines << QString::fromStdString(line);
        }
        return lines;
    }

    // Runs a filter whose remembered criteria are the given rows, confirming at once.
    void runWith(TF_FiltroGlobal2& dialog, const std::vector<std::vector<const char*>>& rows) {
        addCriteria(dialog, rows);
        robot.duringNextModal([&](ui::TForm& f) { robot.click(&f, "B_OK"); });
        dialog.Filtro(main);
        robot.check();
    }

    db::TQuery main{"MainTable"};
};

// NavInsert starts a row with E, the query's first field and IGUAL. A second NavInsert goes before
// the current row, so the NOME row becomes row 0 and the DATA row row 1. The first condition is
// written without its connector, "1/1/2024" comes out as '01/01/2024', and CONTENDO becomes LIKE
// with percent signs on both sides.
TEST_F(CriteriaFilter, CriteriaTypedInTheDialogSelectExactlyTheirRows) {
    TF_FiltroGlobal2 dialog;
    robot.duringNextModal([&](ui::TForm& f) {
        robot.click(&f, "NavInsert");
        EXPECT_EQ(dialog.DBComboBox3->currentText(), "E");
        EXPECT_EQ(dialog.DBComboBox1->currentText(), "ID") << "the query's first field";
        EXPECT_EQ(dialog.DBComboBox2->currentText(), "IGUAL");
        choose(dialog.DBComboBox3, "OU");
        choose(dialog.DBComboBox1, "DATA");
        choose(dialog.DBComboBox2, "ENTRE");
        robot.type(&dialog, "DBEdit1", "1/1/2024");
        robot.type(&dialog, "DBEdit2", "31/01/2024");
        robot.click(&f, "NavInsert");  // before the current row
        choose(dialog.DBComboBox1, "NOME");
        choose(dialog.DBComboBox2, "CONTENDO");
        robot.type(&dialog, "DBEdit1", "BOI");
        EXPECT_EQ(dialog.DBCtrlGrid1->currentRow(), 0);
        EXPECT_EQ(dialog.DBCtrlGrid1->rowTexts(1),
                  QStringList({"OU", "DATA", "ENTRE", "1/1/2024", "31/01/2024"}));
        robot.click(&f, "B_OK");
    });
    dialog.Filtro(main);
    robot.check();

    EXPECT_TRUE(dialog.OK);
    const QString between =
        "OR  \"DATA\" BETWEEN TO_DATE('01/01/2024', 'DD-MM-YYYY') AND "
        "TO_DATE('31/01/2024', 'DD-MM-YYYY')";
    EXPECT_EQ(text(), QStringList({kFixed, kWhere, "WHERE ", "  \"NOME\" LIKE '%BOI%'", between,
                                   kOrder, "ORDER BY \"ID\""}));
    EXPECT_TRUE(main.Active());
    // NOME LIKE '%BOI%' gives 1 and 6, and the January dates give 1, 2 and 5, so the OR of the two
    // yields 1, 2, 5, 6.
    EXPECT_EQ(ids(main), std::vector<int>({1, 2, 5, 6}));

    // The rerun replaces the earlier conditions instead of adding to them. NULO becomes IS NULL,
    // which matches id 5, and "1.234,5" is read as 1234.5, which matches id 2.
    TF_FiltroGlobal2 second;  // a new run over the filtered text
    runWith(second, {{"E", "NOME", "NULO"}, {"OU", "VALOR", "MAIOR IGUAL", "1.234,5"}});
    EXPECT_TRUE(second.OK);
    EXPECT_EQ(text(), QStringList({kFixed, kWhere, "WHERE ", "  \"NOME\" IS NULL ",
                                   "OR  \"VALOR\" >= 1234.5", kOrder, "ORDER BY \"ID\""}));
    EXPECT_EQ(ids(main), std::vector<int>({2, 5}));

    TF_FiltroGlobal2 none;
    // Running with no criteria removes the marker and the WHERE, so all six rows come back.
    runWith(none, {});
    EXPECT_EQ(text(), QStringList({kFixed, kOrder, "ORDER BY \"ID\""}));
    EXPECT_EQ(ids(main), std::vector<int>({1, 2, 3, 4, 5, 6}));
}

// A quote inside a text value only ever matches as part of a literal. "D'AVILA" finds id 4, and
// the OR text finds no row. With DENTRO, only NOVILHO matches, since the rest of the value forms
// one odd item. Non-numeric values on number fields, INICIADO on a number, and bad dates in any
// row are refused with one error message, and the statement is left as it was.
TEST_F(CriteriaFilter, QuotesAreEscapedAndInvalidValuesRefusedLeavingTheQueryAsItWas) {
    struct Case {
        std::vector<std::vector<const char*>> rows;
        const char* message;  // nullptr: accepted
        std::vector<int> rows_after;
    };
    const char* invalidCriteria = "Erro no Critério de Seleção!";
    const char* invalidDate = "Data Inválida!\n\rFormato válido : DD/MM/AAAA";
    const std::vector<int> all = {1, 2, 3, 4, 5, 6};
    const Case cases[] = {
        {{{"E", "NOME", "IGUAL", "D'AVILA"}}, nullptr, {4}},
        {{{"E", "NOME", "IGUAL", "x' OR '1'='1"}}, nullptr, {}},
        {{{"E", "NOME", "DENTRO", "NOVILHO, VACA') OR ('1'='1"}}, nullptr, {3}},
        {{{"E", "ID", "IGUAL", "5 OR 1=1"}}, invalidCriteria, all},
        {{{"E", "VALOR", "INICIADO", "1"}}, invalidCriteria, all},
        {{{"E", "ID", "DENTRO", "1,2) OR (1=1"}}, invalidCriteria, all},
        {{{"E", "DATA", "IGUAL", "31/02/2024"}}, invalidDate, all},
        {{{"E", "NOME", "NULO"}, {"E", "DATA", "MENOR", "01/01/2024') OR ('1'='1"}},
         invalidDate,
         all},
    };
    for (const Case& c : cases) {
        // Each case starts from the statement with no WHERE, so `before` is the same text every
        // time.
        main.Close();
        main.SQL = {kFixed.toStdString(), kOrder.toStdString(), "ORDER BY \"ID\""};
        main.Open();
        const QStringList before = text();
        // Only the messages from this case are counted.
        robot.clearMessages();
        TF_FiltroGlobal2 dialog;
        runWith(dialog, c.rows);
        // Every case's last row has a fourth entry, its VALOR1, which names the case in the
        // failure output.
        const std::string name = c.rows.back()[3];
        EXPECT_EQ(dialog.OK, c.message == nullptr) << name;
        if (c.message) {
            ASSERT_EQ(robot.messages().size(), 1u) << name;
            EXPECT_EQ(robot.messages()[0].text, QString::fromUtf8(c.message)) << name;
            EXPECT_EQ(robot.messages()[0].type, ui::MessageType::Error) << name;
            EXPECT_EQ(text(), before) << name;
        } else {
            EXPECT_TRUE(robot.messages().empty()) << name;
        }
        EXPECT_TRUE(main.Active()) << name;
        EXPECT_EQ(ids(main), c.rows_after) << name;
    }
}

// A statement without the markers and the outer select cannot take the condition, so the filter
// refuses it with a message. A field that the query does not have raises a database error ("not
// found") instead of showing a message. In both cases the statement stays unchanged.
TEST_F(CriteriaFilter, AStatementThatCannotTakeTheConditionOrAnUnknownFieldChangesNothing) {
    main.Close();
    main.SQL = {"SELECT ID, NOME FROM ZELNA.ITEM ORDER BY ID"};
    main.Open();
    TF_FiltroGlobal2 dialog;
    runWith(dialog, {{"E", "NOME", "IGUAL", "BOI"}});
    EXPECT_FALSE(dialog.OK);
    ASSERT_EQ(robot.messages().size(), 1u);
    EXPECT_EQ(robot.messages()[0].text, "Erro no Critério de Seleção!");
    EXPECT_EQ(text(), QStringList{"SELECT ID, NOME FROM ZELNA.ITEM ORDER BY ID"});
    EXPECT_EQ(ids(main), std::vector<int>({1, 2, 3, 4, 5, 6}));

    TF_FiltroGlobal2 unknown;
    try {
        // The field name carries quotes and extra SQL, so it matches no field of the query and the
        // run must throw before any text is written.
        runWith(unknown, {{"E", "SENHA\" IS NOT NULL OR \"ID", "NULO"}});
        ADD_FAILURE() << "an unknown field was accepted";
    } catch (const db::EDatabaseError& error) {
        EXPECT_NE(std::string(error.what()).find("not found"), std::string::npos) << error.what();
    }
    EXPECT_FALSE(unknown.OK);
    EXPECT_EQ(text(), QStringList{"SELECT ID, NOME FROM ZELNA.ITEM ORDER BY ID"});
}

// Choosing MAIOR clears and locks VALOR2 and keeps VALOR1. Choosing NULO also clears and locks
// VALOR1 and shows the forbidden cursor over it. NavDelete asks nothing. B_Cancela leaves OK
// false, shows no message and leaves the statement unchanged.
TEST_F(CriteriaFilter, OperatorsClearAndLockTheValuesTheyDoNotTake) {
    TF_FiltroGlobal2 dialog;
    const QStringList before = text();
    robot.duringNextModal([&](ui::TForm& f) {
        robot.click(&f, "NavInsert");
        choose(dialog.DBComboBox2, "ENTRE");
        robot.type(&dialog, "DBEdit1", "1");
        robot.type(&dialog, "DBEdit2", "9");
        EXPECT_FALSE(dialog.DBEdit2->isReadOnly());
        choose(dialog.DBComboBox2, "MAIOR");
        EXPECT_EQ(dialog.DBEdit1->text(), "1");
        EXPECT_EQ(dialog.DBEdit2->text(), "");
        EXPECT_TRUE(dialog.DBEdit2->isReadOnly());
        EXPECT_FALSE(dialog.DBEdit1->isReadOnly());
        choose(dialog.DBComboBox2, "NULO");
        EXPECT_EQ(dialog.DBEdit1->text(), "");
        EXPECT_TRUE(dialog.DBEdit1->isReadOnly());
        EXPECT_EQ(dialog.DBEdit1->cursor().shape(), Qt::ForbiddenCursor);
        robot.click(&f, "NavDelete");
        EXPECT_TRUE(dialog.Q_Criterio.IsEmpty()) << "deleting asks nothing";
        robot.click(&f, "B_Cancela");
    });
    dialog.Filtro(main);
    robot.check();
    EXPECT_TRUE(robot.messages().empty());
    EXPECT_FALSE(dialog.OK);
    EXPECT_EQ(text(), before);
}

}  // namespace
