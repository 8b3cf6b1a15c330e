// The wrapping lookup dialog that orders, hides ROWID and picks a single found row by itself.
#include "forms/c_pesquisa_global5.h"

#include "forms/lookup_statement.h"
#include "platform/db/field.h"

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

namespace {
const QString kRowId = QStringLiteral("ROWID");
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent, const QString& name)
    : WrappedLookupDialog(parent, name, lookupOperatorsLocalize()) {
    B_Localiza = new ui::TSpeedButton(ToolBar1, "B_Localiza", "&Localizar", "Localiza um registro");
    B_Localiza->setEnabled(false);
    ToolBar1->addButton(B_Localiza);
    searchButton = B_Localiza;
    PopupMenu3 = new ui::TPopupMenu(this, "PopupMenu3");
    Localizar1 = PopupMenu3->addItem("Localizar1", "Localizar", QKeySequence(Qt::Key_Return));
    ui::attachPopupMenu(Word_Search, PopupMenu3);

    OnShow = [this](QObject* s) { FormShow(s); };
    B_Localiza->OnClick = [this](QObject* s) { B_LocalizaClick(s); };
    Pesquisar1->OnClick = [this](QObject* s) { B_LocalizaClick(s); };
    Localizar1->OnClick = [this](QObject* s) { Localizar1Click(s); };
    Query.AfterOpen = [this](db::TDataSet& d) { QueryAfterOpen(d); };
    connect(Word_Search, &QLineEdit::textChanged, this,
            [this](const QString& text) { B_Localiza->setEnabled(!text.isEmpty()); });
}

ora::Value TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField,
                                    int DefaultOperator, pgStyle Style, const QString& OrderField) {
    this->ResultField = ResultField;
    prepare(SQL, DefaultField, DefaultOperator, Style, OrderField);
    if (Style == pgWordSearch) {
        const int rowId = ComboBox1->findText(kRowId);
        if (rowId >= 0) {
            ComboBox1->removeItem(rowId);
        }
    }
    Tag = Style == pgWordSearch ? 1 : 0;
    return runModal();
}

void TF_PesquisaGlobal5::QueryAfterOpen(db::TDataSet& dataSet) {
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        db::TField& field = dataSet.Fields(i);
        if (QString::fromStdString(field.FieldName).toUpper() == kRowId) {
            field.Visible = false;
        }
    }
}

void TF_PesquisaGlobal5::FormShow(QObject*) {
    if (Tag == 1) {
        setActiveControl(Word_Search);
        Word_Search->selectAll();
    } else {
        setActiveControl(DBGrid1);
    }
}

void TF_PesquisaGlobal5::B_LocalizaClick(QObject*) {
    search();
    if (Query.RecordCount() == 1) {
        B_OK->Click();
    } else if (Query.RecordCount() > 1) {
        Query.First();
    }
}

void TF_PesquisaGlobal5::Localizar1Click(QObject* sender) {
    B_LocalizaClick(sender);
    if (inModalRun() && modalResult() == ui::mrNone) {
        setActiveControl(DBGrid1);
    }
}
