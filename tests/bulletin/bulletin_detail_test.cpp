// The bulletin detail dialog's movement balance on the demo plant, driven by the robot: the
// previous bulletin of the numbering series, the day's entries and slaughters, the exits typed
// and the balance carried to the next bulletin, what saving and leaving store, refused input and
// a failing save.
//
// Company 1's bulletins used (2025): number 1 of 01/01 (entries 9 + 94, slaughter 103); number
// 17 of 10/01 (entries 46 + 87, slaughter 133, exits 2 on foot and 1 more), after number 16;
// number 30 of 16/01 (entries 87 + 49, slaughter 136, no exits), after number 29.
#include <gtest/gtest.h>

#include "bulletin/bulletin_registry.h"
#include "tests/bulletin/bulletin_detail_fixture.h"

namespace {

using BulletinDetail = BulletinDetailFixture;

struct Balance {
    QString previousNumber, a, thisState, otherStates, b, c, slaughtered, d, e;
};

Balance shown(const TF_BoletimAbateDetalhe& dialog) {
    return {dialog.L_NumeroBoletimAnterior->text(),
            dialog.L_SaldoBoletimAnterior->text(),
            dialog.L_DesteEstado->text(),
            dialog.L_OutraUF->text(),
            dialog.L_SomaB->text(),
            dialog.L_SubtotalC->text(),
            dialog.L_Abates->text(),
            dialog.L_SomaD->text(),
            dialog.DBText1->text()};
}

void expectBalance(const Balance& got, const Balance& want) {
    EXPECT_EQ(got.previousNumber, want.previousNumber);
    EXPECT_EQ(got.a, want.a);
    EXPECT_EQ(got.thisState, want.thisState);
    EXPECT_EQ(got.otherStates, want.otherStates);
    EXPECT_EQ(got.b, want.b);
    EXPECT_EQ(got.c, want.c);
    EXPECT_EQ(got.slaughtered, want.slaughtered);
    EXPECT_EQ(got.d, want.d);
    EXPECT_EQ(got.e, want.e);
}

// The cases change company 1's bulletin 16 in turn. Companies 2 and 3 also hold a bulletin 16
// of 2025, with a balance that must never count.
TEST_F(BulletinDetail, TheBalanceTakesThePreviousBulletinOfTheSameCompanyAndYearOnly) {
    struct Case {
        const char* name;
        const char* change;  // of company 1's bulletin 16 of 2025, or of the others
        server::CivilDate day;
        int number;
        Balance want;
    };
    const Case cases[] = {
        {"first of the year",
         "SET SALDO_PROXIMO_BOLETIM = 500 WHERE CODIGO_EMPRESA <> 1",
         {2025, 1, 1},
         1,
         {"-", "0", "9", "94", "103", "103", "103", "103", "0"}},
        {"previous with a balance",
         "SET SALDO_PROXIMO_BOLETIM = 12 WHERE CODIGO_EMPRESA = 1",
         {2025, 1, 10},
         17,
         {"16", "12", "46", "87", "133", "145", "133", "136", "9"}},
        {"previous with a null balance",
         "SET SALDO_PROXIMO_BOLETIM = NULL WHERE CODIGO_EMPRESA = 1",
         {2025, 1, 10},
         17,
         {"16", "0", "46", "87", "133", "133", "133", "136", "-3"}},
        {"previous only in other companies",
         "SET NUMERO = 900 WHERE CODIGO_EMPRESA = 1",
         {2025, 1, 10},
         17,
         {"0", "0", "46", "87", "133", "133", "133", "136", "-3"}},
        {"previous of another year",
         "SET NUMERO = 16, ANO = 2024, SALDO_PROXIMO_BOLETIM = 12"
         " WHERE CODIGO_EMPRESA = 1 AND NUMERO = 900",
         {2025, 1, 10},
         17,
         {"0", "0", "46", "87", "133", "133", "133", "136", "-3"}},
    };
    connect();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(std::string("UPDATE ZELNA_PEC.BOLETIM_ABATE ") + c.change +
             " AND ANO = 2025 AND NUMERO IN (16, 900)");
        const ora::Value before = stored(c.number, "SALDO_PROXIMO_BOLETIM");
        openWindow(c.day);
        alter(c.number, [&](TF_BoletimAbateDetalhe& dialog) {
            expectBalance(shown(dialog), c.want);
            EXPECT_EQ(window->MainTable.FieldByName("SALDO_PROXIMO_BOLETIM").AsString(),
                      c.want.e.toStdString());
            dialog.endModalRun(ui::mrCancel);
        });
        EXPECT_EQ(window->MainTable.State(), db::dsBrowse);
        EXPECT_EQ(stored(c.number, "SALDO_PROXIMO_BOLETIM"), before);
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(BulletinDetail, TheDialogIsTheRegisteredOneAndItsQueriesStayOpenForThePrints) {
    openWindow({2025, 1, 16});
    TF_BoletimAbateDetalhe& dialog = detail();
    EXPECT_EQ(dialog.objectName(), "F_BoletimAbateDetalhe");
    EXPECT_EQ(dialog.parent(), window.get());
    EXPECT_EQ(dialog.caption(), "Detalhes Boletim Abate");
    EXPECT_EQ(dialog.F_BoletimAbateCertificadoII->parent(), &dialog);
    EXPECT_EQ(dialog.F_BoletimAbateCertificadoIV->parent(), &dialog);
    EXPECT_EQ(dialog.F_BoletimAbateCertificadoII->objectName(), "F_BoletimAbateCertificadoII");
    EXPECT_EQ(dialog.F_BoletimAbateCertificadoIV->objectName(), "F_BoletimAbateCertificadoIV");
    alter(30, [&](TF_BoletimAbateDetalhe& f) {
        EXPECT_FALSE(f.B_Novo->isVisible());
        EXPECT_FALSE(f.Novo1->isVisible());
        EXPECT_FALSE(f.Grava1->isVisible());
        EXPECT_EQ(f.activeControl(), f.DBEdit1);
        robot.click(&f, "B_Sair");
    });
    for (db::TQuery* query : {&dialog.Q_CertificadoII, &dialog.Q_CertificadoIV, &dialog.Q_Entradas,
                              &dialog.Q_BoletimAnterior, &window->Q_MesmaUF, &window->Q_OutrasUF}) {
        SCOPED_TRACE(query->Name);
        EXPECT_TRUE(query->Active());
    }
    EXPECT_EQ(dialog.Q_Entradas.FieldByName("QTDE_TOTAL").AsInteger(), 136);
    EXPECT_EQ(dialog.Q_BoletimAnterior.FieldByName("NUMERO").AsInteger(), 29);
    EXPECT_EQ(window->Q_MesmaUF.FieldByName("TOTAL_ABATIDO").AsInteger(), 87);
    EXPECT_EQ(window->Q_OutrasUF.FieldByName("TOTAL_ABATIDO").AsInteger(), 49);
    EXPECT_EQ(dialog.Q_CertificadoII.FieldByName("NUMERO_CERTIFICADO").AsString(), "CR30/2025");
    EXPECT_EQ(dialog.Q_CertificadoIV.FieldByName("NUMERO_CERTIFICADO").AsString(), "CG30/2025");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Under "Todos", and after the company lookup changed without "&Localiza", a bulletin is still
// balanced on its own company and slaughter type (the slaughter for others of that day holds 40
// heads, company 2's own slaughter 25).
TEST_F(BulletinDetail, TheBalanceIsThatOfTheBulletinWhateverTheListChoices) {
    openWindow({2025, 1, 16});
    robot.choose(window.get(), "RadioGroup1", "Todos");
    robot.click(window.get(), "B_Localiza");
    ASSERT_EQ(listed("TIPO_ABATE"), (std::vector<std::string>{"P", "P", "T"}));
    window->DBLookupComboBox1->setKeyValue(ora::Value(2));
    for (int number : {30, 32}) {
        SCOPED_TRACE(number);
        alter(number, [&](TF_BoletimAbateDetalhe& dialog) {
            const bool own = number == 30;
            EXPECT_EQ(dialog.L_SomaB->text(), own ? "136" : "40");
            EXPECT_EQ(dialog.L_Abates->text(), own ? "136" : "40");
            dialog.endModalRun(ui::mrCancel);
        });
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(BulletinDetail, EachQuantityMovesDAndEAtOnceAndTheDescriptionsDoNot) {
    struct Case {
        const char* edit;
        const char* field;
    };
    openWindow({2025, 1, 16});
    for (const Case& c : {Case{"DBEdit1", "QTDE_SAIDA_EMPE"}, Case{"DBEdit3", "QUANTIDADE_SAIDA1"},
                          Case{"DBEdit5", "QUANTIDADE_SAIDA2"}}) {
        SCOPED_TRACE(c.edit);
        alter(30, [&](TF_BoletimAbateDetalhe& dialog) {
            EXPECT_EQ(dialog.L_SomaD->text(), "136");
            EXPECT_EQ(dialog.DBText1->text(), "0");
            robot.type(&dialog, c.edit, "10");
            EXPECT_EQ(dialog.L_SomaD->text(), "136");  // typing alone changes nothing
            robot.pressKey(&dialog, Qt::Key_Return);   // leaves the edit
            EXPECT_EQ(dialog.L_SomaD->text(), "146");
            EXPECT_EQ(dialog.DBText1->text(), "-10");
            EXPECT_EQ(dialog.SubtotalSaidas, 146);
            robot.type(&dialog, "DBEdit2", "morte no curral");
            robot.type(&dialog, "DBEdit4", "doado");
            EXPECT_EQ(dialog.L_SomaD->text(), "146");
            robot.answerNextMessage(ui::mrNo);
            robot.click(&dialog, "B_Sair");
        });
        EXPECT_TRUE(stored(30, c.field).isNull());
        EXPECT_EQ(stored(30, "SALDO_PROXIMO_BOLETIM"), ora::Value(0));
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(BulletinDetail, SavingCountsTheValueTypedLastAndStoresTheExits) {
    openWindow({2025, 1, 16});
    alter(30, [&](TF_BoletimAbateDetalhe& dialog) {
        robot.type(&dialog, "DBEdit1", "4");
        robot.type(&dialog, "DBEdit2", "morte no curral");
        EXPECT_EQ(dialog.DBEdit2->text(), "MORTE NO CURRAL");
        robot.type(&dialog, "DBEdit3", "1");
        robot.type(&dialog, "DBEdit4", "doado");
        robot.type(&dialog, "DBEdit5", "2");  // still focused when saved
        EXPECT_EQ(dialog.L_SomaD->text(), "141");
        robot.click(&dialog, "B_Grava");
    });
    EXPECT_EQ(stored(30, "QTDE_SAIDA_EMPE"), ora::Value(4));
    EXPECT_EQ(stored(30, "DESCRICAO_SAIDA1"), ora::Value("MORTE NO CURRAL"));
    EXPECT_EQ(stored(30, "QUANTIDADE_SAIDA1"), ora::Value(1));
    EXPECT_EQ(stored(30, "DESCRICAO_SAIDA2"), ora::Value("DOADO"));
    EXPECT_EQ(stored(30, "QUANTIDADE_SAIDA2"), ora::Value(2));
    EXPECT_EQ(stored(30, "SALDO_PROXIMO_BOLETIM"), ora::Value(-7));
    EXPECT_FALSE(window->MainTable.UpdatesPending());
    EXPECT_FALSE(data.InTransaction());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Bulletin 29 carries 12 heads: the recomputed E of bulletin 30 is 12, while it stores 0.
TEST_F(BulletinDetail, TheRecomputedBalanceIsStoredOnlyWhenTheUserSaves) {
    struct Case {
        const char* name;
        std::vector<ui::ModalResult> answers;  // to the closing question; none: "&Grava"
        int stored;
    };
    connect();
    exec(
        "UPDATE ZELNA_PEC.BOLETIM_ABATE SET SALDO_PROXIMO_BOLETIM = 12"
        " WHERE CODIGO_EMPRESA = 1 AND ANO = 2025 AND NUMERO = 29");
    openWindow({2025, 1, 16});
    for (const Case& c : {Case{"closed, not saved", {ui::mrNo}, 0},
                          Case{"closed, kept open, then not saved", {ui::mrCancel, ui::mrNo}, 0},
                          Case{"closed and saved", {ui::mrYes}, 12}, Case{"saved", {}, 12}}) {
        SCOPED_TRACE(c.name);
        exec(
            "UPDATE ZELNA_PEC.BOLETIM_ABATE SET SALDO_PROXIMO_BOLETIM = 0"
            " WHERE CODIGO_EMPRESA = 1 AND ANO = 2025 AND NUMERO = 30");
        robot.click(window.get(), "B_Localiza");
        robot.clearMessages();
        alter(30, [&](TF_BoletimAbateDetalhe& dialog) {
            EXPECT_EQ(dialog.DBText1->text(), "12");
            for (ui::ModalResult answer : c.answers) {
                robot.answerNextMessage(answer);
                robot.click(&dialog, "B_Sair");
            }
            if (c.answers.empty())
                robot.click(&dialog, "B_Grava");
        });
        EXPECT_EQ(robot.messages().size(), c.answers.size());
        EXPECT_EQ(stored(30, "SALDO_PROXIMO_BOLETIM"), ora::Value(c.stored));
        EXPECT_EQ(window->MainTable.FieldByName("SALDO_PROXIMO_BOLETIM").AsInteger(), c.stored);
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(BulletinDetail, ANonNumericQuantityIsRefusedAndTheFocusStays) {
    openWindow({2025, 1, 16});
    alter(30, [&](TF_BoletimAbateDetalhe& dialog) {
        robot.type(&dialog, "DBEdit3", "dez");
        robot.pressKey(&dialog, Qt::Key_Return);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors.back(), "'dez' is not a valid floating point value");
        EXPECT_EQ(dialog.activeControl(), dialog.DBEdit3);
        EXPECT_EQ(dialog.L_SomaD->text(), "136");
        robot.click(&dialog, "B_Grava");  // refused the same way; the dialog stays
        ASSERT_EQ(errors.size(), 2u);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.activeControl(), dialog.DBEdit3);
        robot.type(&dialog, "DBEdit3", "3");
        robot.click(&dialog, "B_Grava");
    });
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(stored(30, "QUANTIDADE_SAIDA1"), ora::Value(3));
    EXPECT_EQ(stored(30, "SALDO_PROXIMO_BOLETIM"), ora::Value(-3));
}

TEST_F(BulletinDetail, AFailingSaveRollsBackAndLeavesTheRowInEditing) {
    openWindow({2025, 1, 16});
    alter(30, [&](TF_BoletimAbateDetalhe& dialog) {
        robot.type(&dialog, "DBEdit1", "123456789");  // beyond the column's 8 digits
        robot.click(&dialog, "B_Grava");
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors.front().find("ORA-01438"), std::string::npos) << errors.front();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(window->MainTable.State(), db::dsEdit);
        EXPECT_EQ(window->MainTable.FieldByName("QTDE_SAIDA_EMPE").AsInteger(), 123456789);
        EXPECT_FALSE(data.InTransaction());
        EXPECT_TRUE(stored(30, "QTDE_SAIDA_EMPE").isNull());
        robot.type(&dialog, "DBEdit1", "6");
        robot.click(&dialog, "B_Grava");
    });
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(stored(30, "QTDE_SAIDA_EMPE"), ora::Value(6));
    EXPECT_EQ(stored(30, "SALDO_PROXIMO_BOLETIM"), ora::Value(-6));
    EXPECT_FALSE(window->MainTable.UpdatesPending());
}

}  // namespace
