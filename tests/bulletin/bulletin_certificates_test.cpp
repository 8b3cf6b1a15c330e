// The credit certificates of the bulletin detail dialog on the demo plant, driven by the robot:
// adding, altering and deleting through the certificate dialogs of sections II and IV, each saved
// or deleted at once whatever becomes of the bulletin, their state lists, and the read-only view
// of a user without the update right. With ZELNA_SCREENSHOT_DIR set, the dialog is saved there
// as a picture.
//
// Company 1's bulletin 30 of 16/01/2025 holds the certificates CR30/2025 (II, SP, 1.250,40) and
// CG30/2025 (IV, MS, 3.380,15).
#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>

#include "server/demo.h"
#include "tests/bulletin/bulletin_detail_fixture.h"

namespace {

class BulletinCertificates : public BulletinDetailFixture {
  protected:
    // 16/01/2025 is the day of bulletin 30, which every test here alters.
    BulletinCertificates() { openWindow({2025, 1, 16}); }

    // The certificates of bulletin 30 as another session reads them: committed ones only.
    std::vector<std::string> committed() {
        // A separate session on the installation cannot see uncommitted work of the window's
        // session. So anything listed here was committed.
        ora::Session other(installation);
        // TO_CHAR with 'FM9990.00' writes the credit without padding and with two decimals: 1250.4
        // becomes "1250.40". Ordering by certificate id gives insertion order.
        auto rows = other.execute(
            "SELECT C.NUMERO_CERTIFICADO || ' ' || C.UF || ' ' || C.TIPO || ' ' ||"
            " TO_CHAR(C.VALOR_CREDITO, 'FM9990.00')"
            "  FROM ZELNA_PEC.BOLETIM_ABATE_CERTIFICADO C, ZELNA_PEC.BOLETIM_ABATE B"
            " WHERE B.ID_BOLETIM_ABATE = C.ID_BOLETIM_ABATE AND B.CODIGO_EMPRESA = 1"
            "   AND B.ANO = 2025 AND B.NUMERO = 30"
            " ORDER BY C.ID_BOLETIM_ABATE_CERTIFICADO");
        std::vector<std::string> found;
        while (rows->next())
            found.emplace_back(rows->value(0).text());
        return found;
    }

    // The texts of a grid's row.
    static QStringList row(const ui::TDBGrid& grid, int at) {
        QStringList texts;
        // Reads the display text of each model column in the given row.
        for (int column = 0; column < grid.model()->columnCount(); ++column)
            texts << grid.model()->index(at, column).data().toString();
        return texts;
    }

    // Leaves the detail dialog without saving the bulletin, after changing it.
    void leaveUnsaved(TF_BoletimAbateDetalhe& dialog) {
        // Typing into the bulletin changes it, so B_Sair asks whether to save. The No answer
        // leaves without saving.
        robot.type(&dialog, "DBEdit1", "5");
        robot.answerNextMessage(ui::mrNo);
        robot.click(&dialog, "B_Sair");
    }

