// The section III items' taxed values, credits and weights.
#include "bulletin_figures/outras_uf_item.h"

#include "bulletin_figures/concatena_nfp.h"
#include "bulletin_figures/item_shares.h"
#include "bulletin_figures/source_queries.h"

namespace bulletin {
namespace {

// The ICMS that a row's entry invoice carries of the row's species over its purchase orders, with
// and without the schedule's discount, as the section III credit query finds it.
struct SpeciesCredit {
    bool found = false;
    double icms = 0;        // VrCreditoAux
    double discounted = 0;  // VALOR_ICMS_COM_DESCONTO
};

// Sets UF_NFP to the state of the producer invoices of the row's purchase order, when it has one.
void lookUpProducerState(const RunQuery& run, const QueryRows& rows, std::size_t i,
                         const std::string& tipoAbate, std::string& UF_NFP) {
    if (const double order = rows.number(i, "ID_ORDEM_COMPRA_GADO"); order != 0)
        UF_NFP = Concatena_NFP(run, order, rows.number(i, "ID_ENTIDADE"),
                               rows.number(i, "ID_PROPRIEDADE_RURAL"), tipoAbate)
                     .UF_NFP;
}

SpeciesCredit speciesCredit(const RunQuery& run, const QueryRows& rows, std::size_t i,
                            const std::string& tipoAbate, const std::string& UF_NFP) {
    const QueryRows credit = run(source_queries::Q_CreditoOutrasUF,
                                 {{"PPDRURAL", rows.number(i, "ID_PROPRIEDADE_RURAL")},
                                  {"NOTA_ENTRADA", rows.number(i, "SEQUENCIAL_NOTA_ENTRADA")},
                                  {"UF", UF_NFP},
                                  {"TIPO_ABATE", tipoAbate},
                                  {"ENTIDADE", rows.number(i, "ID_ENTIDADE")},
                                  {"Especie", rows.number(i, "ID_ESPECIE_GADO")}});
    if (credit.empty())
        return {};
    return {true, credit.number(0, "ICMS_TOTAL"), credit.number(0, "VALOR_ICMS_COM_DESCONTO")};
}

}  // namespace

std::vector<OutrasUFItem> outrasUFItems(const RunQuery& run, const QueryRows& rows,
                                        const std::string& tipoAbate, std::string& UF_NFP) {
    const std::vector<std::vector<std::size_t>> groups = invoiceSpecies(rows);
    // An invoice's credit of a species is looked up once, at the first of its rows, with the
    // producer invoices' state that the rows before it leave.
    std::vector<bool> first(rows.size());
    for (const std::vector<std::size_t>& group : groups)
        first[group.front()] = true;
    std::vector<SpeciesCredit> credits(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        lookUpProducerState(run, rows, i, tipoAbate, UF_NFP);
        if (first[i])
            credits[i] = speciesCredit(run, rows, i, tipoAbate, UF_NFP);
    }
    const std::vector<double> weights = itemWeights(rows);
    std::vector<OutrasUFItem> items(rows.size());
    for (const std::vector<std::size_t>& group : groups) {
        const std::vector<double> values = numbersOf(rows, group, "TOTAL_ITEM");
        const SpeciesCredit& whole = credits[group.front()];
        const std::vector<double> icms = shareOut(whole.icms, values, 2);
        const std::vector<double> discounted = shareOut(whole.discounted, values, 2);
        for (std::size_t k = 0; k < group.size(); ++k) {
            const std::size_t i = group[k];
            OutrasUFItem& item = items[i];
            item.taxedValue = values[k] + icms[k];
            const double valor = rows.number(i, "ALIQUOTA_ICMS") * item.taxedValue / 100;
            double found = rows.number(i, "VALOR_CREDITO");
            if (whole.found)
                found = rows.number(i, "REGIME_ESPECIAL") != 0 ? icms[k] : discounted[k];
            item.credit = valor < found ? valor : found;
            item.weight = weights[i];
        }
    }
    return items;
}

}  // namespace bulletin
