// The bulletin's layouts: their queries, ticks, choice and movement events.
#include "bulletin/bulletin_layouts.h"

#include "bulletin_figures/source_queries.h"
#include "platform/db/field.h"
#include "platform/report/section.h"

namespace {

const char* const kRelatorioBoletim =
    "BEGIN\n"
    "  ZELNA_PEC.PKG_BOLETIM_ABATE.RELATORIO_BOLETIM_ABATE(:P_BOLETIM_ABATE, :P_DATA, "
    ":P_CODIGO_EMPRESA, :P_GRUPO_ESPECIE, :P_GERAR_AGRUPADO_GRUPO_ESPECIE, :TIPO_ABATE);\n"
    "  COMMIT;\n"
    "END;";

void prepareQuery(db::TQuery& query, std::string_view text) {
    query.DatabaseName = "Data_Base";
    query.SQL.SetText(std::string(text));
}

}  // namespace

BulletinLayouts::BulletinLayouts(SlaughterScope scope) : scope_(std::move(scope)) {
    prepareQuery(Q_For_Empresa, bulletin::source_queries::Q_For_Empresa);
    prepareQuery(Q_For_OutraUF, bulletin::source_queries::Q_For_OutraUF);
    const LayoutSources sources{&ppBDE_Empresa, &empresaRecord, &ppBDE_OutraUF, &outraUFRecord};
    buildFullLayout(ppReport1, sources);
    buildSimplifiedLayout(ppReport3, sources);
    ppReport1.element<report::SubReport>("ppSubReport3")
        .section()
        .findBand("ppTitleBand2")
        ->beforePrint = [this](report::Band& band, bool& print) {
        ppTitleBand2BeforePrint(band, print);
    };
    ppReport3.body().findBand("ppDetailBand7")->beforePrint =
        [this](report::Band& band, bool& print) { ppDetailBand7BeforePrint(band, print); };
}

report::Report& BulletinLayouts::load() {
    setTicks();
    if (!reportRowsExist())
        fillReportRows();
    open();
    return chosen();
}

void BulletinLayouts::setTicks() {
    const bool own = scope_.type == "P";
    ppReport1.element<report::CheckBox>("myCheckBox1").checked = own;
    ppReport1.element<report::CheckBox>("myCheckBox2").checked = !own;
    ppReport3.element<report::CheckBox>("myCheckBox3").checked = own;
    ppReport3.element<report::CheckBox>("myCheckBox4").checked = !own;
}

bool BulletinLayouts::reportRowsExist() {
    db::TQuery test;
    prepareQuery(test, bulletin::source_queries::Q_ExisteRelBoletimAbate);
    test.ParamByName("P_BOLETIM_ABATE").SetValue(scope_.bulletin);
    test.Open();
    return !test.IsEmpty();
}

void BulletinLayouts::fillReportRows() {
    db::TQuery fill;
    prepareQuery(fill, kRelatorioBoletim);
    fill.ParamByName("P_BOLETIM_ABATE").SetValue(scope_.bulletin);
    fill.ParamByName("P_DATA").SetValue(scope_.date);
    fill.ParamByName("P_CODIGO_EMPRESA").SetValue(scope_.company);
    fill.ParamByName("P_GRUPO_ESPECIE").SetValue(scope_.group);
    fill.ParamByName("P_GERAR_AGRUPADO_GRUPO_ESPECIE").SetAsInteger(scope_.grouped);
    fill.ParamByName("TIPO_ABATE").SetAsString(scope_.type);
    fill.ExecSQL();
}

void BulletinLayouts::open() {
    Q_For_Empresa.Close();
    Q_For_Empresa.ParamByName("ID_BOLETIM_ABATE").SetValue(scope_.bulletin);
    Q_For_Empresa.ParamByName("p_tipo_abate").SetAsString(scope_.type);
    Q_For_Empresa.Open();
    Q_For_OutraUF.Close();
    Q_For_OutraUF.ParamByName("ID_BOLETIM_ABATE").SetValue(scope_.bulletin);
    Q_For_OutraUF.Open();
}

report::Report& BulletinLayouts::chosen() {
    db::TQuery choice;
    prepareQuery(choice, bulletin::source_queries::Q_LayoutBoletim);
    choice.ParamByName("P_CODIGO_EMPRESA").SetValue(scope_.company);
    choice.Open();
    if (choice.IsEmpty())
        return ppReport1;
    const db::TField& portaria = choice.FieldByName("PORTARIA_BOLETIM_ABATE");
    return !portaria.IsNull() && portaria.AsFloat() != 0 ? ppReport3 : ppReport1;
}

void BulletinLayouts::setMovement(report::Report& layout, const MovementVariables& variables) {
    const Movement movement = movementOf(readMovementFigures(scope_, Q_For_Empresa, Q_For_OutraUF));
    for (std::size_t term = 0; term < movement.size(); ++term)
        layout.element<report::Variable>(variables[term]).value =
            static_cast<qlonglong>(movement[term]);
}

void BulletinLayouts::ppTitleBand2BeforePrint(report::Band&, bool&) {
    setMovement(ppReport1, kFullLayoutMovement);
}

void BulletinLayouts::ppDetailBand7BeforePrint(report::Band&, bool&) {
    setMovement(ppReport3, kSimplifiedLayoutMovement);
}
