// Enter handling of the base windows.
#include "forms/enter_key.h"

#include <QPlainTextEdit>

void moveOnEnter(ui::TForm& form, int& key, bool memosTakeEnter) {
    if (key != '\r')
        return;
    QWidget* active = form.activeControl();
    if (memosTakeEnter && qobject_cast<QPlainTextEdit*>(active))
        return;
    key = 0;
    form.selectNextControl();
}
