// The detail dialog's editing cycle.
#include "forms/c_detail_grid5.h"

#include <QVBoxLayout>

#include "forms/cached_transaction.h"
#include "forms/enter_key.h"
#include "forms/sql_lines.h"
#include "forms/sql_markers.h"
#include "forms/user_rights.h"
#include "forms/white_tool_bar.h"
#include "platform/base/scope_exit.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/hourglass_cursor.h"
#include "platform/ui/message_box.h"
#include "session/u_zelna.h"

namespace {

bool editing(const db::TDataSet& table) {
    return table.State() == db::dsEdit || table.State() == db::dsInsert;
}

// The component's class as the window resources name it; descendants keep their own names.
QString className(const QObject* component) {
    QString name = QString::fromLatin1(component->metaObject()->className());
    return name.startsWith("ui::") ? name.mid(4) : name;
}

}  // namespace

TF_DetailGrid5::TF_DetailGrid5(QWidget* parent, const QString& name) : ui::TForm(parent, name) {
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    keyPreview = true;
    QVBoxLayout* column = addWindowColumn(this);
    const WhiteToolBar bar = addWhiteToolBar(this, column);
    Panel_ToolBar = bar.panel;
    ToolBar1 = bar.toolBar;
    B_Novo = new ui::TSpeedButton(ToolBar1, "B_Novo", "&Novo", "Gravar e inserir um registro");
    B_Grava = new ui::TSpeedButton(ToolBar1, "B_Grava", "&Grava", "Gravar e fechar a tela");
    B_Sair = new ui::TSpeedButton(ToolBar1, "B_Sair", "&Sair", "Fechar a janela");
    for (ui::TSpeedButton* b : {B_Novo, B_Grava, B_Sair})
        ToolBar1->addButton(b);

    PopupMenu1 = new ui::TPopupMenu(this, "PopupMenu1");
    Novo1 = PopupMenu1->addItem("Novo1", "&Novo", QKeySequence(Qt::Key_Insert));
    Grava1 = PopupMenu1->addItem("Grava1", "&Grava", QKeySequence(Qt::CTRL | Qt::Key_S));
    PopupMenu1->addSeparatorItem("N1");
    Sair1 = PopupMenu1->addItem("Sair1", "&Sair", QKeySequence(Qt::Key_Escape));
    setPopupMenu(PopupMenu1);
    PopupMenu2 = new ui::TPopupMenu(this, "PopupMenu2");
    Adiciona1 = PopupMenu2->addItem("Adiciona1", "&Adiciona", QKeySequence(Qt::Key_Insert));
    Modifica1 = PopupMenu2->addItem("Modifica1", "&Modifica", QKeySequence(Qt::Key_Return));
    Exclui1 = PopupMenu2->addItem("Exclui1", "&Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete));

    client_ = new QWidget(this);
    client_->setObjectName("clientArea");
    column->addWidget(client_, 1);

    siLang_F_DetailGrid5 = new ui::TranslationTable(this, "siLang_F_DetailGrid5");
    siLang_F_DetailGrid5->setCaption({"B_Novo", "Novo1"}, {"&Novo", "&Nuevo", "&New"});
    siLang_F_DetailGrid5->setCaption({"B_Grava", "Grava1"}, {"&Grava", "", ""});
    siLang_F_DetailGrid5->setCaption({"B_Sair", "Sair1"}, {"&Sair", "&Salir", "E&xit"});
    siLang_F_DetailGrid5->setCaption({"Adiciona1"}, {"&Adiciona", "&Añade", "&Adds"});
    siLang_F_DetailGrid5->setCaption({"Modifica1"}, {"&Modifica", "", ""});
    siLang_F_DetailGrid5->setCaption({"Exclui1"}, {"&Exclui", "&Borra", "&Delete"});
    siLang_F_DetailGrid5->setText("IDS_0", {"Deseja excluir registro?", "Desea borrar el registro?",
                                            "Do you delete record?"});
    siLang_F_DetailGrid5->setText("IDS_1", {"Dados alterados. Deseja gravar o registro?",
                                            "Desea gravar el registro?", "Do you save record?"});
    siLang_F_DetailGrid5->apply();

    B_Novo->OnClick = [this](QObject* s) { B_NovoClick(s); };
    B_Grava->OnClick = [this](QObject* s) { B_GravaClick(s); };
    B_Sair->OnClick = [this](QObject* s) { B_SairClick(s); };
    Novo1->OnClick = [this](QObject* s) { Novo1Click(s); };
    Grava1->OnClick = [this](QObject* s) { Grava1Click(s); };
    Sair1->OnClick = [this](QObject* s) { Sair1Click(s); };
    OnShow = [this](QObject* s) { FormShow(s); };
    OnActivate = [this](QObject* s) { FormActivate(s); };
    OnClose = [this](QObject* s, ui::CloseAction& action) { FormClose(s, action); };
    OnKeyPress = [this](QObject* s, int& key) { FormKeyPress(s, key); };
    FormCreate(this);
}

void TF_DetailGrid5::FormCreate(QObject*) {
    OnCommit = [](bool) {};
    OnCancel = [] {};
    FirstTabField = activeControl();
}

void TF_DetailGrid5::FormShow(QObject*) {
    if (FirstTabField && canFocus(FirstTabField))
        setActiveControl(FirstTabField);
}

void TF_DetailGrid5::readRights() {
    const UserRights rights = readUserRights();
    NO_Insert = rights.noInsert;
    NO_Update = rights.noUpdate;
    NO_Delete = rights.noDelete;
}

void TF_DetailGrid5::restoreSavedObjects() {
    if (SavedObjectsCount > 0) {
        OnShow = std::move(SavedObjects[0].OnShow);
        for (int i = 1; i < SavedObjectsCount; ++i) {
            TSavedObject& slot = SavedObjects[std::size_t(i)];
            if (!slot.SavedObject)
                continue;
            if (slot.SavedClass == "TSpeedButton")
                static_cast<QWidget*>(slot.SavedObject.data())->setEnabled(slot.Enabled);
            else if (slot.SavedClass == "TMenuItem")
                static_cast<QAction*>(slot.SavedObject.data())->setEnabled(slot.Enabled);
            else if (slot.SavedClass == "TDBGrid")
                static_cast<ui::TDBGrid*>(slot.SavedObject.data())->setReadOnly(slot.ReadOnly);
        }
    }
    SavedObjects = {};
    SavedObjectsCount = 0;
    SaveObjectsNow = false;
}

void TF_DetailGrid5::cancelPendingRow() {
    if (MainTable && MainTable->Active() && editing(*MainTable))
        MainTable->Cancel();
}

void TF_DetailGrid5::showOnRow() {
    const ScopeExit cancel([this] { cancelPendingRow(); });
    ShowModal();
}

void TF_DetailGrid5::NovoRegistro(db::TQuery& MTable) {
    MainTable = &MTable;
    readRights();
    restoreSavedObjects();
    Novo();
    showOnRow();
}

void TF_DetailGrid5::AlteraRegistro(db::TQuery& MTable) {
    MainTable = &MTable;
    readRights();
    restoreSavedObjects();
    SaveObjectsNow = NO_Update;
    Altera();
    showOnRow();
}

void TF_DetailGrid5::ConsultaRegistro(db::TQuery& MTable) {
    MainTable = &MTable;
    struct Remembered {
        QPointer<QObject> item;
        bool enabled;
    };
    std::vector<Remembered> states{{B_Grava, B_Grava->isEnabled()},
                                   {B_Novo, B_Novo->isEnabled()},
                                   {Grava1, Grava1->isEnabled()},
                                   {Novo1, Novo1->isEnabled()}};
    auto setEnabled = [](QObject* item, bool enabled) {
        if (auto* widget = qobject_cast<QWidget*>(item))
            widget->setEnabled(enabled);
        if (auto* action = qobject_cast<QAction*>(item))
            action->setEnabled(enabled);
    };
    for (const Remembered& state : states)
        setEnabled(state.item, false);
    struct GiveBack {
        std::vector<Remembered>& states;
        decltype(setEnabled)& set;
        ~GiveBack() {
            for (const Remembered& state : states)
                if (state.item)
                    set(state.item, state.enabled);
        }
    } giveBack{states, setEnabled};
    ShowModal();
}

void TF_DetailGrid5::FormActivate(QObject*) {
    if (!SaveObjectsNow)
        return;
    SavedObjects[0].OnShow = std::move(OnShow);
    OnShow = nullptr;
    SavedObjectsCount = 1;
    for (const QPointer<QObject>& component : components()) {
        if (!component || SavedObjectsCount == kSavedSlots)
            continue;
        const QString kind = className(component);
        TSavedObject& slot = SavedObjects[std::size_t(SavedObjectsCount)];
        if ((kind == "TSpeedButton" && component != B_Sair) ||
            (kind == "TMenuItem" && component != Sair1)) {
            const bool enabled = kind == "TSpeedButton"
                                     ? static_cast<QWidget*>(component.data())->isEnabled()
                                     : static_cast<QAction*>(component.data())->isEnabled();
            slot = {component, kind, enabled, false, {}, {}, {}, {}};
            if (kind == "TSpeedButton")
                static_cast<QWidget*>(component.data())->setEnabled(false);
            else
                static_cast<QAction*>(component.data())->setEnabled(false);
            ++SavedObjectsCount;
        } else if (kind == "TDBGrid") {
            auto* grid = static_cast<ui::TDBGrid*>(component.data());
            slot = {component, kind, false, grid->readOnly(), {}, {}, {}, {}};
            grid->setReadOnly(true);
            ++SavedObjectsCount;
        }
    }
    SaveObjectsNow = false;
}

void TF_DetailGrid5::Novo() {
    MainTable->Insert();
}

void TF_DetailGrid5::Altera() {
    MainTable->Edit();
}

void TF_DetailGrid5::Grava() {
    applyInTransaction(
        *MainTable,
        [this] {
            if (editing(*MainTable))
                MainTable->Post();
            MainTable->ApplyUpdates();
            OnCommit(false);
        },
        [this] { Altera(); });
}

void TF_DetailGrid5::ExcluiRegistro(db::TQuery& MTable, bool Pergunta, int Retorno) {
    if (Pergunta)
        Retorno = ui::showMessage(siLang_F_DetailGrid5->text("IDS_0"),
                                  ui::MessageType::Confirmation, {ui::mrYes, ui::mrNo});
    if (Retorno != ui::mrYes)
        return;
    MainTable = &MTable;
    applyInTransaction(
        *MainTable,
        [this] {
            MainTable->Delete();
            MainTable->ApplyUpdates();
            OnCommit(true);
        },
        [this] { Cancela(); });
}

void TF_DetailGrid5::Cancela() {
    MainTable->CancelUpdates();
}

void TF_DetailGrid5::ExecutaOnExit() {
    QPointer<QWidget> noted = activeControl();
    auto* edit = dynamic_cast<ui::TDBEdit*>(noted.data());
    std::function<void(QObject*)> aside;
    if (edit)
        aside = std::exchange(edit->OnExit, nullptr);
    const ScopeExit restore([&] {
        if (edit && noted)
            edit->OnExit = aside;
        if (noted && canFocus(noted))
            setActiveControl(noted);
    });
    setActiveControl(nullptr);
    if (aside)
        aside(edit);
}

void TF_DetailGrid5::CliqueTitulo(ui::TColumn& column) {
    auto* query = column.Grid ? dynamic_cast<db::TQuery*>(column.Grid->DataSet()) : nullptr;
    if (!query)
        return;
    ui::HourglassCursor busy;
    setSqlLines(query->SQL, orderForDetailDialog(sqlLines(query->SQL), column.FieldName));
    query->Open();
}

void TF_DetailGrid5::FormClose(QObject*, ui::CloseAction& action) {
    if (!MainTable || NO_Update)
        return;
    if (MainTable->Active() && editing(*MainTable))
        ExecutaOnExit();
    if (!MainTable->CachedUpdates || !(MainTable->UpdatesPending() || RegistroAlterado(MainTable)))
        return;
    switch (ui::showMessage(siLang_F_DetailGrid5->text("IDS_1"), ui::MessageType::Confirmation,
                            {ui::mrYes, ui::mrNo, ui::mrCancel})) {
        case ui::mrYes:
            Grava();
            break;
        case ui::mrNo:
            Cancela();
            break;
        default:
            action = ui::CloseAction::None;
    }
}

void TF_DetailGrid5::FormKeyPress(QObject*, int& key) {
    moveOnEnter(*this, key, true);
}

void TF_DetailGrid5::B_NovoClick(QObject* sender) {
    ExecutaOnExit();
    Grava();
    Novo();
    if (OnShow)
        OnShow(sender);
}

void TF_DetailGrid5::B_GravaClick(QObject*) {
    ExecutaOnExit();
    Grava();
    Close();
}

void TF_DetailGrid5::B_SairClick(QObject*) {
    Close();
}
void TF_DetailGrid5::Novo1Click(QObject*) {
    B_Novo->Click();
}
void TF_DetailGrid5::Grava1Click(QObject*) {
    B_Grava->Click();
}
void TF_DetailGrid5::Sair1Click(QObject*) {
    B_Sair->Click();
}
