// TCF_BoletimAbate: the layout of the bulletin window over the list window. It holds the list
// query of the company's bulletins with its update statements, the company lookup Q_Empresa,
// the date range, the slaughter-type choice, the print-kind and grouping check boxes, the
// grid, the bottom panel of print and maintenance buttons, and the window's text-form source
// queries. Its "&Gerar" handler is empty; the bulletin window binds its own.
#pragma once

#include "forms/c_entry_grid5.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/textprint/rdprint.h"
#include "platform/ui/check_box.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_lookup_combo_box.h"
#include "platform/ui/panels.h"
#include "platform/ui/radio_group.h"
#include "platform/ui/speed_button.h"

class TCF_BoletimAbate : public TF_EntryGrid5 {
    Q_OBJECT
  public:
    explicit TCF_BoletimAbate(QWidget* parent = nullptr, const QString& name = "F_BoletimAbate");

    // The companies the user may see, by display name ("( 03) " and the legal name).
    db::TQuery Q_Empresa{"Q_Empresa"};
    db::TDataSource DS_Empresa{&Q_Empresa};
    // Text-form sources: sections I and III of the day's slaughter, and the statement's rows.
    db::TQuery Q_MesmaUF{"Q_MesmaUF"};
    db::TQuery Q_OutrasUF{"Q_OutrasUF"};
    db::TQuery Q_DemonstrativoCreditoICMS{"Q_DemonstrativoCreditoICMS"};
    // The text printer of the bulletin's pre-printed form.
    textprint::TRDprint RDprint1;
    // The text printer of the statement's pre-printed form.
    textprint::TRDprint RDprint2;

    ui::TLabel *Label1, *Label2;
    ui::TDBLookupComboBox* DBLookupComboBox1;
    ui::TDateEdit *AdrockDateTimeEdit1, *AdrockDateTimeEdit2;
    ui::TRadioGroup* RadioGroup1;  // "Próprio", "Terceiro", "Todos"
    ui::TCheckBox* CheckBox1;      // report layouts when checked, text forms when not
    ui::TCheckBox* ChkBxGerarPorGrupoEspecie;
    ui::TDBGrid* DBGrid1;
    ui::TPanel* Panel_Botoes;
    ui::TSpeedButton *B_ImprimeBoletim, *B_ImprimeDemonstrativo;
    ui::TSpeedButton* SpeedButton1;  // "Manutenção Boletim"
    ui::TSpeedButton* SpeedButton2;  // "Manutenção Demonstrativo"
    ui::TSpeedButton* SpeedButton3;  // "Observação Boletim"

    void B_NovoClick(QObject* sender);
};
