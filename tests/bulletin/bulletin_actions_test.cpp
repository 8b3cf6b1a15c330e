// The bulletin window's actions on the demo plant, driven by the robot: generation through
// "&Gerar" and its refusal by the server, deletion with its report rows in one transaction, the
// prints and the detail dialog through their registration points.
#include <gtest/gtest.h>

#include "bulletin/bulletin_registry.h"
#include "forms/c_detail_grid5.h"
#include "server/demo.h"
#include "tests/bulletin/bulletin_fixture.h"

namespace {

namespace demo = server::demo;
using BulletinActions = BulletinFixture;

// PL/SQL block that runs the day's generation with fixed arguments and commits inside the block,
// so it acts like another workstation and the window's session sees the bulletins at once.
const char* const kGeneration =
    "BEGIN ZELNA_PEC.PKG_BOLETIM_ABATE.GERAR_BOLETIM_ABATE(:DATA, 1, 1, 'P'); COMMIT; END;";

TEST_F(BulletinActions, GerarCreatesTheDaysBulletinsOfTheChosenTypeAndGrouping) {
    struct Case {
        const char* item;
        bool grouped;
        std::vector<std::string> types, groups, groupedFlags;
    };
    openWindow(demo::kTwoGroupsDay);
    for (const Case& c : {
             Case{"Todos", true, {"T"}, {"BOVINOS"}, {"1"}},  // "Todos" generates for others
             Case{"Próprio", false, {"P"}, {"BOVINOS"}, {"0"}},
         }) {
        SCOPED_TRACE(c.item);
        robot.choose(window.get(), "RadioGroup1", c.item);
        robot.click(window.get(), "B_Localiza");
        // Switching the radio item and searching must reload an empty list, because after a
        // generation B_Novo is disabled for as long as the list holds bulletins.
        ASSERT_TRUE(window->MainTable.IsEmpty());
        // A click flips the box, and its state carries over from the previous case, so it is
        // clicked only when it differs from the wanted grouping.
        if (window->ChkBxGerarPorGrupoEspecie->isChecked() != c.grouped)
            robot.click(window.get(), "ChkBxGerarPorGrupoEspecie");
        robot.click(window.get(), "B_Novo");
        EXPECT_EQ(listed("TIPO_ABATE"), c.types);
        EXPECT_EQ(listed("DESCRICAO_GRUPO_ESPECIE"), c.groups);
        EXPECT_EQ(listed("AGRUPADO_GRUPO_ESPECIE"), c.groupedFlags);
        // A non-empty list disables both generation controls, which also keeps a second click from
        // generating twice.
        EXPECT_FALSE(window->B_Novo->isEnabled());
        EXPECT_FALSE(window->ChkBxGerarPorGrupoEspecie->isEnabled());
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZELNA_PEC.BOLETIM_ABATE WHERE DATA = :DATA",
                     {{"DATA", dateOf(demo::kTwoGroupsDay)}}),
              ora::Value(2));
    // The streamed front() runs only when the check fails, which is when errors holds at least one
    // entry.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// With the window's initial choices, grouped generation on this day lists two type "P" bulletins,
// one for each species group.
TEST_F(BulletinActions, GerarGroupedMakesOneBulletinPerSpeciesGroup) {
    openWindow(demo::kTwoGroupsDay);
    robot.click(window.get(), "B_Novo");
    EXPECT_EQ(listed("DESCRICAO_GRUPO_ESPECIE"),
              (std::vector<std::string>{"BOVINOS", "BUBALINOS"}));
    EXPECT_EQ(listed("TIPO_ABATE"), (std::vector<std::string>{"P", "P"}));
}

TEST_F(BulletinActions, ASecondGenerationIsRefusedWithTheServersMessageAndTheListKept) {
    openWindow(demo::kTwoGroupsDay);
    ASSERT_TRUE(window->B_Novo->isEnabled());
    // The bulletins now exist on the server, but the window's list is still empty, so B_Novo stays
    // enabled and the click reaches the server.
    exec(kGeneration, {{"DATA", dateOf(demo::kTwoGroupsDay)}});  // another workstation
    robot.click(window.get(), "B_Novo");
    ASSERT_EQ(errors.size(), 1u);
    // rfind with start 0 returning 0 checks that the message begins with the server's error text,
    // followed by the bulletin it names.
    EXPECT_EQ(errors.front().rfind("ORA-20001: Já existe o boletim de abate ", 0), 0u)
        << errors.front();
    // The day of kTwoGroupsDay must appear in the message written as dd/mm/yyyy.
    EXPECT_NE(errors.front().find("no dia 21/01/2025"), std::string::npos) << errors.front();
    EXPECT_TRUE(window->MainTable.IsEmpty());  // not reloaded
    // Still the two bulletins from the block above, so the refused attempt added nothing.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZELNA_PEC.BOLETIM_ABATE WHERE DATA = :DATA",
                     {{"DATA", dateOf(demo::kTwoGroupsDay)}}),
              ora::Value(2));
}

