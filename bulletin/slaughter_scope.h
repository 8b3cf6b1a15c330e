// The day's slaughter that the bulletin window's current bulletin covers, as its detail dialog,
// its text form, its layouts and its statement look it up, and the reopening of the window's two
// slaughter source queries (section I, cattle from the company's state; section III, from other
// states) for it.
//
// The scope is the bulletin's own: its company (with that company's state), date, species group,
// number, year and slaughter type (a missing type counting as own slaughter), so that a bulletin
// listed under "Todos", or after the company lookup changed, is still looked up as what it is.
// The grouping flag is the bulletin's own; the window's check box for a bulletin without one.
#pragma once

#include <string>

#include "platform/db/query.h"
#include "platform/oracle/value.h"

class TF_BoletimAbate;

struct SlaughterScope {
    ora::Value bulletin;  // ID_BOLETIM_ABATE
    ora::Value company, date, group, number, year;
    std::string uf;    // the company's state
    std::string type;  // 'P' own slaughter, 'T' slaughter for others
    int grouped = 0;   // 1: only the bulletin's species group
};

// The record of the company among the window's companies (Q_Empresa), found without moving the
// lookup; throws when the window does not list it.
int companyRecordOf(const TF_BoletimAbate& window, const ora::Value& company);

// The scope of the window's current bulletin; throws when the list holds none.
SlaughterScope slaughterScopeOf(const TF_BoletimAbate& window);

// Binds the day's slaughter parameters a query holds: UF, DATA, CODIGO_EMPRESA, TIPO_ABATE,
// P_GERAR_AGRUPADO_GRUPO_ESPECIE and the species group under groupParameter.
void bindSlaughter(db::TQuery& query, const SlaughterScope& scope,
                   const std::string& groupParameter);

// Reopens Q_MesmaUF, then Q_OutrasUF, for the scope.
void reopenSlaughterSources(TF_BoletimAbate& window, const SlaughterScope& scope);
