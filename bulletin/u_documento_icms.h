// TF_DocumentoICMS: the "Número" dialog of the statement row maintenance window. Its memo edits
// the whole document number of that window's current row, which stays in editing: "&OK" keeps
// the edit for the row's next post, "&Cancela" discards it.
#pragma once

#include "forms/c_filter5.h"
#include "platform/ui/db_memo.h"

class TF_DocumentoICMS : public TFilter5 {
    Q_OBJECT
  public:
    explicit TF_DocumentoICMS(QWidget* parent = nullptr);

    ui::TDBMemo* DBMemo1;

    void SpeedButton1Click(QObject* sender);
};

// The document-number dialog while it is open.
extern TF_DocumentoICMS* F_DocumentoICMS;