    // Bulletin 30's two certificates as committed() renders them, in id order: section II with
    // TIPO 1, then section IV with TIPO 0.
    const std::vector<std::string> demo{"CR30/2025 SP 1 1250.40", "CG30/2025 MS 0 3380.15"};
};

// Bulletin 17 of 10/01/2025, with its exits, makes the picture.
TEST_F(BulletinCertificates, TheGridsShowEachSectionsCertificates) {
    openWindow({2025, 1, 10});
    alter(17, [&](TF_BoletimAbateDetalhe& dialog) {
        EXPECT_EQ(dialog.GroupBox1->title(), "Crédito Utilizado (II)");
        EXPECT_EQ(dialog.GroupBox2->title(), "Crédito a Utilizar na Conta Gráfica (IV)");
        for (const ui::TDBGrid* grid : {dialog.DBGrid1, dialog.DBGrid2}) {
            EXPECT_TRUE(grid->readOnly());
            EXPECT_EQ(grid->model()->rowCount(), 1);
            // Both grids title their third column "Valor do Crédito".
            EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal).toString(), "Valor do Crédito");
        }
        // The grids show the credit with thousands dots and a decimal comma.
        EXPECT_EQ(row(*dialog.DBGrid1, 0), (QStringList{"CR17/2025", "SP", "1.250,40"}));
        EXPECT_EQ(row(*dialog.DBGrid2, 0), (QStringList{"CG17/2025", "MS", "3.380,15"}));
        EXPECT_EQ(dialog.DBEdit2->text(), "MORTE NO CURRAL");
        for (const char* button : {"SpeedButton4", "SpeedButton2"})
            EXPECT_EQ(robot.find<ui::TSpeedButton>(&dialog, button)->hint(), "Inclui Acerto");
        // ZELNA_SCREENSHOT_DIR names a folder that keeps a picture of the dialog, for docs/.
        const QPixmap shot = dialog.grab();
        EXPECT_FALSE(shot.isNull());
        // The picture is saved only when the variable names a folder; an unset or empty variable
        // skips it.
        if (const QString folder = qEnvironmentVariable("ZELNA_SCREENSHOT_DIR");
            !folder.isEmpty()) {
            EXPECT_TRUE(shot.save(QDir(folder).filePath("bulletin_detail_dialog.png")));
        }
        robot.answerNextMessage(ui::mrNo);  // the recomputed balance, -3, differs from the 3 kept
        robot.click(&dialog, "B_Sair");
    });
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(BulletinCertificates, ANewCertificateIsTiedToTheBulletinAndCommittedAtOnce) {
    struct Case {
        const char* add;  // button or grid menu item
        int tipo;
        const char* caption;
        QStringList states;
        const char* chosen;  // nullptr: the preselected state stays
        std::string stored;
    };
    QStringList others{"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO",
                       "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR",
                       "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "TO"};
    // SpeedButton4 adds to section II with TIPO 1, where SP is the only state and is preselected.
    // The menu item Adiciona2 adds to section IV with TIPO 0, which lists the other 26 states with
    // none chosen, and RS is picked. In both cases the typed "cr900/2025" is stored upper-cased
    // and "1500,25" is stored as 1500.25.
    const Case cases[] = {
        {"SpeedButton4", 1, "Crédito a Utilizar (II)", {"SP"}, nullptr, "CR900/2025 SP 1 1500.25"},
        {"Adiciona2", 0, "Crédito a Utilizar na Conta Gráfica (IV)", others, "RS",
         "CR900/2025 RS 0 1500.25"},
    };
    std::vector<std::string> expected = demo;
    const double bulletin = stored(30, "ID_BOLETIM_ABATE").number();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.add);
        alter(30, [&](TF_BoletimAbateDetalhe& dialog) {
            robot.duringNextModal([&](ui::TForm& f) {
                auto& certificate = static_cast<TCF_BoletimAbateCertificado&>(f);
                EXPECT_EQ(certificate.caption(), c.caption);
                db::TDataSet& row = *certificate.MainTable;
                EXPECT_EQ(row.State(), db::dsInsert);
                // The new certificate's id equals this session's CURRVAL, so the sequence value is
                // drawn as soon as the insert starts.
                EXPECT_EQ(
                    row.FieldByName("ID_BOLETIM_ABATE_CERTIFICADO").Value(),
                    scalar("SELECT ZELNA_PEC.SQ_BOLETIM_ABATE_CERTIFICADO.CURRVAL FROM DUAL"));
                EXPECT_EQ(row.FieldByName("ID_BOLETIM_ABATE").AsFloat(), bulletin);
                EXPECT_EQ(row.FieldByName("TIPO").AsInteger(), c.tipo);
                QStringList states;
                for (int i = 0; i < certificate.DBComboBox1->count(); ++i)
                    states << certificate.DBComboBox1->itemText(i);
                EXPECT_EQ(states, c.states);
                // Only section II starts with a state, SP. Section IV's UF starts empty.
                EXPECT_EQ(row.FieldByName("UF").AsString(), c.tipo == 1 ? "SP" : "");
                EXPECT_EQ(certificate.activeControl(), certificate.DBEdit1);
                robot.type(&certificate, "DBEdit1", "cr900/2025");
                if (c.chosen)
                    robot.choose(&certificate, "DBComboBox1", c.chosen);
                robot.type(&certificate, "DBEdit2", "1500,25");
                robot.click(&certificate, "B_Grava");
            });
            robot.click(&dialog, c.add);
            expected.push_back(c.stored);
            // The certificate is committed while the bulletin is still being edited, and no
            // transaction is left open.
            EXPECT_EQ(committed(), expected);
            EXPECT_FALSE(data.InTransaction());
            EXPECT_EQ(window->MainTable.State(), db::dsEdit);  // the bulletin is still edited
            leaveUnsaved(dialog);
        });
        // The certificate survives leaving unsaved, while the still null QTDE_SAIDA_EMPE shows the
        // bulletin itself was not saved.
        EXPECT_EQ(committed(), expected);
        EXPECT_TRUE(stored(30, "QTDE_SAIDA_EMPE").isNull());
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(BulletinCertificates, WithoutItsSequenceNoCertificateIsStarted) {
    // Without the sequence, starting a certificate fails before any certificate dialog opens.
    exec("DROP SEQUENCE ZELNA_PEC.SQ_BOLETIM_ABATE_CERTIFICADO");
    alter(30, [&](TF_BoletimAbateDetalhe& dialog) {
        robot.click(&dialog, "SpeedButton4");  // no certificate dialog opens
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors.front(), "Sequence ZELNA_PEC.SQ_BOLETIM_ABATE_CERTIFICADO não existe!");
        // Section II's query stays in browse with its single row, and the committed certificates
        // stay the demo pair.
        EXPECT_EQ(dialog.Q_CertificadoII.State(), db::dsBrowse);
        EXPECT_EQ(dialog.DBGrid1->model()->rowCount(), 1);
        robot.click(&dialog, "B_Sair");
    });
    EXPECT_EQ(committed(), demo);
}

