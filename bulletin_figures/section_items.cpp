// The section items' heads, values, credits and weights.
#include "bulletin_figures/section_items.h"

#include "bulletin_figures/concatena_nfp.h"
#include "bulletin_figures/invoice_orders.h"
#include "bulletin_figures/item_shares.h"
#include "bulletin_figures/lot_weights.h"
#include "bulletin_figures/producer_icms.h"
#include "bulletin_figures/source_queries.h"

namespace bulletin {
namespace {

// The part of each row's item that the bulletin's slaughter type covers.
std::vector<Share> typeShares(const InvoiceOrders& orders, const QueryRows& rows,
                              const std::string& type) {
    std::vector<Share> shares;
    shares.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        shares.push_back(orders.ofType(rows.number(i, "SEQUENCIAL_NOTA_ENTRADA"), type,
                                       rows.number(i, "ID_ESPECIE_GADO")));
    return shares;
}

// Sets UF_NFP to the state of the producer invoices of the row's purchase order, when it has one.
void lookUpProducerState(const RunQuery& run, const QueryRows& rows, std::size_t i,
                         const std::string& type, std::string& UF_NFP) {
    if (const double order = rows.number(i, "ID_ORDEM_COMPRA_GADO"); order != 0)
        UF_NFP = Concatena_NFP(run, order, rows.number(i, "ID_ENTIDADE"),
                               rows.number(i, "ID_PROPRIEDADE_RURAL"), type)
                     .UF_NFP;
}

// The ICMS that a row's entry invoice carries of the row's species over its purchase orders, as
// the section III credit query finds it.
ProducerIcms speciesCredit(const RunQuery& run, const InvoiceOrders& orders, const QueryRows& rows,
                           std::size_t i, const std::string& type, const std::string& UF_NFP) {
    const double entry = rows.number(i, "SEQUENCIAL_NOTA_ENTRADA");
    return producerIcms(run(source_queries::Q_CreditoOutrasUF,
                            {{"PPDRURAL", rows.number(i, "ID_PROPRIEDADE_RURAL")},
                             {"NOTA_ENTRADA", entry},
                             {"UF", UF_NFP},
                             {"TIPO_ABATE", type},
                             {"ENTIDADE", rows.number(i, "ID_ENTIDADE")},
                             {"Especie", rows.number(i, "ID_ESPECIE_GADO")}}),
                        orders, entry);
}

// Each row's weight: its invoice's weight of the species, shared among its items of the species.
std::vector<double> weightsOf(const RunQuery& run, const InvoiceOrders& orders,
                              const QueryRows& rows, const Slaughter& slaughter) {
    return itemWeights(rows, [&](std::size_t first) {
        return carriedWeight(run, orders, rows.number(first, "SEQUENCIAL_NOTA_ENTRADA"),
                             rows.number(first, "ID_ESPECIE_GADO"), rows.number(first, "PESO"),
                             slaughter);
    });
}

}  // namespace

std::vector<double> itemHeads(const RunQuery& run, const QueryRows& rows, const std::string& type) {
    const InvoiceOrders orders(run);
    const std::vector<Share> shares = typeShares(orders, rows, type);
    std::vector<double> heads;
    heads.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        heads.push_back(shares[i].of(rows.number(i, "QUANTIDADE")));
    return heads;
}

std::vector<SectionItem> mesmaUFItems(const RunQuery& run, const QueryRows& rows,
                                      const Slaughter& slaughter) {
    const InvoiceOrders orders(run);
    const std::vector<Share> shares = typeShares(orders, rows, slaughter.type);
    const std::vector<double> weights = weightsOf(run, orders, rows, slaughter);
    std::vector<SectionItem> items;
    items.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        items.push_back({shares[i].of(rows.number(i, "QUANTIDADE")),
                         cents(shares[i].cut(rows.number(i, "VALOR_TOTAL"))),
                         cents(shares[i].cut(rows.number(i, "VALOR_CREDITO"))), weights[i]});
    return items;
}

std::vector<SectionItem> outrasUFItems(const RunQuery& run, const QueryRows& rows,
                                       const Slaughter& slaughter, std::string& UF_NFP) {
    const std::string& type = slaughter.type;
    const InvoiceOrders orders(run);
    const std::vector<Share> shares = typeShares(orders, rows, type);
    const std::vector<std::vector<std::size_t>> groups = invoiceSpecies(rows);
    // An invoice's credit of a species is looked up once, at the first of its rows, with the
    // producer invoices' state that the rows before it leave.
    std::vector<bool> first(rows.size());
    for (const std::vector<std::size_t>& group : groups)
        first[group.front()] = true;
    std::vector<ProducerIcms> credits(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        lookUpProducerState(run, rows, i, type, UF_NFP);
        if (first[i])
            credits[i] = speciesCredit(run, orders, rows, i, type, UF_NFP);
    }
    const std::vector<double> weights = weightsOf(run, orders, rows, slaughter);
    std::vector<SectionItem> items(rows.size());
    for (const std::vector<std::size_t>& group : groups) {
        std::vector<double> values;
        values.reserve(group.size());
        for (std::size_t i : group)
            values.push_back(shares[i].cut(rows.number(i, "TOTAL_ITEM")));
        const ProducerIcms& whole = credits[group.front()];
        const std::vector<double> icms = shareOut(whole.icmsTotal, values, 2);
        const std::vector<double> discounted = shareOut(whole.comDesconto, values, 2);
        for (std::size_t k = 0; k < group.size(); ++k) {
            const std::size_t i = group[k];
            SectionItem& item = items[i];
            item.heads = shares[i].of(rows.number(i, "QUANTIDADE"));
            const double taxed = values[k] + icms[k];
            const double valor = rows.number(i, "ALIQUOTA_ICMS") * taxed / 100;
            double found = shares[i].cut(rows.number(i, "VALOR_CREDITO"));
            if (whole.found)
                found = rows.number(i, "REGIME_ESPECIAL") != 0 ? icms[k] : discounted[k];
            item.value = cents(taxed);
            item.credit = cents(valor < found ? valor : found);
            item.weight = weights[i];
        }
    }
    return items;
}

}  // namespace bulletin
