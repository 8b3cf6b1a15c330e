// TF_ObservacaoBoletim: the observation dialog. Its memo edits the OBSERVACAO of the bulletin
// window's current row, which that window puts into editing; "&Gravar" (or Esc) closes the
// dialog and writes the row through the bulletin window's update statement.
#pragma once

#include "forms/c_form5.h"
#include "platform/ui/db_memo.h"

class TF_ObservacaoBoletim : public TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_ObservacaoBoletim(QWidget* parent = nullptr);

    ui::TDBMemo* DBMemo1;

    void B_SairClick(QObject* sender);
};
