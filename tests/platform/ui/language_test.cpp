// The language dispatcher switching bound windows at run time, and message boxes captioned in
// the active language.
#include <gtest/gtest.h>

#include "platform/ui/form.h"
#include "platform/ui/language.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_box.h"
#include "platform/ui/robot.h"
#include "platform/ui/speed_button.h"
#include "tests/platform/ui/qstring_print.h"
#include "tests/platform/ui/qt_test_application.h"

namespace {

class Languages : public ::testing::Test {
  protected:
    void TearDown() override {
        auto& dispatcher = ui::LanguageDispatcher::instance();
        for (int language : {1, 2, 3})
            dispatcher.setMessageCaptions(language, {});
        dispatcher.setActiveLanguage(ui::Portuguese);
    }
};

TEST_F(Languages, SwitchingReCaptionsBoundWindowsAndEmptyCellsKeepPortuguese) {
    ui::TForm form(nullptr, "F_Sample");
    form.setCaption("Amostra");
    auto* novo = new ui::TSpeedButton(&form, "B_Novo", "&Novo");
    auto* pesquisa = new ui::TSpeedButton(&form, "B_Pesquisa", "&Pesquisa");
    auto* menu = new ui::TPopupMenu(&form, "PopupMenu1");
    auto* novo1 = menu->addItem("Novo1", "&Novo");
    auto* table = new ui::TranslationTable(&form, "siLang_F_Sample");
    table->setCaption({"B_Novo", "Novo1"}, {"&Novo", "&Nuevo", "&New"});
    table->setCaption({"B_Pesquisa"}, {"&Pesquisa", "", ""});
    table->setCaption({"F_Sample"}, {"Amostra", "Muestra", "Sample"});
    table->setText("IDS_0", {"Listagem ", "Listado", "Report"});

    struct Case {
        int language;
        QString novo, pesquisa, caption, text;
    };
    for (const Case& c : {Case{2, "&Nuevo", "&Pesquisa", "Muestra", "Listado"},
                          Case{3, "&New", "&Pesquisa", "Sample", "Report"},
                          Case{1, "&Novo", "&Pesquisa", "Amostra", "Listagem "},
                          Case{7, "&Novo", "&Pesquisa", "Amostra", "Listagem "}}) {
        SCOPED_TRACE(c.language);
        ui::LanguageDispatcher::instance().setActiveLanguage(c.language);
        EXPECT_EQ(novo->caption(), c.novo);
        EXPECT_EQ(novo1->caption(), c.novo);
        EXPECT_EQ(pesquisa->caption(), c.pesquisa);
        EXPECT_EQ(form.caption(), c.caption);
        EXPECT_EQ(table->text("IDS_0"), c.text);
    }
}

TEST_F(Languages, MessageBoxesTakeTheCaptionsOfTheActiveLanguage) {
    auto& dispatcher = ui::LanguageDispatcher::instance();
    dispatcher.setMessageCaptions(
        1, {"Confirmação",
            "Erro",
            "Informação",
            "Advertência",
            {{ui::mrYes, "&Sim"}, {ui::mrNo, "&Não"}, {ui::mrCancel, "Cancela"}}});
    dispatcher.setMessageCaptions(
        2, {"", "Error", "Informacíon", "", {{ui::mrYes, "&Si"}, {ui::mrNo, "&No"}}});
    dispatcher.setMessageCaptions(
        3, {"Confirm",
            "Error",
            "Information",
            "Warning",
            {{ui::mrYes, "&Yes"}, {ui::mrNo, "&No"}, {ui::mrCancel, "Cancel"}}});
    struct Case {
        int language;
        ui::MessageType type;
        QString title;
        QStringList captions;
    };
    const std::vector<ui::ModalResult> buttons{ui::mrYes, ui::mrNo, ui::mrCancel, ui::mrRetry};
    for (const Case& c :
         {Case{1,
               ui::MessageType::Confirmation,
               "Confirmação",
               {"&Sim", "&Não", "Cancela", "&Retry"}},
          Case{
              2, ui::MessageType::Confirmation, "Confirmação", {"&Si", "&No", "Cancela", "&Retry"}},
          Case{2, ui::MessageType::Information, "Informacíon", {"&Si", "&No", "Cancela", "&Retry"}},
          Case{3, ui::MessageType::Warning, "Warning", {"&Yes", "&No", "Cancel", "&Retry"}}}) {
        SCOPED_TRACE(c.language);
        dispatcher.setActiveLanguage(c.language);
        ui::Robot robot;
        robot.answerNextMessage(ui::mrNo);
        EXPECT_EQ(ui::showMessage("Deseja excluir registro?", c.type, buttons), ui::mrNo);
        ASSERT_EQ(robot.messages().size(), 1u);
        EXPECT_EQ(robot.messages()[0].title, c.title);
        EXPECT_EQ(robot.messages()[0].buttonCaptions, c.captions);
        EXPECT_EQ(robot.messages()[0].text, "Deseja excluir registro?");
    }
    ui::Robot robot;
    ui::showMessage("Deseja excluir o registro? ", ui::MessageType::Confirmation,
                    {ui::mrYes, ui::mrNo}, "Atenção");
    EXPECT_EQ(robot.messages()[0].title, "Atenção");
    EXPECT_THROW(robot.check(), std::runtime_error);  // it was not answered
}

}  // namespace
