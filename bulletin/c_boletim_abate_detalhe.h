// TCF_BoletimAbateDetalhe: the layout of the bulletin's detail dialog over the detail dialog: the
// credit certificates of sections II and IV, each a read-only grid with its column of buttons and
// its pop-up menu, and the cattle movement balance below them, entries on the left and exits on
// the right. The exit edits and the balance carried to the next bulletin show the bulletin
// window's current row. It holds the certificate, entry and previous-bulletin queries.
#pragma once

#include "forms/c_detail_grid5.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_text.h"
#include "platform/ui/menu.h"
#include "platform/ui/panels.h"
#include "platform/ui/speed_button.h"

class TCF_BoletimAbateDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    // bulletins: the bulletin window's list, whose current row the dialog edits.
    TCF_BoletimAbateDetalhe(QWidget* owner, db::TDataSource& bulletins);

    // Certificates of section II (TIPO 1) and section IV (TIPO 0) of the bulletin.
    db::TQuery Q_CertificadoII{"Q_CertificadoII"};
    db::TUpdateSQL UPD_CertificadoII;
    db::TDataSource DS_CertificadoII{&Q_CertificadoII};
    db::TQuery Q_CertificadoIV{"Q_CertificadoIV"};
    db::TUpdateSQL UPD_CertificadoIV;
    db::TDataSource DS_CertificadoIV{&Q_CertificadoIV};
    // The day's entries and the previous bulletin of the series; their texts are the dialog's.
    db::TQuery Q_Entradas{"Q_Entradas"};
    db::TQuery Q_BoletimAnterior{"Q_BoletimAnterior"};

    ui::TGroupBox *GroupBox1, *GroupBox2;  // sections II and IV
    ui::TDBGrid *DBGrid1, *DBGrid2;
    // Section II: "Inclui Acerto", "Altera Acerto", "Exclui Acerto".
    ui::TSpeedButton *SpeedButton4, *SpeedButton5, *SpeedButton6;
    // Section IV: the same.
    ui::TSpeedButton *SpeedButton2, *SpeedButton3, *SpeedButton7;
    // Section II's grid menu is the base's PopupMenu2; section IV's is its own.
    ui::TPopupMenu* PopupMenu3;
    ui::TMenuItem *Adiciona2, *Modifica2, *Exclui2;

    ui::TLabel* Label1;                    // "Demonstrativo da Movimentação do Gado"
    ui::TGroupBox *GroupBox3, *GroupBox4;  // "Entradas: ", "Saídas: "
    ui::TLabel *L_NumeroBoletimAnterior, *L_SaldoBoletimAnterior;  // the number and A
    ui::TLabel *L_DesteEstado, *L_OutraUF, *L_SomaB, *L_SubtotalC;
    ui::TLabel *L_Abates, *L_SomaD;
    ui::TDBEdit* DBEdit1;            // QTDE_SAIDA_EMPE
    ui::TDBEdit *DBEdit2, *DBEdit3;  // DESCRICAO_SAIDA1, QUANTIDADE_SAIDA1
    ui::TDBEdit *DBEdit4, *DBEdit5;  // DESCRICAO_SAIDA2, QUANTIDADE_SAIDA2
    ui::TDBText* DBText1;            // E, SALDO_PROXIMO_BOLETIM
};