TEST_F(BulletinCertificates, AlteringACertificateSavesItAtOnce) {
    alter(30, [&](TF_BoletimAbateDetalhe& dialog) {
        robot.duringNextModal([&](ui::TForm& f) {
            auto& certificate = static_cast<TF_BoletimAbateCertificadoIV&>(f);
            EXPECT_EQ(certificate.MainTable->State(), db::dsEdit);
            EXPECT_EQ(certificate.DBEdit1->text(), "CG30/2025");
            EXPECT_EQ(certificate.DBComboBox1->currentText(), "MS");
            robot.choose(&certificate, "DBComboBox1", "GO");
            EXPECT_EQ(certificate.DBEdit2->text(), "3.380,15");
            // Focus turns the display "3.380,15" into the edit text "3380,15". Typing "100,5" then
            // stores 100.50, which the grid shows as "100,50".
            robot.focus(&certificate, "DBEdit2");
            EXPECT_EQ(certificate.DBEdit2->text(), "3380,15");  // as it reads back
            robot.type(&certificate, "DBEdit2", "100,5");
            robot.click(&certificate, "B_Grava");
        });
        robot.doubleClickGrid(&dialog, "DBGrid2", 0, 0);
        EXPECT_EQ(row(*dialog.DBGrid2, 0), (QStringList{"CG30/2025", "GO", "100,50"}));

        robot.duringNextModal([&](ui::TForm& f) {
            auto& certificate = static_cast<TF_BoletimAbateCertificadoII&>(f);
            EXPECT_EQ(certificate.DBComboBox1->currentText(), "SP");
            robot.type(&certificate, "DBEdit1", "cr31/2025");
            robot.click(&certificate, "B_Grava");
        });
        // SpeedButton5 alters section II's current certificate: the number becomes "CR31/2025" and
        // the state stays SP.
        robot.click(&dialog, "SpeedButton5");
        leaveUnsaved(dialog);
    });
    // Both alterations remain committed even though the bulletin was left unsaved.
    EXPECT_EQ(committed(),
              (std::vector<std::string>{"CR31/2025 SP 1 1250.40", "CG30/2025 GO 0 100.50"}));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(BulletinCertificates, DeletingAsksFirstAndTheCertificateStaysDeleted) {
    struct Case {
        const char* remove;  // button or grid menu item
        const char* grid;
        std::vector<std::string> left;
    };
    // The cases share the data in order: the first deletes CR30/2025 from section II, so after the
    // second deletes CG30/2025 nothing is left.
    for (const Case& c :
         {Case{"SpeedButton6", "DBGrid1", {demo[1]}}, Case{"Exclui2", "DBGrid2", {}}}) {
        SCOPED_TRACE(c.remove);
        alter(30, [&](TF_BoletimAbateDetalhe& dialog) {
            const auto* grid = robot.find<ui::TDBGrid>(&dialog, c.grid);
            robot.clearMessages();
            // A No answer keeps the row. The Yes that follows removes it and commits at once, with
            // no transaction left open.
            robot.answerNextMessage(ui::mrNo);
            robot.click(&dialog, c.remove);
            ASSERT_EQ(robot.messages().size(), 1u);
            EXPECT_EQ(robot.messages().front().text, "Deseja excluir registro?");
            EXPECT_EQ(grid->model()->rowCount(), 1);
            robot.answerNextMessage(ui::mrYes);
            robot.click(&dialog, c.remove);
            EXPECT_EQ(grid->model()->rowCount(), 0);
            EXPECT_EQ(committed(), c.left);
            EXPECT_FALSE(data.InTransaction());
            leaveUnsaved(dialog);
        });
        EXPECT_EQ(committed(), c.left);
        EXPECT_TRUE(stored(30, "QTDE_SAIDA_EMPE").isNull());
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(BulletinCertificates, WithoutTheUpdateRightTheDialogIsAView) {
    // Connects as a user without the update right and opens the day again under that session.
    connect(server::demo::kUserBulletinOnly, 1);
    openWindow({2025, 1, 16});
    alter(30, [&](TF_BoletimAbateDetalhe& dialog) {
        // Every add, alter and delete button and menu item of both sections, and B_Grava, makes
        // the robot throw when clicked.
        for (const char* item : {"SpeedButton4", "SpeedButton5", "SpeedButton6", "SpeedButton2",
                                 "SpeedButton3", "SpeedButton7", "Adiciona1", "Modifica1",
                                 "Exclui1", "Adiciona2", "Modifica2", "Exclui2", "B_Grava"})
            EXPECT_THROW(robot.click(&dialog, item), std::runtime_error) << item;
        EXPECT_TRUE(dialog.DBGrid1->readOnly());
        EXPECT_TRUE(dialog.DBGrid2->readOnly());
        EXPECT_TRUE(dialog.Sair1->isEnabled());
        robot.type(&dialog, "DBEdit1", "5");
        // Leaving after typing shows no message, and QTDE_SAIDA_EMPE stays null, so nothing typed
        // was saved.
        robot.click(&dialog, "B_Sair");  // asks nothing, keeps nothing
    });
    EXPECT_TRUE(robot.messages().empty());
    EXPECT_TRUE(stored(30, "QTDE_SAIDA_EMPE").isNull());
    EXPECT_EQ(committed(), demo);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
