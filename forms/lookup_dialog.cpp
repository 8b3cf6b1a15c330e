// The shared parts of the lookup dialogs.
#include "forms/lookup_dialog.h"

#include "forms/ok_cancel_window.h"
#include "platform/base/scope_exit.h"
#include "platform/db/field.h"

LookupDialog::LookupDialog(QWidget* parent, const QString& name) : ui::TForm(parent, name) {
    setCaption("Pesquisa ");
    Query.DatabaseName = "Data_Base";
    QVBoxLayout* column =
        layOutOkCancelWindow(this, {Panel_ToolBar, ToolBar1, B_OK, B_Cancela}, "B_OK", "B_Cancela");
    B_Tabela = new ui::TSpeedButton(ToolBar1, "B_Tabela", "&Tabela");
    B_Tabela->hide();
    ToolBar1->addButton(B_Tabela);

    searchArea_ = new QVBoxLayout;
    searchArea_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(searchArea_);

    DBGrid1 = new ui::TDBGrid(this, "DBGrid1");
    DBGrid1->setReadOnly(true);
    DBGrid1->SetDataSource(&DataSource1);
    column->addWidget(DBGrid1, 1);

    PopupMenu1 = new ui::TPopupMenu(this, "PopupMenu1");
    Pesquisar1 = PopupMenu1->addItem("Pesquisar1", "&Pesquisar", QKeySequence(Qt::Key_F3));
    PopupMenu1->addSeparatorItem("N1");
    OK1 = PopupMenu1->addItem("OK1", "OK", QKeySequence(Qt::Key_Return));
    Cancela1 = PopupMenu1->addItem("Cancela1", "Cancela", QKeySequence(Qt::Key_Escape));
    ui::attachPopupMenu(DBGrid1, PopupMenu1);

    B_OK->OnClick = [this](QObject* s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](QObject* s) { B_CancelaClick(s); };
    DBGrid1->OnDblClick = [this](QObject* s) { DBGrid1DblClick(s); };
    OK1->OnClick = [this](QObject*) { B_OK->Click(); };
    Cancela1->OnClick = [this](QObject*) { B_Cancela->Click(); };
}

LookupDialog::~LookupDialog() {
    delete DBGrid1;  // before the data source it shows
}

void LookupDialog::B_OKClick(QObject*) {
    setModalResult(ui::mrOk);
}

void LookupDialog::B_CancelaClick(QObject*) {
    setModalResult(ui::mrCancel);
}

void LookupDialog::DBGrid1DblClick(QObject*) {
    B_OK->Click();
}

ora::Value LookupDialog::runModal(std::vector<ora::Value>* pickedRow) {
    const ScopeExit close([this] { Query.Close(); });
    ora::Value result;
    if (ShowModal() == ui::mrOk && Query.Active() && !Query.IsEmpty()) {
        result = Query.Fields(ResultField - 1).Value();
        if (pickedRow) {
            pickedRow->clear();
            for (int column = 0; column < Query.FieldCount(); ++column) {
                pickedRow->push_back(Query.Fields(column).Value());
            }
        }
    }
    return result;
}