// Deletion on 01/01/2025, company 1, own slaughter: bulletins 1 and 2, each with report rows.
class BulletinDeletion : public BulletinFixture {
  protected:
    // Connects before exec, which needs the session, and inserts one report row for each of "DE"
    // and "FE" under bulletins 1 and 2, which gives four rows, two per bulletin. It then opens
    // 01/01/2025 and selects grid row 0, which is bulletin 1.
    BulletinDeletion() {
        connect();
        for (int bulletin : {1, 2})
            for (const char* place : {"DE", "FE"})
                exec(
                    "INSERT INTO ZELNA_PEC.REL_BOLETIM_ABATE (ID_REL_BOLETIM_ABATE,"
                    " ID_BOLETIM_ABATE, LOCALIDADE_UF, DESCRICAO_ESPECIE_GRUPO,"
                    " DESCRICAO_ESPECIE_GADO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, PESO,"
                    " VALOR_CREDITO) VALUES (ZELNA_PEC.SQ_REL_BOLETIM_ABATE.NEXTVAL, :B, :P,"
                    " 'BOVINOS', 'BOI', 10, 2500, 25000, 5400, 3000)",
                    {{"B", bulletin}, {"P", std::string(place)}});
        openWindow({2025, 1, 1});
        robot.chooseInGrid(window.get(), "DBGrid1", 0, 0);
    }
    // Counts only bulletin 1, so the result is 1 while it exists and 0 once it is deleted.
    double bulletins() {
        return scalar("SELECT COUNT(*) FROM ZELNA_PEC.BOLETIM_ABATE WHERE ID_BOLETIM_ABATE = 1")
            .number();
    }
    double reportRows(int bulletin) {
        return scalar(
                   "SELECT COUNT(*) FROM ZELNA_PEC.REL_BOLETIM_ABATE WHERE ID_BOLETIM_ABATE = :B",
                   {{"B", bulletin}})
            .number();
    }
};

