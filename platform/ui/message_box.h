// Message boxes (error, warning, information, confirmation and titled boxes) with the captions of
// the active language, through a seam that tests and the robot script.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/ui/modal_result.h"

namespace ui {

enum class MessageType { Warning, Error, Information, Confirmation, Custom };

// What a box shows, resolved for the active language.
struct ShownMessage {
    MessageType type = MessageType::Custom;
    QString title;
    QString text;
    std::vector<ModalResult> buttons;
    QStringList buttonCaptions;  // in the order of buttons
};

using MessageResponder = std::function<ModalResult(const ShownMessage&)>;

// Replaces the real box; an empty responder puts the real one back.
void setMessageResponder(MessageResponder responder);

// Shows a box and returns the button chosen. The title is the type's caption of the active
// language unless one is given.
ModalResult showMessage(const QString& text, MessageType type, std::vector<ModalResult> buttons,
                        const QString& title = {});

}  // namespace ui
