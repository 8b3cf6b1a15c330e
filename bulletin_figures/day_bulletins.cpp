// The bulletins of a company's day.
#include "bulletin_figures/day_bulletins.h"

#include <algorithm>
#include <set>

#include "bulletin_figures/source_queries.h"

namespace bulletin {
namespace {

constexpr std::string_view kSlaughteredGroups = R"sql(SELECT OC.TIPO_ABATE,
       EG.ID_GRUPO_ESPECIE,
       SUM(IOC.QUANTIDADE) QUANTIDADE
  FROM ZELNA_PEC.ORDEM_COMPRA_GADO OC,
       ZELNA_PEC.ITEM_ORDEM_COMPRA_GADO IOC,
       ZELNA_PEC.ESPECIE_GADO EG
 WHERE OC.CODIGO_EMPRESA = :EMPRESA
   AND OC.DATA_ABATE = :DATA
   AND IOC.ID_ORDEM_COMPRA_GADO = OC.ID_ORDEM_COMPRA_GADO
   AND EG.ID_ESPECIE_GADO = IOC.ID_ESPECIE_GADO
   AND IOC.QUANTIDADE > 0
   AND EXISTS (SELECT 1
                 FROM ZELNA_PEC.RECEBIMENTO_GADO RG
                WHERE RG.ID_ORDEM_COMPRA_GADO = OC.ID_ORDEM_COMPRA_GADO)
 GROUP BY OC.TIPO_ABATE, EG.ID_GRUPO_ESPECIE
 ORDER BY OC.TIPO_ABATE, EG.ID_GRUPO_ESPECIE)sql";

// The slaughter types and species groups of the bulletins generated for the day.
constexpr std::string_view kGeneratedBulletins =
    R"sql(SELECT NVL(B.TIPO_ABATE, 'P') TIPO_ABATE,
       B.ID_GRUPO_ESPECIE
  FROM ZELNA_PEC.BOLETIM_ABATE B
 WHERE B.CODIGO_EMPRESA = :EMPRESA
   AND B.DATA = :DATA)sql";

// The slaughter types and species groups of the orders whose valid settlements a complementary
// entry invoice is tied to.
constexpr std::string_view kComplementaryTies = R"sql(SELECT DISTINCT OC.TIPO_ABATE,
       EG.ID_GRUPO_ESPECIE
  FROM ZELNA_PEC.ACERTO_NOTA_FISCAL ANF,
       ZELNA_PEC.ACERTO AC,
       ZELNA_PEC.ORDEM_COMPRA_GADO OC,
       ZELNA_PEC.ITEM_ORDEM_COMPRA_GADO IOC,
       ZELNA_PEC.ESPECIE_GADO EG
 WHERE ANF.SEQUENCIAL_NOTA_ENTRADA = :NOTA
   AND AC.ID_ACERTO = ANF.ID_ACERTO
   AND AC.CANCELADO <> 1
   AND OC.ID_ORDEM_COMPRA_GADO = AC.ID_ORDEM_COMPRA_GADO
   AND IOC.ID_ORDEM_COMPRA_GADO = OC.ID_ORDEM_COMPRA_GADO
   AND EG.ID_ESPECIE_GADO = IOC.ID_ESPECIE_GADO)sql";

}  // namespace

std::vector<SlaughteredGroup> slaughteredGroups(const RunQuery& run, ora::Date day,
                                                double company) {
    const QueryRows rows = run(kSlaughteredGroups, {{"EMPRESA", company}, {"DATA", day}});
    std::vector<SlaughteredGroup> groups;
    for (std::size_t i = 0; i < rows.size(); ++i)
        groups.push_back({rows.text(i, "TIPO_ABATE"), rows.number(i, "ID_GRUPO_ESPECIE"),
                          rows.number(i, "QUANTIDADE")});
    return groups;
}

DayBulletins::DayBulletins(const RunQuery& run, ora::Date day, double company) : run_(run) {
    std::set<Key> keys;
    for (const SlaughteredGroup& slaughtered : slaughteredGroups(run, day, company))
        keys.insert({slaughtered.type, slaughtered.group});
    const QueryRows generated = run(kGeneratedBulletins, {{"EMPRESA", company}, {"DATA", day}});
    for (std::size_t i = 0; i < generated.size(); ++i)
        keys.insert({generated.text(i, "TIPO_ABATE"), generated.number(i, "ID_GRUPO_ESPECIE")});
    keys_.assign(keys.begin(), keys.end());
    const QueryRows counted =
        run(source_queries::Q_ContaBoletins,
            {{"DATA_INICIAL", day}, {"DATA_FINAL", day}, {"EMPRESA", company}});
    generated_ = counted.empty() ? 0 : counted.number(0, "CONTADOR");
}

double DayBulletins::count(int grouped) const {
    std::set<std::string> types;
    for (const Key& key : keys_)
        types.insert(key.type);
    const double due = static_cast<double>(grouped == 1 ? keys_.size() : types.size());
    return std::max(generated_, due);
}

bool DayBulletins::listsComplementary(double entry, const std::string& type, double group,
                                      int grouped) const {
    const QueryRows ties = run_(kComplementaryTies, {{"NOTA", entry}});
    std::vector<Key> tied;
    for (std::size_t i = 0; i < ties.size(); ++i)
        tied.push_back({ties.text(i, "TIPO_ABATE"), ties.number(i, "ID_GRUPO_ESPECIE")});
    const auto isTied = [&tied](const Key& key) {
        return std::find(tied.begin(), tied.end(), key) != tied.end();
    };
    auto home = std::find_if(keys_.begin(), keys_.end(), isTied);
    if (home == keys_.end())
        home = keys_.begin();
    if (home == keys_.end())
        return false;
    return home->type == type && (grouped != 1 || home->group == group);
}

}  // namespace bulletin
