// What the two wrapping lookup dialogs share: the caller's statement wrapped between the WHERE
// and ORDER BY markers, the search panel (field, operator, text and case), the search that
// rewrites the condition part, and title clicks that order by the clicked column.
#pragma once

#include <QComboBox>
#include <QRadioButton>

#include "forms/lookup_dialog.h"
#include "platform/ui/edit.h"

enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

class WrappedLookupDialog : public LookupDialog {
    Q_OBJECT
  public:
    ui::TPanel* Panel1;
    QComboBox* ComboBox1;  // the query's fields
    QComboBox* ComboBox2;  // the operators
    ui::TEdit* Word_Search;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioIdentico;
    ui::TPopupMenu* PopupMenu2;
    ui::TMenuItem* Localizar1;

    // The condition for one operator of the drop-down and a typed value.
    QString Predicado(const QString& operador, const QString& valor) const;

  protected:
    WrappedLookupDialog(QWidget* parent, const QString& name, const QStringList& operators);

    // Steps of Open up to the modal run: wraps and opens the statement, prepares the panel.
    void prepare(const QString& sql, int defaultField, int defaultOperator, pgStyle style,
                 const QString& orderField);
    // The search of the panel: the condition part becomes the chosen field's condition.
    void search();
    void orderByTitle(ui::TColumn& column);

    // The button that runs the search (in the panel or in the tool bar), set by each dialog.
    ui::TSpeedButton* searchButton = nullptr;
};
