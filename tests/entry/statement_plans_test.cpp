// On ten years of history, with the rows that daily use adds besides the demo's (the tax rows of
// every invoice, the bulletins' certificates and printable rows) and the planner's statistics as
// the engine keeps them, every statement that the module's work gives the engine reads no table
// that grows with the history whole, by the planner's own account of its plan: the windows', the
// prints' and the data module's queries and updates, the error window's, and those of the server
// routines they call, text by text as the engine was given them (Installation::observeStatements).
// The work is the user's: list and generate a day, alter a bulletin with its certificates, print
// the bulletin and the ICMS credit statement as layouts and as text forms (of the day generated and
// of a day with invoices from other states), edit the printable rows and the observation, delete
// the bulletin, hand the session over and show the error window with the accounting
// inconsistencies. Every query of the source-query catalogue is among the statements.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>

#include "bulletin/u_rel_boletim_abate.h"
#include "bulletin/u_rel_demonst_icms.h"
#include "bulletin_figures/source_queries.h"
#include "entry/u_erro.h"
#include "server/calendar.h"
#include "server/demo.h"
#include "session/u_datamodule_library.h"
#include "tests/bulletin/bulletin_detail_fixture.h"
#include "tests/server/whole_reads.h"

namespace {

namespace demo = server::demo;

// A statement's text without the blanks that end it: the data-access layer ends a query's lines
// with line breaks.
std::string withoutEndingBlanks(std::string_view sql) {
    return std::string(sql.substr(0, sql.find_last_not_of(" \n") + 1));
}

// The statement texts the history's sessions were given, without the blanks that end them.
std::set<std::string>& given() {
    static std::set<std::string> texts;
    return texts;
}

std::shared_ptr<ora::Installation> history() {
    auto installation = server::inMemoryDemoInstallation(server::DemoSize::TenYears);
    {
        ora::Session adding(installation);
        server::addDailyUseHistory(adding);
    }  // its close gathers the statistics of the rows it added
    installation->observeStatements(
        [](std::string_view sql) { given().insert(withoutEndingBlanks(sql)); });
    return installation;
}

class StatementPlans : public BulletinDetailFixture {
  protected:
    StatementPlans() : BulletinDetailFixture(history()) {}

    // Makes the listed bulletin of that number current.
    void choose(int number) {
        const std::vector<std::string> numbers = listed("NUMERO");
        for (std::size_t row = 0; row < numbers.size(); ++row)
            if (numbers[row] == std::to_string(number)) {
                robot.chooseInGrid(window.get(), "DBGrid1", static_cast<int>(row), 0);
                return;
            }
        ADD_FAILURE() << "bulletin " << number << " is not listed";
    }
    // Presses the button with the layout box checked (the report viewer is closed) or not (the
    // text form's preview is kept).
    void print(const char* button, bool layout) {
        window->CheckBox1->setChecked(layout);
        std::optional<textprint::TextDocument> typed;
        for (textprint::TRDprint* form : {&window->RDprint1, &window->RDprint2})
            form->showPreview = [&typed](const textprint::TextDocument& document,
                                         const textprint::TRDprint&) { typed = document; };
        if (layout)
            robot.duringNextModal([&](ui::TForm& viewer) { robot.click(&viewer, "B_Sair"); });
        robot.click(window.get(), button);
        robot.check();
        for (textprint::TRDprint* form : {&window->RDprint1, &window->RDprint2})
            form->showPreview = {};
        EXPECT_EQ(typed.has_value(), !layout) << button;
    }
    // Both prints of the current bulletin, as layouts and as text forms.
    void printAll() {
        for (bool layout : {true, false})
            for (const char* button : {"B_ImprimeBoletim", "B_ImprimeDemonstrativo"})
                print(button, layout);
    }
    // Opens a window from the bulletin window's button and runs the actions in it.
    void inWindow(const char* button, const std::function<void(ui::TForm&)>& actions) {
        robot.duringNextModal(actions);
        robot.click(window.get(), button);
        robot.check();
    }
    // Company 1's number of a bulletin of the day.
    int numberOf(server::CivilDate day) {
        return static_cast<int>(
            scalar("SELECT MIN(NUMERO) FROM ZELNA_PEC.BOLETIM_ABATE WHERE CODIGO_EMPRESA = 1"
                   " AND DATA = :DATA AND TIPO_ABATE = 'P'",
                   {{"DATA", dateOf(day)}})
                .number());
    }

