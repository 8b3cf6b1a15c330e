// The test robot.
#include "platform/ui/robot.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>

#include "platform/ui/form.h"

namespace ui {
namespace {

std::runtime_error failure(const QString& text) {
    return std::runtime_error(text.toStdString());
}

void sendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(target, &release);
}

}  // namespace

Robot::Robot() {
    setMessageResponder([this](const ShownMessage& message) { return respond(message); });
}

Robot::~Robot() {
    setMessageResponder({});
}

QObject* Robot::findObject(const QObject* window, const QString& name) const {
    if (auto* form = qobject_cast<const TForm*>(window))
        return form->findComponent(name);
    return window->findChild<QObject*>(name);
}

void Robot::click(const QObject* window, const QString& name) {
    QObject* target = findObject(window, name);
    if (auto* button = qobject_cast<QAbstractButton*>(target)) {
        if (button->isHidden())
            throw failure(name + " is hidden");
        if (!button->isEnabled())
            throw failure(name + " is disabled");
        button->click();
    } else if (auto* action = qobject_cast<QAction*>(target)) {
        if (!action->isVisible())
            throw failure(name + " is hidden");
        if (!action->isEnabled())
            throw failure(name + " is disabled");
        action->trigger();
    } else {
        throw failure("no button or menu item " + name);
    }
}

void Robot::focus(TForm* window, const QString& name) {
    auto* control = find<QWidget>(window, name);
    if (!window->canFocus(control))
        throw failure(name + " cannot take the focus");
    window->setActiveControl(control);
}

void Robot::type(TForm* window, const QString& name, const QString& text) {
    focus(window, name);
    QWidget* target = window->activeControl();
    if (auto* edit = qobject_cast<QLineEdit*>(target))
        edit->selectAll();
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(target))
        memo->selectAll();
    for (QChar c : text) {
        const int key = c == QChar(10) ? int(Qt::Key_Return) : int(c.toUpper().unicode());
        sendKey(target, key, Qt::NoModifier, c == '\n' ? QString("\r") : QString(c));
    }
}

void Robot::pressKey(TForm* window, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QString typed = text;
    if (typed.isEmpty() && (key == Qt::Key_Return || key == Qt::Key_Enter))
        typed = "\r";
    sendKey(target, key, modifiers, typed);
}

void Robot::choose(const QObject* window, const QString& name, const QString& item) {
    if (auto* group = qobject_cast<QGroupBox*>(findObject(window, name))) {
        for (auto* option : group->findChildren<QRadioButton*>())
            if (option->text() == item)
                return click(group, option->objectName());
        throw failure(name + " has no item " + item);
    }
    auto* combo = find<QComboBox>(window, name);
    if (!combo->isEnabled())
        throw failure(name + " is disabled");
    const int index = combo->findText(item);
    if (index < 0)
        throw failure(name + " has no item " + item);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

namespace {

QTableView* usableGrid(const Robot& robot, const QObject* window, const QString& name, int row,
                       int column, QModelIndex& cell) {
    auto* grid = robot.find<QTableView>(window, name);
    if (!grid->isEnabled() || grid->isHidden())
        throw failure(name + " cannot be used");
    cell = grid->model()->index(row, column);
    if (!cell.isValid())
        throw failure(name + " has no such cell");
    return grid;
}

}  // namespace

void Robot::chooseInGrid(const QObject* window, const QString& name, int row, int column) {
    QModelIndex cell;
    usableGrid(*this, window, name, row, column, cell)->setCurrentIndex(cell);
}

void Robot::doubleClickGrid(const QObject* window, const QString& name, int row, int column) {
    QModelIndex cell;
    QTableView* grid = usableGrid(*this, window, name, row, column, cell);
    grid->setCurrentIndex(cell);
    emit grid->doubleClicked(cell);
}

void Robot::clickTitle(const QObject* window, const QString& name, int column) {
    auto* grid = find<QTableView>(window, name);
    if (!grid->isEnabled() || grid->isHidden())
        throw failure(name + " cannot be used");
    if (column < 0 || column >= grid->model()->columnCount())
        throw failure(name + " has no such column");
    emit grid->horizontalHeader()->sectionClicked(column);
}

void Robot::editGridCell(TForm* window, const QString& name, int row, int column,
                         const QString& text) {
    QModelIndex cell;
    QTableView* grid = usableGrid(*this, window, name, row, column, cell);
    if (window->activeControl() != grid)
        focus(window, name);
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    QWidget* editor = grid->indexWidget(cell);
    if (!editor)
        throw failure(name + " cannot edit that cell");
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        const int index = list->findText(text);
        if (index < 0)
            throw failure(name + " offers no " + text);
        list->setCurrentIndex(index);
    } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        edit->setText(text);
    }
    QAbstractItemDelegate* delegate = grid->itemDelegateForIndex(cell);
    emit delegate->commitData(editor);
    emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void Robot::answerNextMessage(ModalResult answer) {
    answers_.push_back(answer);
}

ModalResult Robot::respond(const ShownMessage& message) {
    messages_.push_back(message);
    if (!answers_.empty()) {
        ModalResult answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    if (message.buttons.size() == 1 && message.buttons.front() == mrOk)
        return mrOk;
    failures_.push_back(std::make_exception_ptr(failure("unanswered message: " + message.text)));
    return mrCancel;
}

void Robot::duringNextModal(std::function<void(TForm& window)> actions) {
    TForm::queueModalAction([this, actions = std::move(actions)](TForm& window) {
        try {
            actions(window);
        } catch (...) {
            failures_.push_back(std::current_exception());
        }
        if (window.inModalRun() && window.isVisible()) {
            failures_.push_back(std::make_exception_ptr(
                failure(window.objectName() + " was left open by the robot's actions")));
            window.endModalRun(mrCancel);
        }
    });
}

void Robot::check() {
    if (failures_.empty())
        return;
    std::exception_ptr first = failures_.front();
    failures_.clear();
    std::rethrow_exception(first);
}

}  // namespace ui
