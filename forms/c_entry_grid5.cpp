// The list window.
#include "forms/c_entry_grid5.h"

#include "forms/copy_criteria.h"
#include "forms/criteria_filter_dialog.h"
#include "forms/enter_key.h"
#include "forms/shown_form.h"
#include "forms/sql_lines.h"
#include "forms/sql_markers.h"
#include "forms/u_listagem5.h"
#include "forms/white_tool_bar.h"
#include "platform/ui/application.h"
#include "platform/ui/hourglass_cursor.h"

namespace {

void addTranslations(ui::TranslationTable& table) {
    table.setCaption({"B_Novo", "Novo1"}, {"&Novo", "&Nuevo", "&New"});
    table.setCaption({"B_Altera", "Altera1"}, {"&Altera", "&Edita", "&Edit"});
    table.setCaption({"B_Exclui", "Exclui1"}, {"&Exclui", "&Borra", "&Delete"});
    table.setCaption({"B_Localiza"}, {"&Localiza", "En&contra", "&Find"});
    table.setCaption({"B_Pesquisa_Principal"}, {"&Pesquisa", "", ""});
    table.setCaption({"B_Filtro", "Filtro1"}, {"&Filtro", "&Filtro", "&Filter"});
    table.setCaption({"B_Print", "Imprime1"}, {"&Imprime", "&Imprime", "&Print"});
    table.setCaption({"B_Sair", "Sair1"}, {"&Sair", "&Salir", "E&xit"});
    table.setText("IDS_0", {"Listagem ", "Listado", "Report"});
}

// The standard message-box captions of the module, per language.
void installMessageCaptions() {
    auto& dispatcher = ui::LanguageDispatcher::instance();
    dispatcher.setMessageCaptions(ui::Portuguese, {"Confirmação",
                                                   "Erro",
                                                   "Informação",
                                                   "Advertência",
                                                   {{ui::mrYes, "&Sim"},
                                                    {ui::mrNo, "&Não"},
                                                    {ui::mrOk, "OK"},
                                                    {ui::mrCancel, "Cancela"},
                                                    {ui::mrAbort, "&Aborta"}}});
    dispatcher.setMessageCaptions(
        ui::Spanish,
        {"",
         "Error",
         "Informacíon",
         "",
         {{ui::mrYes, "&Si"}, {ui::mrNo, "&No"}, {ui::mrOk, "OK"}, {ui::mrCancel, "Cancela"}}});
    dispatcher.setMessageCaptions(ui::English, {"Confirm",
                                                "Error",
                                                "Information",
                                                "Warning",
                                                {{ui::mrYes, "&Yes"},
                                                 {ui::mrNo, "&No"},
                                                 {ui::mrOk, "OK"},
                                                 {ui::mrCancel, "Cancel"},
                                                 {ui::mrAbort, "&Abort"}}});
}

}  // namespace

