// Fails the test, instead of letting it hang, when a window opens modally that nobody answers
// within the given time: the window is named and closed with "Cancel".
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "platform/ui/form.h"

class UnexpectedModalGuard {
  public:
    explicit UnexpectedModalGuard(int milliseconds) {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [] {
            if (auto* modal = qobject_cast<ui::TForm*>(QApplication::activeModalWidget())) {
                ADD_FAILURE() << "unexpected window " << modal->objectName().toStdString();
                modal->endModalRun(ui::mrCancel);
            }
        });
        timer_.start(milliseconds);
    }

  private:
    QTimer timer_;
};
