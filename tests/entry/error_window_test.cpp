// The error window on the real server: the translated message and the copy of both messages,
// closing with Enter, a failing translation, and the path of accounting inconsistencies with its
// list, row count and printed report, cleared for the session that recorded it only.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <stdexcept>

#include "entry/u_erro.h"
#include "entry/u_processar_contabilizacao_inconsistencia.h"
#include "platform/report/output.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/robot.h"
#include "server/calendar.h"
#include "tests/entry/modal_guard.h"
#include "tests/platform/report/print_capture.h"
#include "tests/platform/ui/qt_test_application.h"
#include "tests/session/session_fixture.h"

namespace {

const char* const kCount = "SELECT COUNT(*) FROM ZELNA_FIS.INCONSISTENCIA_CONTABILIZACAO";

class ErrorWindow : public SessionFixture {
  protected:
    ErrorWindow() {
        ui::setClipboardBackend({[this](const QString& text) { clipboard = text; }});
    }
    ~ErrorWindow() override { ui::setClipboardBackend({}); }

    // Accounting routines of the session's user found these problems in that session.
    static void registerPending(ora::Session& session, int rows) {
        for (int key = 1; key <= rows; ++key)
            session.execute(
                "BEGIN ZELNA_FIS.PKG_INCONSISTENCIA_CONTABIL.REGISTRA_INCONSISTENCIA(1, :DATA,"
                " :CHAVE, :ESPECIE, :DOCUMENTO, :DESCRICAO); END;",
                {{"DATA", server::dateOf(2025, 1, 10 - key)},
                 {"CHAVE", 100 + key},
                 {"ESPECIE", "NF ENTRADA"},
                 {"DOCUMENTO", "DOC-" + std::to_string(key)},
                 {"DESCRICAO", "Conta contábil não informada " + std::to_string(key)}});
    }

    // Translate, failing the test instead of hanging when a window opens that nobody answers.
    void translate(const std::exception& error) {
        const UnexpectedModalGuard guard(5000);
        window.Translate(nullptr, error);
    }

    TF_Erro window;
    ui::Robot robot;
    QString clipboard;
};

TEST_F(ErrorWindow, ShowsTheTranslationCopiesBothMessagesAndClosesWithEnter) {
    const std::runtime_error error(
        "ORA-20001: Boletim já gerado para o dia.\nGere o boletim do dia seguinte.\n"
        "ORA-06512: at line 2");
    ui::ModalResult closedWith = ui::mrNone;
    robot.duringNextModal([&](ui::TForm& shown) {
        EXPECT_EQ(&shown, &window);
        robot.click(&shown, "Copiarinformaestcnicas1");
        robot.pressKey(&shown, Qt::Key_Return);
        closedWith = shown.modalResult();
    });
    translate(error);
    robot.check();

    EXPECT_EQ(closedWith, ui::mrOk);
    EXPECT_EQ(window.Memo1->text(),
              "Boletim já gerado para o dia.\nGere o boletim do dia seguinte.");
    EXPECT_EQ(clipboard, QString("****** Mensagem Exibida ******\n"
                                 "Boletim já gerado para o dia.\nGere o boletim do dia seguinte.\n"
                                 "\n"
                                 "****** Mensagem Técnica ******\n") +
                             error.what());
    EXPECT_EQ(window.caption(), "Mensagem");
    EXPECT_EQ(window.size(), QSize(479, 208));
}

TEST_F(ErrorWindow, AFailingTranslationShowsTheRawMessage) {
    useSettings("[Database]\nServer=SERVIDOR_INEXISTENTE\n");
    const std::runtime_error error("ORA-00001: unique constraint (ZELNA_PEC.X) violated");
    QString shownText;
    robot.duringNextModal([&](ui::TForm& shown) {
        shownText = window.Memo1->text();
        robot.click(&shown, "SpeedButton1");
    });
    translate(error);
    robot.check();
    EXPECT_EQ(shownText, error.what());
    EXPECT_TRUE(window.mensagemTecnica().startsWith(QString(error.what()) + "\n"));
    EXPECT_GT(window.mensagemTecnica().size(), QString(error.what()).size() + 1);
}

TEST_F(ErrorWindow, AccountingErrorsListTheSessionsInconsistenciesPrintThemAndClearThem) {
    module->Database1.Open();
    registerPending(moduleSession(), 3);
    // Another session of the same user found two problems of its own and recorded them.
    registerPending(session(), 2);
    exec("BEGIN ZELNA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA; END;");
    ASSERT_EQ(scalar(kCount), ora::Value(2));

    QTemporaryDir folder;
    const QString pdf = folder.filePath("inconsistencias.pdf");
    report::PrintCapture capture(
        [&](const report::PreparedReport& prepared) { report::writePdf(prepared, pdf); });
    int rows = 0;
    QString footer, caption;
    robot.duringNextModal([&](ui::TForm& shown) {
        auto& list = dynamic_cast<TF_ProcessarContabilizacaoInconsistencia&>(shown);
        rows = list.Q_Inconsistencia.RecordCount();
        footer = list.cxGrid1Footer->caption();
        caption = list.caption();
        robot.click(&shown, "B_Imprime");
        robot.click(&shown, "B_Sair");
    });
    translate(std::runtime_error("ORA-20900: CTB_ONLINE: lançamentos inconsistentes"));
    robot.check();

    EXPECT_EQ(rows, 3);
    EXPECT_EQ(footer, "Total:3");
    EXPECT_EQ(caption, "Inconsistências Contábeis");
    auto left = moduleSession().execute(kCount);
    left->next();
    EXPECT_EQ(left->value(0), ora::Value(0)) << "the session's list is cleared";
    EXPECT_EQ(scalar(kCount), ora::Value(2)) << "another session's list stays";

    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(pdftotext.waitForFinished(60000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    for (const char* expected :
         {"Relação Inconsistências Contabilização", "Empresa:", "FRIGORIFICO MODELO LTDA",
          "Período:", "Descrição", "DOC-1", "DOC-3", "07/01/2025", "Conta contábil não informada 2",
          "Zelna - Sistemas Corporativos - RB", "Emissão:", "Pag.:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                << text.toStdString();
}

TEST_F(ErrorWindow, AnAccountingErrorWithoutInconsistenciesShowsNoWindow) {
    translate(std::runtime_error("CTB_ONLINE"));
    robot.check();
    EXPECT_TRUE(robot.messages().empty());
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
