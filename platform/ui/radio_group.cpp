// Radio groups.
#include "platform/ui/radio_group.h"

#include <QGridLayout>
#include <QRadioButton>
#include <algorithm>

#include "platform/ui/application.h"
#include "platform/ui/form.h"

namespace ui {

TRadioGroup::TRadioGroup(QWidget* parent, const QString& name, const QString& caption, int columns,
                         const QStringList& items)
    : QGroupBox(caption, parent), buttons_(new QButtonGroup(this)), items_(items) {
    setObjectName(name);
    auto* grid = new QGridLayout(this);
    const int perRow = std::max(columns, 1);
    for (int i = 0; i < items.size(); ++i) {
        auto* item = new QRadioButton(items[i], this);
        item->setObjectName(name + "_" + QString::number(i));
        buttons_->addButton(item, i);
        grid->addWidget(item, i / perRow, i % perRow);
    }
    connect(buttons_, &QButtonGroup::idClicked, this, [this] {
        if (OnClick)
            guarded(this, [this] { OnClick(this); });
    });
    registerComponent(this);
}

int TRadioGroup::itemIndex() const {
    return buttons_->checkedId();
}

void TRadioGroup::setItemIndex(int index) {
    if (QAbstractButton* item = buttons_->button(index)) {
        item->setChecked(true);
        return;
    }
    buttons_->setExclusive(false);
    for (QAbstractButton* item : buttons_->buttons())
        item->setChecked(false);
    buttons_->setExclusive(true);
}

}  // namespace ui