    void work() {
        openWindow(demo::kTwoGroupsDay);
        std::string parameters;
        SincronizaSessao(parameters);
        const QString generated =
            QString::fromStdString(server::formatDate(dateOf(demo::kTwoGroupsDay)));
        robot.choose(window.get(), "RadioGroup1", "Próprio");
        listPeriod(generated, generated);
        robot.click(window.get(), "B_Novo");
        const int number = numberOf(demo::kTwoGroupsDay);
        alter(number, [&](TF_BoletimAbateDetalhe& dialog) {
            robot.duringNextModal([&](ui::TForm& certificate) {
                robot.type(&certificate, "DBEdit1", "CR900/2025");
                robot.type(&certificate, "DBEdit2", "1500,25");
                robot.click(&certificate, "B_Grava");
            });
            robot.click(&dialog, "SpeedButton4");  // adds a certificate of section II
            robot.duringNextModal([&](ui::TForm& certificate) {
                robot.type(&certificate, "DBEdit2", "1600,25");
                robot.click(&certificate, "B_Grava");
            });
            robot.click(&dialog, "SpeedButton5");  // alters it
            robot.answerNextMessage(ui::mrYes);
            robot.click(&dialog, "SpeedButton6");  // deletes it
            robot.type(&dialog, "DBEdit1", "2");
            robot.click(&dialog, "B_Grava");
        });
        choose(number);
        printAll();
        inWindow("SpeedButton3", [&](ui::TForm& observation) {
            robot.type(&observation, "DBMemo1", "ABATE SOB INSPEÇÃO");
            robot.click(&observation, "B_Sair");
        });
        robot.answerNextMessage(ui::mrYes);
        robot.click(window.get(), "B_Exclui");

        const QString other =
            QString::fromStdString(server::formatDate(dateOf(demo::kComplementaryInvoiceDay)));
        listPeriod(other, other);
        choose(numberOf(demo::kComplementaryInvoiceDay));
        printAll();
        inWindow("SpeedButton1", [&](ui::TForm& rows) {
            robot.editGridCell(&rows, "DBGrid1", 0, 2, "12,5");
            robot.chooseInGrid(&rows, "DBGrid1", 0, 0);
            robot.click(&rows, "B_Deletar");
            robot.click(&rows, "B_Sair");
        });
        inWindow("SpeedButton2", [&](ui::TForm& rows) {
            robot.editGridCell(&rows, "DBGrid1", 0, 6, "1234,56");
            robot.click(&rows, "B_Sair");
        });

        TF_Erro error;
        robot.duringNextModal([&](ui::TForm& shown) { robot.click(&shown, "SpeedButton1"); });
        error.Translate(nullptr, std::runtime_error("ORA-20001: Boletim já gerado para o dia."));
        robot.check();
        exec(
            "BEGIN ZELNA_FIS.PKG_INCONSISTENCIA_CONTABIL.REGISTRA_INCONSISTENCIA(1, :DATA, 101,"
            " 'NF ENTRADA', 'DOC-1', 'Conta contábil não informada'); END;",
            {{"DATA", dateOf(demo::kComplementaryInvoiceDay)}});
        robot.duringNextModal([&](ui::TForm& shown) { robot.click(&shown, "B_Sair"); });
        error.Translate(nullptr, std::runtime_error("ORA-20900: CTB_ONLINE: lançamentos"));
        robot.check();
    }
};

// A query or DML statement, which has a plan: no block.
bool planned(const std::string& sql) {
    static const std::regex statement(R"(^\s*(SELECT|INSERT|UPDATE|DELETE|WITH)\b)",
                                      std::regex::icase);
    return std::regex_search(sql, statement);
}

TEST_F(StatementPlans, NoStatementOfTheModulesWorkReadsATableOfTheHistoryWhole) {
    work();
    EXPECT_TRUE(errors.empty()) << errors.front();
    installation->observeStatements({});
    for (const auto& query : bulletin::source_queries::kAll)
        EXPECT_EQ(given().count(withoutEndingBlanks(query.text)), 1u)
            << query.name << " was not run: make the work run it";

    plans::GrowingTables growing(server::inMemoryDemoInstallation(server::DemoSize::Month),
                                 installation);
    ora::Session session(installation);
    for (const std::string& sql : given()) {
        if (!planned(sql))
            continue;
        SCOPED_TRACE(sql);
        for (const auto& [table, step] : plans::tablesReadWhole(session.queryPlan(sql), sql))
            EXPECT_FALSE(growing.grows(table)) << step << " reads every row of " << table;
    }
}

}  // namespace
