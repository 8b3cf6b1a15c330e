// "Imprimir &Demonstrativo": the ICMS credit statement of the bulletin window's current bulletin.
// With "Imprime Layout Formulário" checked the server writes the bulletin's statement rows the
// first time (rows that exist are never rewritten, so corrections survive) and the layout shows
// them in the report viewer; unchecked, the module computes the rows itself, by the same rules,
// and types them on the pre-printed form. Both take the company, the species group, the
// grouping and the slaughter type from the bulletin itself, and the state that counts as this
// state is that company's. Registered as the bulletin window's statement print at load.
#include "bulletin/bulletin_registry.h"
#include "bulletin/layout_preview.h"
#include "bulletin/module_query.h"
#include "bulletin/slaughter_scope.h"
#include "bulletin/statement_layout.h"
#include "bulletin/statement_text_form.h"
#include "bulletin/u_boletim_abate.h"
#include "bulletin_figures/source_queries.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"

namespace {

const char* const kRelatorioDemonstrativo =
    "BEGIN\n"
    "  ZELNA_PEC.PKG_BOLETIM_ABATE.RELATORIO_DEMONST_ICMS(:P_BOLETIM_ABATE, :P_DATA, "
    ":P_CODIGO_EMPRESA, :P_GRUPO_ESPECIE, :P_UF, :P_GERAR_AGRUPADO_GRUPO_ESPECIE, :TIPO_ABATE);\n"
    "  COMMIT;\n"
    "END;";

const char* const kEmpresaDoBoletim =
    "SELECT /*PRG# 3287*/ RAZAO_SOCIAL RAZAO_EMPRESA, ENDERECO || ' ' || NUMERO ENDERECO, CIDADE,"
    " CNAE, CGC, INSCRICAO_ESTADUAL, UF FROM ZELNA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA";

// The bulletin's company as the statement prints it.
bulletin::QueryRows companyOf(const SlaughterScope& scope) {
    bulletin::QueryRows company =
        bulletin::runOnSharedConnection(kEmpresaDoBoletim, {{"EMPRESA", scope.company}});
    if (company.empty())
        throw db::EDatabaseError("Empresa do boletim de abate não cadastrada.");
    return company;
}

bool statementRowsExist(const SlaughterScope& scope) {
    db::TQuery test;
    test.DatabaseName = "Data_Base";
    test.SQL.SetText(std::string(bulletin::source_queries::Q_ExisteRelDemonstrativoICMS));
    test.ParamByName("P_BOLETIM_ABATE").SetValue(scope.bulletin);
    test.Open();
    return !test.IsEmpty();
}

void fillStatementRows(const SlaughterScope& scope, const std::string& uf) {
    db::TQuery fill;
    fill.DatabaseName = "Data_Base";
    fill.SQL.SetText(kRelatorioDemonstrativo);
    fill.ParamByName("P_BOLETIM_ABATE").SetValue(scope.bulletin);
    fill.ParamByName("P_DATA").SetValue(scope.date);
    fill.ParamByName("P_CODIGO_EMPRESA").SetValue(scope.company);
    fill.ParamByName("P_GRUPO_ESPECIE").SetValue(scope.group);
    fill.ParamByName("P_UF").SetAsString(uf);
    fill.ParamByName("P_GERAR_AGRUPADO_GRUPO_ESPECIE").SetAsInteger(scope.grouped);
    fill.ParamByName("TIPO_ABATE").SetAsString(scope.type);
    fill.ExecSQL();
}

void printAsLayout(TF_BoletimAbate& window, const SlaughterScope& scope,
                   const bulletin::QueryRows& company) {
    if (!statementRowsExist(scope))
        fillStatementRows(scope, company.text(0, "UF"));
    StatementLayout layout;
    layout.numeroAno =
        QString::fromStdString(window.MainTable.FieldByName("NUMERO_ANO").AsString());
    layout.data = QString::fromStdString(window.MainTable.FieldByName("DATA").AsString());
    layout.open(scope.bulletin);
    showInPreview(&window, layout.ppReport2);
}

void printAsTextForm(TF_BoletimAbate& window, const SlaughterScope& current,
                     const bulletin::QueryRows& company) {
    const db::TQuery& list = window.MainTable;
    bulletin::StatementBulletin bulletin;
    bulletin.day = current.date.date();
    bulletin.company = current.company.number();
    bulletin.group = current.group.number();
    bulletin.bubalinos = list.FieldByName("DESCRICAO_GRUPO_ESPECIE").AsString() == "BUBALINOS";
    bulletin.grouped = current.grouped;
    bulletin.type = current.type;
    bulletin.uf = company.text(0, "UF");

    db::TQuery& source = window.Q_DemonstrativoCreditoICMS;
    source.Close();
    bulletin::bindParams(source, bulletin::sourceBinds(bulletin));
    source.Open();
    const auto lines = bulletin::statementLines(bulletin::runOnSharedConnection, bulletin,
                                                bulletin::rowsOf(source));

    auto text = [&company](const char* column) {
        return QString::fromStdString(company.text(0, column));
    };
    StatementFormBulletin form;
    form.ano = QString::fromStdString(list.FieldByName("ANO").AsString());
    form.numero = list.FieldByName("NUMERO").AsFloat();
    form.data = current.date.date().days;
    form.razaoEmpresa = text("RAZAO_EMPRESA");
    form.endereco = text("ENDERECO");
    form.cidade = text("CIDADE");
    form.cnae = text("CNAE");
    form.cgc = text("CGC");
    form.inscricaoEstadual = text("INSCRICAO_ESTADUAL");
    typeStatementForm(window.RDprint2, form, lines);
}

void printIcmsStatement(TF_BoletimAbate& window) {
    const SlaughterScope scope = slaughterScopeOf(window);
    const bulletin::QueryRows company = companyOf(scope);
    if (window.CheckBox1->isChecked())
        printAsLayout(window, scope, company);
    else
        printAsTextForm(window, scope, company);
}

[[maybe_unused]] const bool statementPrintRegistered =
    (setStatementPrint(printIcmsStatement), true);

}  // namespace
