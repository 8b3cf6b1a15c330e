// TF_PesquisaGlobal: the lookup dialog over a query the caller prepares with a parameter named
// WordSearch; the typed word is bound to it (contents, beginning or end), and title clicks order
// the rows by the clicked column, ascending then descending.
#pragma once

#include <QLineEdit>
#include <QRadioButton>
#include <vector>

#include "forms/lookup_dialog.h"
#include "platform/ui/edit.h"

class TF_PesquisaGlobal : public LookupDialog {
    Q_OBJECT
  public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr, const QString& name = "F_PesquisaGlobal");

    ui::TPanel* Panel1;
    ui::TLabel* Label1;          // "Modo de Pesquisa:"
    QRadioButton* RadioButton1;  // "Conteúdo"
    QRadioButton* RadioButton2;  // "Iniciado por"
    QRadioButton* RadioButton3;  // "Finalizado por"
    ui::TEdit* Word_Search;
    ui::TSpeedButton* B_Pesquisa;
    ui::TPopupMenu* PopupMenu2;
    ui::TMenuItem* Pesquisar2;  // "&Localizar", Enter

    // Shows the dialog over Query (text, ResultField and WordSearch set beforehand).
    ora::Value Open();
    // Column index (from 1) of the row picked by the last Open that picked one.
    ora::Value GetResults(int index) const;

    void FormShow(QObject* sender);
    void B_PesquisaClick(QObject* sender);
    void Pesquisar2Click(QObject* sender);
    void OrdenaGridPorColuna(ui::TColumn& column);

  private:
    void bindWordSearch();
    std::vector<ora::Value> Results;
};

extern TF_PesquisaGlobal* F_PesquisaGlobal;
