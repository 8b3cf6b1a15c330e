// Switching the language at run time: the list window's and the detail dialog's captions, their
// texts and the message-box captions follow; hints stay Portuguese. With ZELNA_SCREENSHOT_DIR
// set, the two windows are also saved there as pictures in each language.
#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>

#include "tests/forms/bases/sample_windows.h"

namespace {

using Languages = BaseWindows;

// The grab runs every time, so a window that cannot be drawn fails the test even without the
// folder. A PNG is saved only when ZELNA_SCREENSHOT_DIR is non-empty.
void saveShot(QWidget& window, const QString& name) {
    const QPixmap shot = window.grab();
    EXPECT_FALSE(shot.isNull());
    const QString folder = qEnvironmentVariable("ZELNA_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        EXPECT_TRUE(shot.save(QDir(folder).filePath(name + ".png")));
    }
}

TEST_F(Languages, CaptionsTextsAndMessageBoxesFollowTheActiveLanguage) {
    struct Case {
        int language;
        const char* suffix;
        QStringList listCaptions;    // B_Novo B_Altera B_Exclui B_Localiza B_Filtro B_Print B_Sair
        QStringList dialogCaptions;  // B_Novo B_Grava B_Sair Adiciona1 Modifica1
        QString question, title;
        QStringList buttons;
    };
    const QStringList listButtons{"B_Novo",   "B_Altera", "B_Exclui", "B_Localiza",
                                  "B_Filtro", "B_Print",  "B_Sair"};
    const QStringList dialogItems{"B_Novo", "B_Grava", "B_Sair", "Adiciona1", "Modifica1"};
    list.Show();
    list.DBGrid1->setSelectedIndex(1);
    for (const Case& c :
         {Case{ui::Spanish,
               "es",
               {"&Nuevo", "&Edita", "&Borra", "En&contra", "&Filtro", "&Imprime", "&Salir"},
               {"&Nuevo", "&Grava", "&Salir", "&Añade", "&Modifica"},
               "Desea borrar el registro?",
               "Confirmação",
               {"&Si", "&No"}},
          Case{ui::English,
               "en",
               {"&New", "&Edit", "&Delete", "&Find", "&Filter", "&Print", "E&xit"},
               {"&New", "&Grava", "E&xit", "&Adds", "&Modifica"},
               "Do you delete record?",
               "Confirm",
               {"&Yes", "&No"}},
          Case{ui::Portuguese,
               "pt",
               {"&Novo", "&Altera", "&Exclui", "&Localiza", "&Filtro", "&Imprime", "&Sair"},
               {"&Novo", "&Grava", "&Sair", "&Adiciona", "&Modifica"},
               "Deseja excluir registro?",
               "Confirmação",
               {"&Sim", "&Não"}}}) {
        SCOPED_TRACE(c.suffix);
        // Only the dispatcher's language changes between cases: the same list and dialog objects
        // must update their texts in place.
        ui::LanguageDispatcher::instance().setActiveLanguage(c.language);
        // The expected captions are indexed in parallel with listButtons. The menu item Sair1 is
        // compared with the last one, the exit caption.
        for (int i = 0; i < listButtons.size(); ++i)
            EXPECT_EQ(robot.find<ui::TSpeedButton>(&list, listButtons[i])->caption(),
                      c.listCaptions[i]);
        EXPECT_EQ(list.Sair1->caption(), c.listCaptions.back());
        // The search button's caption and the hints stay Portuguese in every language.
        EXPECT_EQ(list.B_Pesquisa_Principal->caption(), "&Pesquisa");
        EXPECT_EQ(list.B_Novo->hint(), "Cria um novo registro");
        // The Portuguese text ends in a blank, and the other two do not.
        EXPECT_EQ(list.siLang_F_EntryGrid5->text("IDS_0"), c.language == ui::Portuguese
                                                               ? "Listagem "
                                                           : c.language == ui::Spanish ? "Listado"
                                                                                       : "Report");
        // The dialog's items mix buttons and menu items, so each caption is read through the
        // common text property.
        for (int i = 0; i < dialogItems.size(); ++i)
            EXPECT_EQ(robot.find<QObject>(&dialog, dialogItems[i])->property("text").toString(),
                      c.dialogCaptions[i]);

        robot.clearMessages();
        // Answering No keeps the row, which is why all three rows remain at the end.
        robot.answerNextMessage(ui::mrNo);
        robot.click(&list, "B_Exclui");
        ASSERT_EQ(robot.messages().size(), 1u);
        EXPECT_EQ(robot.messages()[0].text, c.question);
        // In Spanish the title stays the Portuguese Confirmação; only English has its own title.
        EXPECT_EQ(robot.messages()[0].title, c.title);
        EXPECT_EQ(robot.messages()[0].buttonCaptions, c.buttons);

        saveShot(list, QString("list_window_") + c.suffix);
        robot.duringNextModal([&](ui::TForm& f) {
            // A fixed size gives the pictures the same dimensions in every language.
            f.resize(420, 360);
            saveShot(f, QString("detail_dialog_") + c.suffix);
            robot.click(&f, "B_Sair");
        });
        robot.click(&list, "B_Altera");
        robot.check();
    }
    EXPECT_EQ(list.MainTable.RecordCount(), 3);
    EXPECT_TRUE(errors.empty());
}

}  // namespace
