// The observation dialog and the report-row maintenance windows over the bulletin window on the
// demo plant, driven by the robot: what they edit, save, refuse and leave alone.
#include <gtest/gtest.h>

#include <QPlainTextEdit>

#include "bulletin/u_documento_icms.h"
#include "bulletin/u_rel_boletim_abate.h"
#include "bulletin/u_rel_demonst_icms.h"
#include "platform/db/errors.h"
#include "server/demo.h"
#include "tests/bulletin/bulletin_fixture.h"

namespace {

namespace demo = server::demo;

// The one own bulletin of company 1 on the complementary-invoice day, with two report rows and
// two statement rows, the second with a document number longer than the grid shows.
class ReportRows : public BulletinFixture {
  protected:
    // Seeds two report rows, placed DE and FE, and two statement rows, then opens the bulletin
    // window on the day. Every test therefore starts with this bulletin listed and its rows
    // present.
    ReportRows() {
        connect();
        // Relies on the day having exactly one own bulletin of company 1, as the class comment
        // states.
        bulletin = scalar(
                       "SELECT ID_BOLETIM_ABATE FROM ZELNA_PEC.BOLETIM_ABATE WHERE DATA = :DATA"
                       " AND CODIGO_EMPRESA = 1 AND TIPO_ABATE = 'P'",
                       {{"DATA", dateOf(demo::kComplementaryInvoiceDay)}})
                       .number();
        for (const auto& [place, species] : {std::pair{"DE", "BOI"}, std::pair{"FE", "VACA"}})
            exec(
                "INSERT INTO ZELNA_PEC.REL_BOLETIM_ABATE VALUES (ZELNA_PEC.SQ_REL_BOLETIM_ABATE"
                ".NEXTVAL, :B, :P, 'BOVINOS', :E, 10, 2500, 25000, 5400, 3000)",
                {{"B", bulletin}, {"P", std::string(place)}, {"E", std::string(species)}});
        // The second document is longDocument, which is longer than the 255 characters the grid
        // shows.
        for (const std::string& document : {std::string("NFP 101 a 103"), longDocument})
            exec(
                "INSERT INTO ZELNA_PEC.REL_DEMONSTRATIVO_ICMS VALUES"
                " (ZELNA_PEC.SQ_REL_DEMONSTRATIVO_ICMS.NEXTVAL, :B, :D, 'NFP', '1', :N, 'BARRETOS',"
                " 'SP', 25000, 12, 3000, 4711, '1', 25000, 3000, 3000)",
                {{"B", bulletin}, {"D", dateOf(demo::kComplementaryInvoiceDay)}, {"N", document}});
        openWindow(demo::kComplementaryInvoiceDay);
    }

    // Opens a window from the bulletin window's button and runs the actions in it.
    void inWindow(const char* button, const std::function<void(ui::TForm&)>& actions) {
        // The actions are registered before the click because the click opens the window modally.
        // They run while it is shown, and check() follows once it has closed.
        robot.duringNextModal(actions);
        robot.click(window.get(), button);
        robot.check();
    }
    ora::Value stored(const std::string& column, const std::string& table, const std::string& key,
                      double id) {
        // Only the id is bound. The column, table and key names are spliced into the statement
        // text.
        return scalar("SELECT " + column + " FROM ZELNA_PEC." + table + " WHERE " + key + " = :I",
                      {{"I", id}});
    }
    double rows(const std::string& table) {
        return scalar("SELECT COUNT(*) FROM ZELNA_PEC." + table + " WHERE ID_BOLETIM_ABATE = :B",
                      {{"B", bulletin}})
            .number();
    }

