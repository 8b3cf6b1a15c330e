// Enter handling of the base windows.
#include "forms/enter_key.h"

#include <QAbstractItemView>
#include <QPlainTextEdit>

void moveOnEnter(ui::TForm& form, int& key, bool memosTakeEnter) {
    if (key != '\r')
        return;
    QWidget* active = form.activeControl();
    if (active && active->inherits("ui::TDBGrid")) {
        const int columns = static_cast<QAbstractItemView*>(active)->model()->columnCount();
        if (columns > 0)
            active->setProperty("selectedIndex",
                                (active->property("selectedIndex").toInt() + 1) % columns);
        return;
    }
    if (memosTakeEnter && qobject_cast<QPlainTextEdit*>(active))
        return;
    key = 0;
    form.selectNextControl();
}
