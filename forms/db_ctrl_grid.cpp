// The data-aware control grid.
#include "forms/db_ctrl_grid.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "platform/db/dataset.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"

TDBCtrlGrid::TDBCtrlGrid(QWidget* parent, const QString& name, int rowCount) : QFrame(parent) {
    setObjectName(name);
    setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    for (int i = 0; i < rowCount; ++i) {
        auto* frame = new QFrame(this);
        frame->setFrameShape(QFrame::Panel);
        auto* row = new QHBoxLayout(frame);
        row->setContentsMargins(2, 2, 2, 2);
        row->addStretch();
        frame->installEventFilter(this);
        column->addWidget(frame);
        rows_.push_back({frame, {}});
    }
    ui::registerComponent(this);
}

TDBCtrlGrid::~TDBCtrlGrid() = default;

void TDBCtrlGrid::addControl(QWidget* control, const QString& fieldName, int width) {
    control->setFixedWidth(width);
    places_.push_back({control, fieldName});
    for (Row& row : rows_) {
        auto* label = new QLabel(row.frame);
        label->setFixedWidth(width);
        label->installEventFilter(this);
        auto* layout = static_cast<QHBoxLayout*>(row.frame->layout());
        layout->insertWidget(layout->count() - 1, label);
        row.labels.push_back(label);
    }
    refresh();
}

QStringList TDBCtrlGrid::rowTexts(int row) const {
    QStringList texts;
    if (row != currentRow_) {
        for (const QLabel* label : rows_.at(static_cast<std::size_t>(row)).labels) {
            texts << label->text();
        }
    }
    return texts;
}

namespace {

// The records the panels stand for: a record being inserted counts.
int shownRecords(const db::TDataSet& data) {
    return data.RecordCount() + (data.State() == db::dsInsert ? 1 : 0);
}

}  // namespace

void TDBCtrlGrid::refresh() {
    db::TDataSet* data = DataSet();
    const bool open = data && data->Active();
    const int count = open ? shownRecords(*data) : 0;
    const int current = open ? data->RecNo() - 1 : -1;
    const int shown = static_cast<int>(rows_.size());
    if (current >= 0 && current < top_) {
        top_ = current;
    } else if (current >= top_ + shown) {
        top_ = current - shown + 1;
    }
    top_ = std::max(0, std::min(top_, std::max(0, count - shown)));
    currentRow_ = current >= 0 ? current - top_ : (open ? 0 : -1);

    for (int i = 0; i < shown; ++i) {
        Row& row = rows_[static_cast<std::size_t>(i)];
        auto* layout = static_cast<QHBoxLayout*>(row.frame->layout());
        const int recNo = top_ + i + 1;
        for (std::size_t place = 0; place < places_.size(); ++place) {
            QLabel* label = row.labels[place];
            if (i == currentRow_) {
                label->hide();
                if (places_[place].control->parentWidget() != row.frame) {
                    layout->insertWidget(layout->indexOf(label), places_[place].control);
                }
                places_[place].control->show();
                continue;
            }
            label->show();
            QString text;
            if (recNo <= count) {
                if (db::TField* field = data->FindField(places_[place].fieldName.toStdString())) {
                    text = QString::fromStdString(field->DisplayTextAt(recNo)).trimmed();
                }
            }
            label->setText(text);
        }
    }
    if (currentRow_ < 0) {
        for (const Place& place : places_) {
            place.control->hide();
        }
    }
}

bool TDBCtrlGrid::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress) {
        return QFrame::eventFilter(watched, event);
    }
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        const Row& row = rows_[static_cast<std::size_t>(i)];
        const bool onRow = watched == row.frame || std::find(row.labels.begin(), row.labels.end(),
                                                             watched) != row.labels.end();
        db::TDataSet* data = DataSet();
        if (onRow && data && data->Active() && top_ + i < shownRecords(*data)) {
            ui::guarded(this, [&] { data->SetRecNo(top_ + i + 1); });
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}
