// TF_PesquisaGlobal5: the wrapping lookup dialog that can also order by a given column, hides a
// ROWID column, and confirms by itself when a search finds exactly one row.
#pragma once

#include "forms/wrapped_lookup_dialog.h"

class TF_PesquisaGlobal5 : public WrappedLookupDialog {
    Q_OBJECT
  public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr,
                                const QString& name = "F_PesquisaGlobal5");

    ui::TSpeedButton* B_Localiza;  // "&Localizar", in the tool bar
    ui::TPopupMenu* PopupMenu3;    // the text box's menu

    // As TF_PesquisaGlobal2::Open, ordered by OrderField when it is not blank.
    ora::Value Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                    pgStyle Style, const QString& OrderField);

    void FormShow(QObject* sender);
    void B_LocalizaClick(QObject* sender);
    void Localizar1Click(QObject* sender);
    void QueryAfterOpen(db::TDataSet& dataSet);

  private:
    int Tag = 0;  // the style of the last Open
};

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