TF_EntryGrid5::TF_EntryGrid5(QWidget* parent, const QString& name) : ui::TForm(parent, name) {
    setCaption("EntryGrid5");
    QVBoxLayout* column = addWindowColumn(this);
    Template_Panel1 = new ui::TPanel(this, "Template_Panel1");
    auto* templateColumn = new QVBoxLayout(Template_Panel1);
    templateColumn->setContentsMargins(0, 0, 0, 0);
    const WhiteToolBar bar = addWhiteToolBar(Template_Panel1, templateColumn);
    column->addWidget(Template_Panel1);
    Panel_ToolBar = bar.panel;
    ToolBar1 = bar.toolBar;

    auto button = [this](const char* name, const char* caption, const char* hint) {
        auto* b = new ui::TSpeedButton(ToolBar1, name, caption, hint);
        ToolBar1->addButton(b);
        return b;
    };
    B_Novo = button("B_Novo", "&Novo", "Cria um novo registro");
    B_Altera = button("B_Altera", "&Altera", "Altera o registro corrente");
    B_Exclui = button("B_Exclui", "&Exclui", "Exclui o registro corrente");
    B_Localiza = button("B_Localiza", "&Localiza", "Localiza um registro");
    B_Pesquisa_Principal = button("B_Pesquisa_Principal", "&Pesquisa", "Localiza um registro");
    B_Pesquisa_Principal->setVisible(false);
    B_Filtro = button("B_Filtro", "&Filtro", "Filtra os dados");
    B_Print = button("B_Print", "&Imprime", "Imprime relatório de conferência");
    B_Sair = button("B_Sair", "&Sair", "Fechar a janela");

    PopupMenu1 = new ui::TPopupMenu(this, "PopupMenu1");
    Novo1 = PopupMenu1->addItem("Novo1", "&Novo", QKeySequence(Qt::Key_Insert));
    Altera1 = PopupMenu1->addItem("Altera1", "&Altera", QKeySequence(Qt::ALT | Qt::Key_Return));
    Exclui1 = PopupMenu1->addItem("Exclui1", "&Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete));
    PopupMenu1->addSeparatorItem("N1");
    Filtro1 = PopupMenu1->addItem("Filtro1", "&Filtro", QKeySequence(Qt::CTRL | Qt::Key_F));
    Imprime1 = PopupMenu1->addItem("Imprime1", "&Imprime", QKeySequence(Qt::CTRL | Qt::Key_P));
    PopupMenu1->addSeparatorItem("N2");
    Sair1 = PopupMenu1->addItem("Sair1", "&Sair", QKeySequence(Qt::ALT | Qt::Key_F4));
    setPopupMenu(PopupMenu1);

    client_ = new QWidget(this);
    client_->setObjectName("clientArea");
    column->addWidget(client_, 1);

    MainTable.DatabaseName = "Data_Base";
    MainTable.CachedUpdates = true;
    MainTable.SetUpdateObject(&UPD_MainTable);
    Q_Criterio_Filtro2.DatabaseName = "Data_base";
    Q_Criterio_Filtro2.CachedUpdates = true;
    Q_Criterio_Filtro2.SQL.SetText(
        "select rpad(' ', 2) CONECTOR, rpad(' ', 30) CAMPO, rpad(' ', 15) OPERADOR,\n"
        "       rpad(' ', 40) VALOR1, rpad(' ', 40) VALOR2\n"
        "from dual\n"
        "where 1 = 0");
    Upd_Criterio.ModifySQL.SetText("/* inserido para permitir alterar */");
    Upd_Criterio.InsertSQL.SetText("/* inserido para permitir inserir */");
    Upd_Criterio.DeleteSQL.SetText("/* inserido para permitir excluir */");
    Q_Criterio_Filtro2.SetUpdateObject(&Upd_Criterio);

    siLang_F_EntryGrid5 = new ui::TranslationTable(this, "siLang_F_EntryGrid5");
    addTranslations(*siLang_F_EntryGrid5);
    installMessageCaptions();
    siLang_F_EntryGrid5->apply();

    B_Altera->OnClick = [this](QObject* s) { B_AlteraClick(s); };
    B_Exclui->OnClick = [this](QObject* s) { B_ExcluiClick(s); };
    B_Localiza->OnClick = [this](QObject* s) { B_LocalizaClick(s); };
    B_Filtro->OnClick = [this](QObject* s) { B_FiltroClick(s); };
    B_Print->OnClick = [this](QObject* s) { B_PrintClick(s); };
    B_Sair->OnClick = [this](QObject* s) { B_SairClick(s); };
    Novo1->OnClick = [this](QObject* s) { Novo1Click(s); };
    Altera1->OnClick = [this](QObject* s) { Altera1Click(s); };
    Exclui1->OnClick = [this](QObject* s) { Exclui1Click(s); };
    Filtro1->OnClick = [this](QObject* s) { Filtro1Click(s); };
    Imprime1->OnClick = [this](QObject* s) { Imprime1Click(s); };
    Sair1->OnClick = [this](QObject* s) { Sair1Click(s); };
    MainTable.AfterOpen = [this](db::TDataSet& d) { MainTableAfterOpen(d); };
    MainTable.AfterPost = [this](db::TDataSet& d) { MainTableAfterPost(d); };
    MainTable.AfterDelete = [this](db::TDataSet& d) { MainTableAfterDelete(d); };
    OnShow = [this](QObject* s) { FormShow(s); };
    OnClose = [this](QObject* s, ui::CloseAction& action) { FormClose(s, action); };
    OnKeyPress = [this](QObject* s, int& key) { FormKeyPress(s, key); };
    FormCreate(this);
}

TF_EntryGrid5::~TF_EntryGrid5() {
    FormDestroy(this);
}

void TF_EntryGrid5::FormCreate(QObject*) {}

void TF_EntryGrid5::FormShow(QObject*) {
    setShownFormName(objectName());
    Q_Criterio_Filtro2.Open();
    ui::Application::instance().processMessages();
    rights_ = readUserRights();
    MainTable.Open();
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::FormClose(QObject*, ui::CloseAction&) {
    Q_Criterio_Filtro2.Close();
}

void TF_EntryGrid5::FormDestroy(QObject*) {
    MainTable.Close();
}

void TF_EntryGrid5::B_LocalizaClick(QObject*) {
    setActiveControl(nullptr);
}

void TF_EntryGrid5::B_AlteraClick(QObject*) {}

void TF_EntryGrid5::B_ExcluiClick(QObject*) {}

void TF_EntryGrid5::MainTableAfterOpen(db::TDataSet&) {
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::MainTableAfterPost(db::TDataSet&) {
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::MainTableAfterDelete(db::TDataSet&) {
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::Ativa_Desativa_Botoes() {
    B_Novo->setEnabled(!rights_.noInsert);
    const bool hasRow = MainTable.Active() && !MainTable.IsEmpty();
    if (!B_Altera->isHidden())
        B_Altera->setEnabled(hasRow);
    if (!B_Print->isHidden())
        B_Print->setEnabled(hasRow);
    if (!B_Exclui->isHidden())
        B_Exclui->setEnabled(hasRow && !rights_.noDelete);
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

void TF_EntryGrid5::B_FiltroClick(QObject*) {
    F_FiltroGlobal2 = newCriteriaFilterDialog(this);
    struct Release {
        std::unique_ptr<CriteriaFilterDialog>& dialog;
        ~Release() { dialog.reset(); }
    } release{F_FiltroGlobal2};
    CopiaCriterios(F_FiltroGlobal2->criteria(), Q_Criterio_Filtro2);
    F_FiltroGlobal2->Filtro(MainTable);
    if (F_FiltroGlobal2->ok())
        CopiaCriterios(Q_Criterio_Filtro2, F_FiltroGlobal2->criteria());
}

void TF_EntryGrid5::B_PrintClick(QObject*) {
    if (!Grid)
        return;
    const auto listing = std::make_unique<TF_Listagem5>();
    std::vector<TF_Listagem5::GridColumn> columns;
    for (int i = 0; i < Grid->columnCount(); ++i) {
        const ui::TColumn& column = Grid->column(i);
        columns.push_back({column.title(), column.Width, column.Field(), column.Visible});
    }
    listing->CriaRelatorio(TF_Listagem5::GridKind::DBGrid, Grid->DataSet(), columns);
    listing->QRLabel1->caption = siLang_F_EntryGrid5->text("IDS_0") + caption();
    listing->Preview();
}

void TF_EntryGrid5::B_SairClick(QObject*) {
    Close();
}

void TF_EntryGrid5::Novo1Click(QObject*) {
    B_Novo->Click();
}
void TF_EntryGrid5::Altera1Click(QObject*) {
    B_Altera->Click();
}
void TF_EntryGrid5::Exclui1Click(QObject*) {
    B_Exclui->Click();
}
void TF_EntryGrid5::Filtro1Click(QObject*) {
    B_Filtro->Click();
}
void TF_EntryGrid5::Imprime1Click(QObject*) {
    B_Print->Click();
}
void TF_EntryGrid5::Sair1Click(QObject*) {
    B_Sair->Click();
}

void TF_EntryGrid5::CliqueTitulo(ui::TColumn& column) {
    auto* query = column.Grid ? dynamic_cast<db::TQuery*>(column.Grid->DataSet()) : nullptr;
    if (!query)
        return;
    ui::HourglassCursor busy;
    setSqlLines(query->SQL, orderForListWindow(sqlLines(query->SQL), column.FieldName));
    query->Open();
}

void TF_EntryGrid5::FormKeyPress(QObject*, int& key) {
    moveOnEnter(*this, key, false);
}
