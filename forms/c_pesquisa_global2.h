// TF_PesquisaGlobal2: the lookup dialog that wraps a caller's statement and filters it by a
// chosen field and operator.
#pragma once

#include "forms/wrapped_lookup_dialog.h"

class TF_PesquisaGlobal2 : public WrappedLookupDialog {
    Q_OBJECT
  public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr,
                                const QString& name = "F_PesquisaGlobal2");

    ui::TSpeedButton* B_Pesquisa;  // "&Pesquisar", in the search panel

    // Shows the rows of the statement; on OK the value of column ResultField (from 1) of the
    // picked row, otherwise null. DefaultField and DefaultOperator count from 1.
    ora::Value Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                    pgStyle Style);

    void FormShow(QObject* sender);
    void B_PesquisaClick(QObject* sender);
    void Localizar1Click(QObject* sender);
};

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
