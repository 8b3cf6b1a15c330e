// The shared parts of the wrapping lookup dialogs.
#include "forms/wrapped_lookup_dialog.h"

#include <QHBoxLayout>

#include "forms/lookup_statement.h"
#include "forms/sql_lines.h"
#include "forms/sql_markers.h"
#include "platform/ui/hourglass_cursor.h"

WrappedLookupDialog::WrappedLookupDialog(QWidget* parent, const QString& name,
                                         const QStringList& operators)
    : LookupDialog(parent, name) {
    Panel1 = new ui::TPanel(this, "Panel1");
    auto* row = new QHBoxLayout(Panel1);
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName("ComboBox2");
    ComboBox2->addItems(operators);
    Word_Search = new ui::TEdit(Panel1, "Word_Search");
    RadioMinuscula = new QRadioButton("Mi&núsculas", Panel1);
    RadioMinuscula->setObjectName("RadioMinuscula");
    RadioMaiuscula = new QRadioButton("&Maiúsculas", Panel1);
    RadioMaiuscula->setObjectName("RadioMaiuscula");
    // Upper case is checked from the start, so a search made before touching the radios compares
    // in upper case.
    RadioMaiuscula->setChecked(true);
    RadioIdentico = new QRadioButton("&Idêntico", Panel1);
    RadioIdentico->setObjectName("RadioIdentico");
    for (QWidget* w : std::initializer_list<QWidget*>{
             ComboBox1, ComboBox2, Word_Search, RadioMinuscula, RadioMaiuscula, RadioIdentico}) {
        row->addWidget(w);
    }
    // The search panel is placed in the area LookupDialog gives for it. prepare later shows or
    // hides it by style.
    searchArea()->addWidget(Panel1);
    PopupMenu2 = new ui::TPopupMenu(this, "PopupMenu2");
    // Clicking a column title re-sorts the current statement by that column.
    DBGrid1->OnTitleClick = [this](ui::TColumn& column) { orderByTitle(column); };
}

QString WrappedLookupDialog::Predicado(const QString& operador, const QString& valor) const {
    // The global qualifier calls the free Predicado, not this member, which would call itself
    // without end.
    return ::Predicado(operador, valor);
}

void WrappedLookupDialog::prepare(const QString& sql, int defaultField, int defaultOperator,
                                  pgStyle style, const QString& orderField) {
    // The query is closed before its statement is replaced, then opened with the caller's
    // statement wrapped together with the order field.
    Query.Close();
    setSqlLines(Query.SQL, wrapLookupStatement(sql, orderField));
    Query.Open();
    const bool withSearch = style == pgWordSearch;
    // Only the word-search style shows the search button and panel and enables the menu item. A
    // single-style dialog keeps none of them.
    searchButton->setVisible(withSearch);
    Panel1->setVisible(withSearch);
    Pesquisar1->setEnabled(withSearch);
    if (withSearch) {
        ComboBox1->clear();
        // The field list is rebuilt from the opened query, so it has to come after Open.
        for (int i = 0; i < Query.FieldCount(); ++i) {
            ComboBox1->addItem(QString::fromStdString(Query.Fields(i).FieldName));
        }
        // Both defaults count from 1: field 1 selects index 0. A default of 0 gives -1, which
        // leaves the combo with no selection.
        ComboBox1->setCurrentIndex(defaultField - 1);
        ComboBox2->setCurrentIndex(defaultOperator - 1);
    }
}

void WrappedLookupDialog::search() {
    const ui::HourglassCursor hourglass;
    // The field must be one of the query's own (the platform's field-not-found error otherwise).
    const QString field =
        QString::fromStdString(Query.FieldByName(ComboBox1->currentText().toStdString()).FieldName);
    // Identical case is used unless the upper or lower radio is checked.
    LookupCase mode = LookupCase::Identical;
    if (RadioMaiuscula->isChecked()) {
        mode = LookupCase::Upper;
    } else if (RadioMinuscula->isChecked()) {
        mode = LookupCase::Lower;
    }
    // The new statement is built from the statement as it is now, with the chosen field, operator,
    // typed text and case mode, and then it is run.
    const QStringList lines = searchLookupStatement(
        sqlLines(Query.SQL), field, ComboBox2->currentText(), Word_Search->text(), mode);
    setSqlLines(Query.SQL, lines);
    Query.Open();
}

void WrappedLookupDialog::orderByTitle(ui::TColumn& column) {
    const ui::HourglassCursor hourglass;
    // The order is rewritten on the current lines, so it applies to the statement as the last
    // search left it.
    setSqlLines(Query.SQL, orderForLookup(sqlLines(Query.SQL), column.FieldName));
    Query.Open();
}