    double bulletin = 0;
    // 250 sevens plus a 20-character tail make 270 characters, 15 more than the grid's 255.
    const std::string longDocument = std::string(250, '7') + "-NFP 900 a 950 e 960";
};

// Gravar and Esc must both write the observation at once. Closing by the close box instead leaves
// the typed text pending in the bulletin row's edit.
TEST_F(ReportRows, ObservationIsSavedByGravarAndEscAndKeptPendingByTheCloseBox) {
    EXPECT_EQ(window->SpeedButton3->caption(), "Observação Boletim");
    inWindow("SpeedButton3", [&](ui::TForm& f) {
        EXPECT_EQ(f.caption(), "Observação Boletim");
        EXPECT_EQ(robot.find<ui::TSpeedButton>(&f, "B_Sair")->caption(), "&Gravar");
        // While the dialog is open, the bulletin window's row is already in edit state.
        EXPECT_EQ(window->MainTable.State(), db::dsEdit);
        robot.type(&f, "DBMemo1", "ABATE SOB INSPEÇÃO\nLOTE 12");
        robot.click(&f, "B_Sair");
    });
    EXPECT_EQ(stored("OBSERVACAO", "BOLETIM_ABATE", "ID_BOLETIM_ABATE", bulletin),
              ora::Value("ABATE SOB INSPEÇÃO\nLOTE 12"));
    EXPECT_EQ(window->MainTable.State(), db::dsBrowse);
    EXPECT_FALSE(window->MainTable.UpdatesPending());

    inWindow("SpeedButton3", [&](ui::TForm& f) {
        robot.type(&f, "DBMemo1", "ESC GRAVA");
        robot.pressKey(&f, Qt::Key_Escape);
    });
    EXPECT_EQ(stored("OBSERVACAO", "BOLETIM_ABATE", "ID_BOLETIM_ABATE", bulletin),
              ora::Value("ESC GRAVA"));

    inWindow("SpeedButton3", [&](ui::TForm& f) {
        robot.type(&f, "DBMemo1", "PELA CAIXA DE FECHAR");
        f.close();
    });
    // The close box left the row in edit, so the stored value is still the one Esc saved.
    EXPECT_EQ(window->MainTable.State(), db::dsEdit);  // written with the row's next update
    EXPECT_EQ(stored("OBSERVACAO", "BOLETIM_ABATE", "ID_BOLETIM_ABATE", bulletin),
              ora::Value("ESC GRAVA"));
    // The message is streamed only when the expectation fails, so front() is never read from an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// With no bulletin listed, the observation button does nothing, and each maintenance button shows
// one message. A user without the right gets all three buttons disabled.
TEST_F(ReportRows, WithoutRowsOrTheUpdateRightTheButtonsOpenNothing) {
    listPeriod("26/01/2025", "26/01/2025");
    robot.click(window.get(), "SpeedButton3");  // nothing happens
    for (const char* button : {"SpeedButton1", "SpeedButton2"}) {
        robot.clearMessages();
        robot.click(window.get(), button);
        ASSERT_EQ(robot.messages().size(), 1u);
        EXPECT_EQ(robot.messages().front().text, "Não há boletim de abate na lista.");
    }
    connect("GERENTE");  // no right outside the bulletin program
    // The window is opened again after reconnecting, and the checks run on this new instance.
    openWindow(demo::kComplementaryInvoiceDay);
    for (const char* button : {"SpeedButton1", "SpeedButton2", "SpeedButton3"})
        EXPECT_FALSE(window->findChild<ui::TSpeedButton*>(button)->isEnabled()) << button;
    EXPECT_TRUE(errors.empty());
}

// Row edits are posted and saved when the focus leaves the row or when the window is closed.
// Delete removes a row at once.
TEST_F(ReportRows, BulletinRowsAreEditedFromThePickListsAndSavedOneAtATime) {
    std::vector<double> ids;
    inWindow("SpeedButton1", [&](ui::TForm& f) {
        // Throws std::bad_cast if the modal form is not the report-row window, failing the test
        // there.
        auto& rowsWindow = dynamic_cast<TF_RelBoletimAbate&>(f);
        // The global points at the open instance while it is shown, and it is null again after
        // closing (checked further down).
        EXPECT_EQ(F_RelBoletimAbate, &rowsWindow);
        EXPECT_EQ(f.caption(), "Manutenção Boletim Abate");
        db::TQuery& q = rowsWindow.Q_RelBoletimAbate;
        ASSERT_EQ(q.RecordCount(), 2);
        // Records the row ids in query order, so the stored values can be checked after the window
        // closes.
        for (q.First(); !q.Eof(); q.Next())
            ids.push_back(q.FieldByName("ID_REL_BOLETIM_ABATE").AsFloat());
        ui::TDBGrid& grid = *rowsWindow.DBGrid1;
        // Column 0 offers only DE and FE, while column 1 offers every species description in the
        // order the table returns them.
        EXPECT_EQ(grid.column(0).pickList(), (QStringList{"DE", "FE"}));
        QStringList species;
        auto all =
            host.connection().server().execute("SELECT DESCRICAO FROM ZELNA_PEC.ESPECIE_GADO");
        while (all->next())
            species << QString::fromStdString(std::string(all->value(0).text()));
        EXPECT_EQ(grid.column(1).pickList(), species);
        // Totals are shown with a comma decimal and two places.
        EXPECT_EQ(grid.model()->index(0, 4).data().toString(), "25000,00");

        robot.editGridCell(&f, "DBGrid1", 0, 0, "FE");
        robot.editGridCell(&f, "DBGrid1", 0, 1, "NOVILHA");
        robot.editGridCell(&f, "DBGrid1", 0, 2, "12,5");
        // XX is not in column 0's pick list, so the robot's edit throws, and row 0 keeps FE.
        EXPECT_THROW(robot.editGridCell(&f, "DBGrid1", 0, 0, "XX"), std::runtime_error);
        robot.chooseInGrid(&f, "DBGrid1", 1, 2);  // leaving the row posts and saves it
        EXPECT_EQ(stored("QUANTIDADE", "REL_BOLETIM_ABATE", "ID_REL_BOLETIM_ABATE", ids[0]),
                  ora::Value(12.5));
        EXPECT_FALSE(q.UpdatesPending());

        // Edits the credit of row 1, which is saved only by the closing click below.
        robot.editGridCell(&f, "DBGrid1", 1, 6, "1234,56");
        robot.click(&f, "B_Sair");  // closing saves the row in editing
    });
    EXPECT_EQ(stored("LOCALIDADE_UF", "REL_BOLETIM_ABATE", "ID_REL_BOLETIM_ABATE", ids[0]),
              ora::Value("FE"));
    EXPECT_EQ(stored("DESCRICAO_ESPECIE_GADO", "REL_BOLETIM_ABATE", "ID_REL_BOLETIM_ABATE", ids[0]),
              ora::Value("NOVILHA"));
    EXPECT_EQ(stored("VALOR_CREDITO", "REL_BOLETIM_ABATE", "ID_REL_BOLETIM_ABATE", ids[1]),
              ora::Value(1234.56));
    EXPECT_EQ(F_RelBoletimAbate, nullptr);

    inWindow("SpeedButton1", [&](ui::TForm& f) {
        robot.chooseInGrid(&f, "DBGrid1", 0, 0);
        robot.clearMessages();
        robot.click(&f, "B_Deletar");  // asks nothing and is immediate
        EXPECT_TRUE(robot.messages().empty());
        // The count drops from the two seeded rows to one.
        EXPECT_EQ(rows("REL_BOLETIM_ABATE"), 1);
        robot.click(&f, "B_Sair");
    });
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// On an empty grid, entering it starts a new row prefilled with the bulletin's id, its group and a
// row id. Posting it with values missing is refused, and leaving drops the row.
TEST_F(ReportRows, ANewBulletinRowCarriesTheBulletinAndEmptyValuesAreRefused) {
    exec("DELETE FROM ZELNA_PEC.REL_BOLETIM_ABATE");
    inWindow("SpeedButton1", [&](ui::TForm& f) {
        db::TQuery& q = dynamic_cast<TF_RelBoletimAbate&>(f).Q_RelBoletimAbate;
        robot.focus(&f, "DBGrid1");  // entering the empty grid starts a row
        ASSERT_EQ(q.State(), db::dsInsert);
        EXPECT_EQ(q.FieldByName("ID_BOLETIM_ABATE").AsFloat(), bulletin);
        EXPECT_EQ(q.FieldByName("DESCRICAO_ESPECIE_GRUPO").AsString(), "BOVINOS");
        EXPECT_FALSE(q.FieldByName("ID_REL_BOLETIM_ABATE").IsNull());
        robot.editGridCell(&f, "DBGrid1", 0, 0, "DE");
        robot.clearMessages();
        // Post shows the error message and then aborts, so the query stays in insert.
        EXPECT_THROW(q.Post(), db::EAbort);
        ASSERT_EQ(robot.messages().size(), 1u);
        EXPECT_EQ(robot.messages().front().text, "Valor não pode ser nulo!");
        EXPECT_EQ(robot.messages().front().type, ui::MessageType::Error);
        EXPECT_EQ(q.State(), db::dsInsert);
        robot.click(&f, "B_Sair");  // the new row, never posted, is dropped
    });
    EXPECT_EQ(rows("REL_BOLETIM_ABATE"), 0);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A row left with an empty required field blocks closing: the window stays open with one message.
// It closes once the value is filled in.
TEST_F(ReportRows, ClosingWithARefusedRowKeepsTheWindowOpen) {
    inWindow("SpeedButton1", [&](ui::TForm& f) {
        robot.editGridCell(&f, "DBGrid1", 0, 3, "");
        robot.clearMessages();
        robot.click(&f, "B_Sair");
        EXPECT_TRUE(f.isVisible());
        ASSERT_EQ(robot.messages().size(), 1u);
        EXPECT_EQ(robot.messages().front().text, "Valor não pode ser nulo!");
        robot.editGridCell(&f, "DBGrid1", 0, 3, "2600");
        robot.click(&f, "B_Sair");
    });
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Each refused post names the first missing field in a fixed order, and the next step fills the
// field that message asked for. Column 8 is filled before column 7 because the post asks for the
// field in column 8 first.
TEST_F(ReportRows, StatementRowsCheckTheirFieldsInOrder) {
    inWindow("SpeedButton2", [&](ui::TForm& f) {
        EXPECT_EQ(f.caption(), "Manutenção Demonstrativo de Crédito do ICMS");
        db::TQuery& q = dynamic_cast<TF_RelDemonstICMS&>(f).Q_RelDemonstICMS;
        robot.click(&f, "B_Inserir");
        ASSERT_EQ(q.State(), db::dsInsert);
        // RecNo is 1-based, while grid rows are 0-based.
        const int row = q.RecNo() - 1;
        struct Step {
            int column;  // filled before the post; -1 for none
            QString value;
            const char* message;
        };
        for (const Step& s :
             {Step{-1, "", "Preencha a data !"},  // city missing too
              Step{0, "09/01/2025", "Preencha a espÉcie do icms !"},
              Step{1, "NFP", "Preencha a série icms !"},
              Step{2, "1", "Preencha o documento icms !"}, Step{3, "NFP 7", "Preencha a cidade !"},
              Step{4, "BARRETOS", "Preencha a UF da cidade !"},
              Step{5, "SP", "Preencha a base de cálculo da nota !"},
              Step{6, "100", "Preencha o icms pago !"},
              Step{8, "12", "Preencha a alíquota de icms !"},
              Step{7, "12", "Preencha o número da nfe!"}, Step{9, "5", "Preencha a série da nfe !"},
              Step{10, "1", "Preencha o valor da operação !"},
              Step{11, "100", "Preencha o icms incidente !"},
              Step{12, "12", "Preencha a conta gráfica !"}}) {
            SCOPED_TRACE(s.message);
            if (s.column >= 0)
                robot.editGridCell(&f, "DBGrid1", row, s.column, s.value);
            robot.clearMessages();
            EXPECT_THROW(q.Post(), db::EAbort);
            ASSERT_EQ(robot.messages().size(), 1u);
            EXPECT_EQ(robot.messages().front().text, s.message);
        }
        // Column 13 is the last required field; with it filled, the post succeeds and a third
        // statement row is stored.
        robot.editGridCell(&f, "DBGrid1", row, 13, "12");
        q.Post();
        EXPECT_EQ(rows("REL_DEMONSTRATIVO_ICMS"), 3);
        EXPECT_EQ(q.FieldByName("DOCUMENTO_ICMS").AsString(), "NFP 7");
        robot.click(&f, "B_Sair");
    });
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The grid shows only the first 255 characters of a document. Double-clicking the number column
// opens a dialog with the whole text, where one button discards edits and the other keeps them.
TEST_F(ReportRows, TheDocumentNumberIsEditedWholeInItsDialogAndCancellingKeepsIt) {
    const std::string longer = longDocument + " e 970 a 999";
    inWindow("SpeedButton2", [&](ui::TForm& f) {
        auto& statement = dynamic_cast<TF_RelDemonstICMS&>(f);
        db::TQuery& q = statement.Q_RelDemonstICMS;
        EXPECT_EQ(robot.find<ui::TLabel>(&f, "Label1")->caption(),
                  "Duplo Clique no Número para alterar");
        EXPECT_EQ(statement.DBGrid1->toolTip(), "Clique 2x na coluna Número para Alterar");
        // The grid's text for the 270-character document is its first 255 characters.
        const QString shown = statement.DBGrid1->model()->index(1, 3).data().toString();
        EXPECT_EQ(shown.size(), 255);
        EXPECT_TRUE(QString::fromStdString(longDocument).startsWith(shown));

        // Column 2 is double-clicked before any modal actions are registered. Only the number
        // column, column 3, opens the dialog.
        robot.doubleClickGrid(&f, "DBGrid1", 1, 2);  // not the number: nothing opens
        robot.duringNextModal([&](ui::TForm& d) {
            EXPECT_EQ(&d, F_DocumentoICMS);
            EXPECT_EQ(d.caption(), "Número");
            EXPECT_EQ(robot.find<QPlainTextEdit>(&d, "DBMemo1")->toPlainText().toStdString(),
                      longDocument);
            robot.type(&d, "DBMemo1", "DESCARTADO");
            // SpeedButton1 discards the typed text, so the field and the pending updates stay
            // unchanged.
            robot.click(&d, "SpeedButton1");
        });
        robot.doubleClickGrid(&f, "DBGrid1", 1, 3);
        robot.check();
        EXPECT_EQ(q.FieldByName("DOCUMENTO_ICMS").AsString(), longDocument);
        EXPECT_FALSE(q.UpdatesPending());

        robot.duringNextModal([&](ui::TForm& d) {
            robot.type(&d, "DBMemo1", QString::fromStdString(longer));
            // SpeedButton2 takes the longer text into the field, leaving the row in edit until the
            // window is closed.
            robot.click(&d, "SpeedButton2");
        });
        robot.doubleClickGrid(&f, "DBGrid1", 1, 3);
        robot.check();
        EXPECT_EQ(F_DocumentoICMS, nullptr);
        EXPECT_EQ(q.State(), db::dsEdit);
        // The grid still shows 255 characters of the now even longer document.
        EXPECT_EQ(statement.DBGrid1->model()->index(1, 3).data().toString().size(), 255);
        robot.click(&f, "B_Sair");
    });
    // Skips the given number of rows in id order. It returns an empty string when the bulletin has
    // fewer rows than that.
    auto documentOf = [&](int row) {
        auto rowsOf = host.connection().server().execute(
            "SELECT DOCUMENTO_ICMS FROM ZELNA_PEC.REL_DEMONSTRATIVO_ICMS WHERE ID_BOLETIM_ABATE"
            " = :B ORDER BY ID_REL_DEMONSTRATIVO_ICMS",
            {{"B", bulletin}});
        for (int i = 0; i < row; ++i)
            rowsOf->next();
        return rowsOf->next() ? std::string(rowsOf->value(0).text()) : std::string();
    };
    EXPECT_EQ(documentOf(1), longer);  // saved whole

    inWindow("SpeedButton2", [&](ui::TForm& f) {
        // Typing in the grid replaces the whole document of row 0, while row 1's longer document
        // stays as saved.
        robot.editGridCell(&f, "DBGrid1", 0, 3, "NFP 555");  // typing in the grid replaces it
        robot.click(&f, "B_Sair");
    });
    EXPECT_EQ(documentOf(0), "NFP 555");
    EXPECT_EQ(documentOf(1), longer);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
