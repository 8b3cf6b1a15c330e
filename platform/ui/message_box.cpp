// Message boxes: resolves captions through the language dispatcher and shows the box, or hands it
// to the scripted responder.
#include "platform/ui/message_box.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <map>

#include "platform/ui/language.h"

namespace ui {
namespace {

MessageResponder& responder() {
    static MessageResponder current;
    return current;
}

QString titleFor(MessageType type, const MessageCaptions& captions) {
    switch (type) {
        case MessageType::Warning:
            return captions.warning;
        case MessageType::Error:
            return captions.error;
        case MessageType::Information:
            return captions.information;
        case MessageType::Confirmation:
            return captions.confirmation;
        case MessageType::Custom:
            break;
    }
    return {};
}

QMessageBox::Icon iconFor(MessageType type) {
    switch (type) {
        case MessageType::Warning:
            return QMessageBox::Warning;
        case MessageType::Error:
            return QMessageBox::Critical;
        case MessageType::Information:
            return QMessageBox::Information;
        case MessageType::Confirmation:
            return QMessageBox::Question;
        case MessageType::Custom:
            break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::ButtonRole roleFor(ModalResult button) {
    switch (button) {
        case mrOk:
        case mrYes:
        case mrYesToAll:
        case mrAll:
            return QMessageBox::YesRole;
        case mrNo:
        case mrNoToAll:
            return QMessageBox::NoRole;
        case mrCancel:
        case mrAbort:
            return QMessageBox::RejectRole;
        case mrHelp:
            return QMessageBox::HelpRole;
        default:
            return QMessageBox::ActionRole;
    }
}

ModalResult showRealBox(const ShownMessage& message) {
    QMessageBox box(iconFor(message.type), message.title, message.text);
    box.setObjectName("MessageBox");
    std::map<QAbstractButton*, ModalResult> results;
    for (std::size_t i = 0; i < message.buttons.size(); ++i)
        results[static_cast<QAbstractButton*>(box.addButton(
            message.buttonCaptions[int(i)], roleFor(message.buttons[i])))] = message.buttons[i];
    box.exec();
    auto found = results.find(box.clickedButton());
    return found == results.end() ? mrCancel : found->second;
}

}  // namespace

void setMessageResponder(MessageResponder newResponder) {
    responder() = std::move(newResponder);
}

ModalResult showMessage(const QString& text, MessageType type, std::vector<ModalResult> buttons,
                        const QString& title) {
    const MessageCaptions captions = LanguageDispatcher::instance().messageCaptions();
    ShownMessage message;
    message.type = type;
    message.title = title.isEmpty() ? titleFor(type, captions) : title;
    message.text = text;
    message.buttons = std::move(buttons);
    for (ModalResult button : message.buttons)
        message.buttonCaptions << captions.button(button);
    return responder() ? responder()(message) : showRealBox(message);
}

}  // namespace ui