// Answering No to the single Yes/No confirmation must leave the list, bulletin 1 and its two
// report rows as they were.
TEST_F(BulletinDeletion, AsksOnceAndRefusingDeletesNothing) {
    robot.answerNextMessage(ui::mrNo);
    robot.click(window.get(), "B_Exclui");
    ASSERT_EQ(robot.messages().size(), 1u);
    const ui::ShownMessage& asked = robot.messages().front();
    EXPECT_EQ(asked.text, "Deseja excluir o registro? ");
    EXPECT_EQ(asked.title, "Atenção");
    EXPECT_EQ(asked.type, ui::MessageType::Confirmation);
    EXPECT_EQ(asked.buttons, (std::vector<ui::ModalResult>{ui::mrYes, ui::mrNo}));
    EXPECT_EQ(listed("ID_BOLETIM_ABATE"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(bulletins(), 1);
    EXPECT_EQ(reportRows(1), 2);
    EXPECT_TRUE(errors.empty());
}

// Only bulletin 1's two report rows go with it, and bulletin 2 keeps its two. No cached update may
// stay pending, and no transaction may stay open.
TEST_F(BulletinDeletion, AcceptingRemovesTheBulletinWithItsReportRows) {
    robot.answerNextMessage(ui::mrYes);
    robot.click(window.get(), "B_Exclui");
    EXPECT_EQ(robot.messages().size(), 1u);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(listed("ID_BOLETIM_ABATE"), (std::vector<std::string>{"2"}));
    EXPECT_FALSE(window->MainTable.UpdatesPending());
    EXPECT_EQ(bulletins(), 0);
    EXPECT_EQ(reportRows(1), 0);
    EXPECT_EQ(reportRows(2), 2);
    EXPECT_FALSE(data.InTransaction());

    // Bulletin 2, now the only and current row, is deleted the same way. An empty list disables
    // deletion and enables generation again.
    robot.answerNextMessage(ui::mrYes);
    robot.click(window.get(), "B_Exclui");
    EXPECT_TRUE(window->MainTable.IsEmpty());
    EXPECT_FALSE(window->B_Exclui->isEnabled());
    EXPECT_TRUE(window->B_Novo->isEnabled());  // the rule holds after a delete too
}

TEST_F(BulletinDeletion, ADeleteTheServerRefusesLeavesTheBulletinAndItsReportRows) {
    // A row elsewhere that still needs bulletin 1: the server refuses its deletion.
    exec(
        "CREATE TABLE ZELNA_PEC.USO_BOLETIM (ID_BOLETIM_ABATE NUMBER(10) NOT NULL"
        " REFERENCES ZELNA_PEC.BOLETIM_ABATE (ID_BOLETIM_ABATE))");
    // This reference to bulletin 1 makes Oracle refuse its deletion with ORA-02292, the
    // child-record-found error.
    exec("INSERT INTO ZELNA_PEC.USO_BOLETIM (ID_BOLETIM_ABATE) VALUES (1)");
    robot.answerNextMessage(ui::mrYes);
    robot.click(window.get(), "B_Exclui");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("ORA-02292"), std::string::npos) << errors.front();
    // After the refusal the list, the pending updates and the open transaction are all back as
    // before. Bulletin 1 still has both report rows, so their deletion was undone together with
    // the bulletin's.
    EXPECT_EQ(listed("ID_BOLETIM_ABATE"), (std::vector<std::string>{"1", "2"}));
    EXPECT_FALSE(window->MainTable.UpdatesPending());
    EXPECT_TRUE(window->B_Exclui->isEnabled());
    EXPECT_EQ(bulletins(), 1);
    EXPECT_EQ(reportRows(1), 2);
    EXPECT_FALSE(data.InTransaction());

    exec("DELETE FROM ZELNA_PEC.USO_BOLETIM");  // once nothing needs it, it goes
    // Bulletin 1 is selected again before the retry.
    robot.chooseInGrid(window.get(), "DBGrid1", 0, 0);
    robot.answerNextMessage(ui::mrYes);
    robot.click(window.get(), "B_Exclui");
    // The one error is the earlier refusal: the retry adds none.
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(bulletins(), 0);
    EXPECT_EQ(reportRows(1), 0);
}

// The registration points: empty before each test (the pieces linked in register at load) and
// reset after it.
class BulletinPieces : public BulletinFixture {
  protected:
    // Clears the registrations before each test, so pieces that register themselves at load do not
    // take part.
    BulletinPieces() { clearPieces(); }
    // The window is destroyed first, while the registrations it was opened with are still set.
    // Then all four are emptied for the next test.
    ~BulletinPieces() override {
        window.reset();
        clearPieces();
    }
    // Static so the constructor and destructor share it. Passing {} sets each registration to an
    // empty callable.
    static void clearPieces() {
        setBulletinDetailFactory({});
        setBulletinLayoutPrint({});
        setBulletinTextFormPrint({});
        setStatementPrint({});
    }
};

// On a day with no bulletins, B_Print is disabled. Each of the other two print buttons shows one
// information message and calls neither registered print, so printed stays 0.
TEST_F(BulletinPieces, PrintsWithAnEmptyListSayWhyAndCallNothing) {
    int printed = 0;
    auto count = [&](TF_BoletimAbate&) { ++printed; };
    setBulletinLayoutPrint(count);
    setStatementPrint(count);
    openWindow(demo::kFirstDayWithoutBulletins);
    EXPECT_FALSE(window->B_Print->isEnabled());
    for (const char* button : {"B_ImprimeBoletim", "B_ImprimeDemonstrativo"}) {
        SCOPED_TRACE(button);
        // Clears the messages for each button, so each one's count starts at zero.
        robot.clearMessages();
        robot.click(window.get(), button);
        ASSERT_EQ(robot.messages().size(), 1u);
        EXPECT_EQ(robot.messages().front().text, "Não há boletim de abate na lista.");
        EXPECT_EQ(robot.messages().front().type, ui::MessageType::Information);
    }
    EXPECT_EQ(printed, 0);
    EXPECT_TRUE(errors.empty());
}

// First pass: with nothing registered, each step raises exactly one error that names its missing
// piece. CheckBox1 decides whether B_ImprimeBoletim uses the layout print or the form print.
// Second pass: the three prints are registered and the steps run again, except B_Altera, whose
// factory stays empty. That yields layout, layout, text form and statement, each tagged with the
// selected bulletin's NUMERO_ANO.
TEST_F(BulletinPieces, MissingPiecesRaiseAClearErrorAndRegisteredOnesRunOnTheWindow) {
    openWindow(demo::kComplementaryInvoiceDay);
    struct Step {
        const char* button;
        bool layout;
        const char* missing;
    };
    const Step steps[] = {
        {"B_ImprimeBoletim", true,
         "A impressão do boletim de abate em layout não está disponível."},
        {"B_Print", true, "A impressão do boletim de abate em layout não está disponível."},
        {"B_ImprimeBoletim", false,
         "A impressão do boletim de abate em formulário não está disponível."},
        {"B_ImprimeDemonstrativo", true,
         "A impressão do demonstrativo de crédito do ICMS não está disponível."},
        {"B_Altera", true, "O diálogo de detalhes do boletim de abate não está disponível."},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.button);
        // Clears the errors for each step, so the size check sees only that step's error.
        errors.clear();
        window->CheckBox1->setChecked(s.layout);
        robot.click(window.get(), s.button);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors.front(), s.missing);
    }

    std::vector<std::string> ran;
    auto record = [&](const char* print) {
        // print points to a string literal and is captured by value; ran is captured by reference
        // so the test can read what ran.
        return [&ran, print](TF_BoletimAbate& w) {
            // Every print receives the window that the module-wide F_BoletimAbate names.
            EXPECT_EQ(&w, F_BoletimAbate);
            ran.push_back(print + w.MainTable.FieldByName("NUMERO_ANO").AsString());
        };
    };
    setBulletinLayoutPrint(record("layout"));
    setBulletinTextFormPrint(record("texto"));
    setStatementPrint(record("demonstrativo"));
    errors.clear();
    robot.chooseInGrid(window.get(), "DBGrid1", 0, 0);
    const std::string first = window->MainTable.FieldByName("NUMERO_ANO").AsString();
    for (const Step& s : steps) {
        window->CheckBox1->setChecked(s.layout);
        if (std::string(s.button) != "B_Altera")
            robot.click(window.get(), s.button);
    }
    EXPECT_EQ(ran, (std::vector<std::string>{"layout" + first, "layout" + first, "texto" + first,
                                             "demonstrativo" + first}));
    EXPECT_TRUE(errors.empty());
}

