// The movement section's terms.
#include "bulletin/layout_movement.h"

#include <cmath>
#include <string>

#include "bulletin/slaughter_scope.h"
#include "bulletin_figures/source_queries.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

namespace {

long long wholeNumber(double value) {
    return static_cast<long long>(std::nearbyint(value));  // half to even
}

double valueOrZero(const db::TDataSet& dataSet, const std::string& field) {
    if (!dataSet.Active() || dataSet.IsEmpty())
        return 0;
    const db::TField& read = dataSet.FieldByName(field);
    return read.IsNull() ? 0 : read.AsFloat();
}

}  // namespace

Movement movementOf(const MovementFigures& figures) {
    Movement m{};
    m[kPreviousBalance] = wholeNumber(figures.previousBalance);
    m[kEntriesThisState] = wholeNumber(figures.entriesThisState);
    m[kEntriesOtherStates] = wholeNumber(figures.entriesOtherStates);
    m[kEntries] = m[kEntriesThisState] + m[kEntriesOtherStates];
    m[kSubtotal] = m[kPreviousBalance] + m[kEntries];
    m[kSlaughters] =
        wholeNumber(figures.slaughtersThisState) + wholeNumber(figures.slaughtersOtherStates);
    m[kExitsOnFoot] = wholeNumber(figures.exitsOnFoot);
    m[kExit1] = wholeNumber(figures.exit1);
    m[kExit2] = wholeNumber(figures.exit2);
    m[kExits] = m[kSlaughters] + m[kExitsOnFoot] + m[kExit1] + m[kExit2];
    m[kBalance] = m[kSubtotal] - m[kExits];
    return m;
}

MovementFigures readMovementFigures(const SlaughterScope& scope, db::TDataSet& company,
                                    db::TDataSet& otherStates) {
    db::TQuery entries;
    entries.DatabaseName = "Data_Base";
    entries.SQL.SetText(std::string(bulletin::source_queries::Q_MovimentacaoEntradas));
    entries.ParamByName("DATA_ABATE").SetValue(scope.date);
    entries.ParamByName("TIPO_ABATE").SetAsString(scope.type);
    entries.ParamByName("CODIGO_EMPRESA").SetValue(scope.company);
    entries.ParamByName("P_GERAR_AGRUPADO_GRUPO_ESPECIE").SetAsInteger(scope.grouped);
    entries.ParamByName("ID_GRUPO_ESPECIE").SetValue(scope.group);
    entries.Open();

    MovementFigures figures;
    figures.entriesThisState = valueOrZero(entries, "DESTE_ESTADO");
    figures.entriesOtherStates = valueOrZero(entries, "OUTRO_ESTADO");
    figures.previousBalance = valueOrZero(company, "SALDO_BOLETIM_ANTERIOR");
    figures.slaughtersThisState = valueOrZero(company, "TOTAL_QUANTIDADE");
    figures.slaughtersOtherStates = valueOrZero(otherStates, "TOTAL_QUANTIDADE");
    figures.exitsOnFoot = valueOrZero(company, "QTDE_SAIDA_EMPE");
    figures.exit1 = valueOrZero(company, "QUANTIDADE_SAIDA1");
    figures.exit2 = valueOrZero(company, "QUANTIDADE_SAIDA2");
    return figures;
}
