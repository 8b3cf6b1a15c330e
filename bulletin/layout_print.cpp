// "Imprimir &Boletim" with "Imprime Layout Formulário" checked: the server fills the bulletin's
// report rows the first time it is printed (rows that exist are never refilled, so corrections
// survive), and the layout the company's parameters choose is shown in the report viewer.
// Registered as the bulletin window's layout print when the library loads.
#include "bulletin/bulletin_layouts.h"
#include "bulletin/bulletin_registry.h"
#include "bulletin/layout_preview.h"
#include "bulletin/source_queries.h"
#include "bulletin/u_boletim_abate.h"

namespace {

const char* const kRelatorioBoletim =
    "BEGIN\n"
    "  ZELNA_PEC.PKG_BOLETIM_ABATE.RELATORIO_BOLETIM_ABATE(:P_BOLETIM_ABATE, :P_DATA, "
    ":P_CODIGO_EMPRESA, :P_GRUPO_ESPECIE, :P_GERAR_AGRUPADO_GRUPO_ESPECIE, :TIPO_ABATE);\n"
    "  COMMIT;\n"
    "END;";

bool reportRowsExist(const CurrentBulletin& bulletin) {
    db::TQuery test;
    test.DatabaseName = "Data_Base";
    test.SQL.SetText(std::string(bulletin::source_queries::Q_ExisteRelBoletimAbate));
    test.ParamByName("P_BOLETIM_ABATE").SetValue(bulletin.id);
    test.Open();
    return !test.IsEmpty();
}

void fillReportRows(const CurrentBulletin& bulletin) {
    db::TQuery fill;
    fill.DatabaseName = "Data_Base";
    fill.SQL.SetText(kRelatorioBoletim);
    fill.ParamByName("P_BOLETIM_ABATE").SetValue(bulletin.id);
    fill.ParamByName("P_DATA").SetAsDateTime(bulletin.day);
    fill.ParamByName("P_CODIGO_EMPRESA").SetValue(bulletin.company);
    fill.ParamByName("P_GRUPO_ESPECIE").SetValue(bulletin.group);
    fill.ParamByName("P_GERAR_AGRUPADO_GRUPO_ESPECIE").SetAsInteger(bulletin.grouped);
    fill.ParamByName("TIPO_ABATE").SetAsString(bulletin.type);
    fill.ExecSQL();
}

void printBulletinAsLayout(TF_BoletimAbate& window) {
    const CurrentBulletin bulletin = currentBulletin(window);
    BulletinLayouts layouts(bulletin);
    layouts.setTicks();
    if (!reportRowsExist(bulletin))
        fillReportRows(bulletin);
    layouts.open();
    showInPreview(&window, layouts.chosen());
}

[[maybe_unused]] const bool layoutPrintRegistered =
    (setBulletinLayoutPrint(printBulletinAsLayout), true);

}  // namespace