class SampleDetail : public TF_DetailGrid5 {
  public:
    // Passes the name "F_BoletimAbateDetalhe" to TF_DetailGrid5.
    explicit SampleDetail(QWidget* owner) : TF_DetailGrid5(owner, "F_BoletimAbateDetalhe") {}
};

// The factory runs while the window opens and receives the window itself; the dialog it returns
// becomes the window's F_BoletimAbateDetalhe, parented to it. A double-click on row 0 opens that
// dialog modally with the current bulletin in edit. B_Sair closes it and returns the table to
// browse.
TEST_F(BulletinPieces, TheRegisteredDetailDialogAltersTheCurrentBulletin) {
    TF_BoletimAbate* owner = nullptr;
    setBulletinDetailFactory([&](TF_BoletimAbate& w) {
        owner = &w;
        return std::make_unique<SampleDetail>(&w);
    });
    openWindow(demo::kComplementaryInvoiceDay);
    ASSERT_NE(window->F_BoletimAbateDetalhe, nullptr);
    EXPECT_EQ(owner, window.get());
    EXPECT_EQ(window->F_BoletimAbateDetalhe->parent(), window.get());
    robot.chooseInGrid(window.get(), "DBGrid1", 0, 0);
    const std::string id = window->MainTable.FieldByName("ID_BOLETIM_ABATE").AsString();
    robot.duringNextModal([&](ui::TForm& f) {
        EXPECT_EQ(&f, window->F_BoletimAbateDetalhe.get());
        EXPECT_EQ(window->MainTable.State(), db::dsEdit);
        EXPECT_EQ(window->MainTable.FieldByName("ID_BOLETIM_ABATE").AsString(), id);
        robot.click(&f, "B_Sair");
    });
    robot.doubleClickGrid(window.get(), "DBGrid1", 0, 1);
    robot.check();
    EXPECT_EQ(window->MainTable.State(), db::dsBrowse);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// F_BoletimAbate follows the window created last. Destroying the second window sets it to null
// rather than back to the first, and it stays null after the first goes. With no window
// referenced, bulletinWindow() throws.
TEST_F(BulletinPieces, TheModuleWideReferenceNamesTheWindowCreatedLast) {
    connect();
    auto first = std::make_unique<TF_BoletimAbate>();
    EXPECT_EQ(F_BoletimAbate, first.get());
    {
        TF_BoletimAbate second;
        EXPECT_EQ(F_BoletimAbate, &second);
    }
    EXPECT_EQ(F_BoletimAbate, nullptr);
    first.reset();
    EXPECT_EQ(F_BoletimAbate, nullptr);
    EXPECT_THROW(bulletinWindow(), std::runtime_error);
}

}  // namespace
