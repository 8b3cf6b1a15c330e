// The word-search lookup dialog.
#include "forms/c_pesquisa_global.h"

#include <QHBoxLayout>

#include "forms/lookup_statement.h"
#include "platform/db/params.h"
#include "platform/ui/hourglass_cursor.h"
#include "platform/ui/message_box.h"

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent, const QString& name)
    : LookupDialog(parent, name) {
    Panel1 = new ui::TPanel(this, "Panel1");
    auto* row = new QHBoxLayout(Panel1);
    Label1 = new ui::TLabel(Panel1, "Label1", "Modo de Pesquisa:");
    RadioButton1 = new QRadioButton("Conteúdo", Panel1);
    RadioButton1->setObjectName("RadioButton1");
    RadioButton1->setToolTip("Considera o conteúdo do campo para executar a pesquisa");
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton("Iniciado por", Panel1);
    RadioButton2->setObjectName("RadioButton2");
    RadioButton2->setToolTip("Considera o início do campo para executar a pesquisa");
    RadioButton3 = new QRadioButton("Finalizado por", Panel1);
    RadioButton3->setObjectName("RadioButton3");
    RadioButton3->setToolTip("Considera o final do campo para executar a pesquisa");
    Word_Search = new ui::TEdit(Panel1, "Word_Search");
    B_Pesquisa = new ui::TSpeedButton(Panel1, "B_Pesquisa", "&Pesquisar");
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, RadioButton1, RadioButton2,
                                                      RadioButton3, Word_Search, B_Pesquisa}) {
        row->addWidget(w);
    }
    searchArea()->addWidget(Panel1);
    PopupMenu2 = new ui::TPopupMenu(this, "PopupMenu2");
    Pesquisar2 = PopupMenu2->addItem("Pesquisar2", "&Localizar", QKeySequence(Qt::Key_Return));
    ui::attachPopupMenu(Panel1, PopupMenu2);

    OnShow = [this](QObject* s) { FormShow(s); };
    B_Pesquisa->OnClick = [this](QObject* s) { B_PesquisaClick(s); };
    Pesquisar1->OnClick = [this](QObject* s) { B_PesquisaClick(s); };
    Pesquisar2->OnClick = [this](QObject* s) { Pesquisar2Click(s); };
    DBGrid1->OnTitleClick = [this](ui::TColumn& column) { OrdenaGridPorColuna(column); };
}

void TF_PesquisaGlobal::bindWordSearch() {
    const QString word = asciiCase(Word_Search->text(), true).trimmed();
    QString pattern = u'%' + word + u'%';
    if (RadioButton2->isChecked()) {
        pattern = word + u'%';
    } else if (RadioButton3->isChecked()) {
        pattern = u'%' + word;
    }
    Query.ParamByName("WordSearch").SetAsString(pattern.toStdString());
}

void TF_PesquisaGlobal::FormShow(QObject*) {
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    if (WordSearch) {
        setActiveControl(Word_Search);
        bindWordSearch();
    }
    Query.Close();
    Query.Open();
}

void TF_PesquisaGlobal::B_PesquisaClick(QObject*) {
    bindWordSearch();
    Query.Close();
    Query.Open();
}

void TF_PesquisaGlobal::Pesquisar2Click(QObject* sender) {
    B_PesquisaClick(sender);
    setActiveControl(DBGrid1);
}

ora::Value TF_PesquisaGlobal::Open() {
    std::vector<ora::Value> row;
    ora::Value result = runModal(&row);
    if (!row.empty()) {
        Results = std::move(row);
    }
    return result;
}

ora::Value TF_PesquisaGlobal::GetResults(int index) const {
    if (index < 1 || index > static_cast<int>(Results.size())) {
        return {};
    }
    return Results[static_cast<std::size_t>(index - 1)];
}

void TF_PesquisaGlobal::OrdenaGridPorColuna(ui::TColumn& column) {
    const ui::HourglassCursor hourglass;
    const db::TStrings oldSql = Query.SQL;
    std::vector<ora::Value> values;
    values.reserve(static_cast<std::size_t>(Query.Params().Count()));
    for (int i = 0; i < Query.Params().Count(); ++i) {
        values.push_back(Query.Params()[i].Value());
    }
    const auto restoreParams = [&] {
        for (int i = 0; i < Query.Params().Count() && i < static_cast<int>(values.size()); ++i) {
            Query.Params()[i].SetValue(values[static_cast<std::size_t>(i)]);
        }
    };
    Query.SQL.SetText(
        toggleLookupOrder(QString::fromStdString(oldSql.Text()), column.FieldName).toStdString());
    restoreParams();
    try {
        Query.Close();
        Query.Open();
    } catch (const std::exception&) {
        ui::showMessage("Erro no filtro!", ui::MessageType::Error, {ui::mrOk});
        Query.SQL.Assign(oldSql);
        restoreParams();
        Query.Open();
    }
}
