// The day's slaughter of the bulletin window's current bulletin.
#include "bulletin/slaughter_scope.h"

#include <stdexcept>

#include "bulletin/u_boletim_abate.h"
#include "platform/db/field.h"

int companyRecordOf(const TF_BoletimAbate& window, const ora::Value& company) {
    const db::TQuery& companies = window.Q_Empresa;
    if (companies.Active()) {
        const db::TField& code = companies.FieldByName("CODIGO_EMPRESA");
        for (int row = 1; row <= companies.RecordCount(); ++row)
            if (code.ValueAt(row) == company)
                return row;
    }
    throw std::runtime_error("A empresa do boletim de abate não está entre as empresas da janela.");
}

SlaughterScope slaughterScopeOf(const TF_BoletimAbate& window) {
    const db::TQuery& list = window.MainTable;
    if (!list.Active() || list.IsEmpty())
        throw std::runtime_error("Não há boletim de abate na lista.");
    auto value = [&](const char* field) { return list.FieldByName(field).Value(); };
    SlaughterScope scope;
    scope.bulletin = value("ID_BOLETIM_ABATE");
    scope.company = value("CODIGO_EMPRESA");
    scope.date = value("DATA");
    scope.group = value("ID_GRUPO_ESPECIE");
    scope.number = value("NUMERO");
    scope.year = value("ANO");
    scope.uf =
        window.Q_Empresa.FieldByName("UF").DisplayTextAt(companyRecordOf(window, scope.company));
    const bool forOthers = list.FieldByName("TIPO_ABATE").AsString() == "T";
    scope.type = std::string(1, forOthers ? 'T' : 'P');
    const db::TField& grouped = list.FieldByName("AGRUPADO_GRUPO_ESPECIE");
    scope.grouped = grouped.IsNull() ? window.groupingFlag() : grouped.AsInteger();
    return scope;
}

void bindSlaughter(db::TQuery& query, const SlaughterScope& scope,
                   const std::string& groupParameter) {
    query.ParamByName("UF").SetAsString(scope.uf);
    query.ParamByName("DATA").SetValue(scope.date);
    query.ParamByName(groupParameter).SetValue(scope.group);
    query.ParamByName("CODIGO_EMPRESA").SetValue(scope.company);
    query.ParamByName("P_GERAR_AGRUPADO_GRUPO_ESPECIE").SetAsInteger(scope.grouped);
    query.ParamByName("TIPO_ABATE").SetAsString(scope.type);
}

void reopenSlaughterSources(TF_BoletimAbate& window, const SlaughterScope& scope) {
    for (db::TQuery* source : {&window.Q_MesmaUF, &window.Q_OutrasUF}) {
        source->Close();
        bindSlaughter(*source, scope, "ESPECIE");
        source->Open();
    }
}
