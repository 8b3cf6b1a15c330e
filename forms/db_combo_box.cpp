// The data-aware drop-down list.
#include "forms/db_combo_box.h"

#include "platform/db/field.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"

TDBComboBox::TDBComboBox(QWidget* parent, const QString& name) : QComboBox(parent) {
    setObjectName(name);
    QComboBox::setEditable(false);
    connect(this, &QComboBox::activated, this,
            [this](int index) { ui::guarded(this, [&] { chooseItem(index); }); });
    ui::registerComponent(this);
}

void TDBComboBox::chooseItem(int index) {
    {
        const QSignalBlocker quiet(this);
        setCurrentIndex(index);
    }
    if (userChanged()) {
        updateRecord();
    }
}

void TDBComboBox::showField() {
    const db::TField* field = Field();
    const QSignalBlocker quiet(this);
    setCurrentIndex(field ? findText(QString::fromStdString(field->AsString()).trimmed()) : -1);
}

void TDBComboBox::writeField(db::TField& field) {
    field.SetAsString(currentText().toStdString());
}
