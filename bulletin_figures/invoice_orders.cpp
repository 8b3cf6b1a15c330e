// An entry invoice's parts of its purchase orders.
#include "bulletin_figures/invoice_orders.h"

#include <algorithm>
#include <optional>

namespace bulletin {
namespace {

// An entry invoice's valid settlements (the ties of complementary invoices left out), with their
// purchase order, its slaughter type and their gross value; own slaughter first.
constexpr std::string_view kSettlementTies = R"sql(SELECT ACE.ID_ACERTO,
       ACE.ID_ORDEM_COMPRA_GADO,
       OC.TIPO_ABATE,
       ACE.VALOR_BRUTO
  FROM ZELNA_PEC.ACERTO_NOTA_FISCAL ANF,
       ZELNA_PEC.ACERTO ACE,
       ZELNA_PEC.ORDEM_COMPRA_GADO OC
 WHERE ANF.SEQUENCIAL_NOTA_ENTRADA = :NOTA
   AND ACE.ID_ACERTO = ANF.ID_ACERTO
   AND ACE.CANCELADO <> 1
   AND ANF.TIPO_NOTA <> 'C'
   AND OC.ID_ORDEM_COMPRA_GADO = ACE.ID_ORDEM_COMPRA_GADO
 ORDER BY OC.TIPO_ABATE, ACE.ID_ORDEM_COMPRA_GADO, ACE.ID_ACERTO)sql";

// The entry invoices a settlement ties (the complementary ones left out).
constexpr std::string_view kSettlementInvoices = R"sql(SELECT DISTINCT SEQUENCIAL_NOTA_ENTRADA
  FROM ZELNA_PEC.ACERTO_NOTA_FISCAL
 WHERE ID_ACERTO = :ACERTO
   AND TIPO_NOTA <> 'C'
 ORDER BY SEQUENCIAL_NOTA_ENTRADA)sql";

// An entry invoice's heads, value and ICMS of each species (each item's own rate on its value, in
// cents), with its species group, by group.
constexpr std::string_view kInvoiceItems = R"sql(SELECT IT.ID_ESPECIE_GADO,
       EG.ID_GRUPO_ESPECIE,
       SUM(IT.QUANTIDADE) QUANTIDADE,
       SUM(IT.VALOR_TOTAL) VALOR,
       SUM(ROUND(IT.VALOR_TOTAL * IT.ALIQUOTA_ICMS / 100, 2)) ICMS
  FROM ZELNA_PEC.ITEM_ESPECIE_NOTA IT,
       ZELNA_PEC.ESPECIE_GADO EG
 WHERE IT.SEQUENCIAL_NOTA_ENTRADA = :NOTA
   AND EG.ID_ESPECIE_GADO = IT.ID_ESPECIE_GADO
 GROUP BY EG.ID_GRUPO_ESPECIE, IT.ID_ESPECIE_GADO
 ORDER BY EG.ID_GRUPO_ESPECIE, IT.ID_ESPECIE_GADO)sql";

// The species a purchase order buys, with their species group.
constexpr std::string_view kOrderSpecies = R"sql(SELECT DISTINCT IOC.ID_ESPECIE_GADO,
       EG.ID_GRUPO_ESPECIE
  FROM ZELNA_PEC.ITEM_ORDEM_COMPRA_GADO IOC,
       ZELNA_PEC.ESPECIE_GADO EG
 WHERE IOC.ID_ORDEM_COMPRA_GADO = :ORDEM
   AND EG.ID_ESPECIE_GADO = IOC.ID_ESPECIE_GADO)sql";

// A purchase order's producer invoices: their heads of each species and their value.
constexpr std::string_view kProducerHeads = R"sql(SELECT INFP.ID_ESPECIE_GADO,
       SUM(INFP.QUANTIDADE) QUANTIDADE,
       SUM(INFP.VALOR) VALOR
  FROM ZELNA_PEC.NOTA_FISCAL_PRODUTOR NFP,
       ZELNA_PEC.ITEM_NOTA_FISCAL_PRODUTOR INFP
 WHERE NFP.ID_ORDEM_COMPRA_GADO = :ORDEM
   AND INFP.ID_NOTA_FISCAL_PRODUTOR = NFP.ID_NOTA_FISCAL_PRODUTOR
 GROUP BY INFP.ID_ESPECIE_GADO)sql";

// The entry invoices that a purchase order's valid settlements settle.
constexpr std::string_view kOrderInvoices = R"sql(SELECT DISTINCT ANF.SEQUENCIAL_NOTA_ENTRADA
  FROM ZELNA_PEC.ACERTO ACE,
       ZELNA_PEC.ACERTO_NOTA_FISCAL ANF
 WHERE ACE.ID_ORDEM_COMPRA_GADO = :ORDEM
   AND ANF.ID_ACERTO = ACE.ID_ACERTO
   AND ACE.CANCELADO <> 1
   AND ANF.TIPO_NOTA <> 'C'
 ORDER BY ANF.SEQUENCIAL_NOTA_ENTRADA)sql";

// What a cache holds for the key, read and kept the first time.
template <class Value, class Read>
const Value& remembered(std::map<double, Value>& cache, double key, Read read) {
    auto found = cache.find(key);
    if (found == cache.end())
        found = cache.emplace(key, read()).first;
    return found->second;
}

// The entry invoices the rows list, in their order.
std::vector<double> entryInvoices(const QueryRows& rows) {
    std::vector<double> invoices;
    for (std::size_t i = 0; i < rows.size(); ++i)
        invoices.push_back(rows.number(i, "SEQUENCIAL_NOTA_ENTRADA"));
    return invoices;
}

// The part of the settled orders' amounts that those `holds` is true of make, placed after the
// amounts of the orders before the first of them; none where the amounts are all zero.
template <class Settled, class Amount, class Holds>
std::optional<Share> partWhere(const std::vector<Settled>& settled, Amount amountOf,
                               const Holds& holds) {
    double held = 0, all = 0, before = 0;
    bool reached = false;
    for (const Settled& s : settled) {
        const double amount = amountOf(s);
        all += amount;
        if (holds(s)) {
            held += amount;
            reached = true;
        } else if (!reached) {
            before += amount;
        }
    }
    if (all == 0)
        return std::nullopt;
    return Share(held, all, before);
}

double valueIn(const std::map<double, double>& values, double key) {
    const auto found = values.find(key);
    return found == values.end() ? 0 : found->second;
}

}  // namespace

Share InvoiceOrders::ofOrder(double entry, double order, double species) const {
    const double produced = valueIn(producedBy(order).heads, species);
    const double carriedHere = valueIn(carried(entry, species), order);
    double carriedOverall = 0, carriedBefore = 0;  // over the order's invoices, and those before
    for (double invoice : invoicesOf(order)) {
        const double heads = valueIn(carried(invoice, species), order);
        carriedOverall += heads;
        if (invoice < entry)
            carriedBefore += heads;
    }
    return {carriedHere, std::max(produced, carriedOverall), carriedBefore};
}

Share InvoiceOrders::ofType(double entry, const std::string& type, double species) const {
    return itemsWhere(entry, species, [&type](const Settled& s) { return s.type == type; });
}

Share InvoiceOrders::ofOrderItems(double entry, double order, double species) const {
    return itemsWhere(entry, species, [order](const Settled& s) { return s.order == order; });
}

Share InvoiceOrders::itemsWhere(double entry, double species,
                                const std::function<bool(const Settled&)>& holds) const {
    const std::vector<Settled>& settled = settledOf(entry);
    if (std::all_of(settled.begin(), settled.end(), holds))
        return {};
    if (std::none_of(settled.begin(), settled.end(), holds))
        return {0, 1};
    const std::map<double, double> heads = carried(entry, species);
    const std::optional<Share> part = partWhere(
        settled, [&heads](const Settled& s) { return valueIn(heads, s.order); }, holds);
    return part ? *part : grossWhere(entry, holds);
}

Share InvoiceOrders::ofGroup(double entry, double order, double group) const {
    const std::map<double, double>& bought = speciesOf(order);
    double held = 0, all = 0, before = 0;
    for (const Items& items : itemsOf(entry)) {
        if (bought.count(items.species) == 0)
            continue;
        const double value = ofOrderItems(entry, order, items.species).of(items.value);
        all += value;
        if (items.group == group)
            held += value;
        else if (items.group < group)
            before += value;
    }
    return {held, all, before};
}

double InvoiceOrders::itemsIcms(double entry, double order,
                                const std::function<bool(double, double)>& counts) const {
    double icms = 0;
    for (const Items& items : itemsOf(entry))
        if (counts(items.species, items.group))
            icms += ofOrderItems(entry, order, items.species).cut(items.icms);
    return icms;
}

Share InvoiceOrders::ofSettlement(double entry, double settlement) const {
    const std::map<double, Share>& parts = remembered(parts_, settlement, [&] {
        const std::vector<double>& invoices = invoicesTiedBy(settlement);
        std::map<double, double> left;
        double all = 0;
        for (double invoice : invoices) {
            left[invoice] = valueLeft(invoice, invoices.size());
            all += left[invoice];
        }
        // Where the settlements of fewer invoices take all, by the invoices' values.
        if (all == 0)
            for (double invoice : invoices) {
                left[invoice] = valueOf(invoice);
                all += left[invoice];
            }
        std::map<double, Share> shares;
        double before = 0;
        for (const auto& [invoice, value] : left) {
            shares[invoice] = Share(value, all, before);
            before += value;
        }
        return shares;
    });
    const auto found = parts.find(entry);
    return found == parts.end() ? Share() : found->second;
}

double InvoiceOrders::valueLeft(double entry, std::size_t invoices) const {
    double left = valueOf(entry);
    for (const Tie& tie : tiesOf(entry))
        if (invoicesTiedBy(tie.settlement).size() < invoices)
            left -= ofSettlement(entry, tie.settlement).of(tie.gross);
    return std::max(left, 0.0);
}

double InvoiceOrders::valueOf(double entry) const {
    double value = 0;
    for (const Items& items : itemsOf(entry))
        value += items.value;
    return value;
}

const std::vector<double>& InvoiceOrders::invoicesTiedBy(double settlement) const {
    return remembered(tied_, settlement, [&] {
        return entryInvoices(run_(kSettlementInvoices, {{"ACERTO", settlement}}));
    });
}

Share InvoiceOrders::grossWhere(double entry,
                                const std::function<bool(const Settled&)>& holds) const {
    return partWhere(
               settledOf(entry), [](const Settled& s) { return s.gross; }, holds)
        .value_or(Share());
}

const std::vector<InvoiceOrders::Tie>& InvoiceOrders::tiesOf(double entry) const {
    return remembered(ties_, entry, [&] {
        const QueryRows rows = run_(kSettlementTies, {{"NOTA", entry}});
        std::vector<Tie> ties;
        for (std::size_t i = 0; i < rows.size(); ++i)
            ties.push_back({rows.number(i, "ID_ACERTO"), rows.number(i, "ID_ORDEM_COMPRA_GADO"),
                            rows.text(i, "TIPO_ABATE"), rows.number(i, "VALOR_BRUTO")});
        return ties;
    });
}

const std::vector<InvoiceOrders::Settled>& InvoiceOrders::settledOf(double entry) const {
    return remembered(settled_, entry, [&] {
        std::vector<Settled> settled;
        for (const Tie& tie : tiesOf(entry)) {
            if (settled.empty() || settled.back().order != tie.order)
                settled.push_back({tie.order, tie.type, 0});
            settled.back().gross += ofSettlement(entry, tie.settlement).of(tie.gross);
        }
        return settled;
    });
}

const std::vector<double>& InvoiceOrders::invoicesOf(double order) const {
    return remembered(invoices_, order, [&] {
        return entryInvoices(run_(kOrderInvoices, {{"ORDEM", order}}));
    });
}

const std::map<double, double>& InvoiceOrders::headsOf(double entry) const {
    return remembered(heads_, entry, [&] {
        std::map<double, double> heads;
        for (const Items& items : itemsOf(entry))
            heads[items.species] = items.heads;
        return heads;
    });
}

const std::vector<InvoiceOrders::Items>& InvoiceOrders::itemsOf(double entry) const {
    return remembered(items_, entry, [&] {
        const QueryRows rows = run_(kInvoiceItems, {{"NOTA", entry}});
        std::vector<Items> items;
        for (std::size_t i = 0; i < rows.size(); ++i)
            items.push_back({rows.number(i, "ID_ESPECIE_GADO"), rows.number(i, "ID_GRUPO_ESPECIE"),
                             rows.number(i, "QUANTIDADE"), rows.number(i, "VALOR"),
                             rows.number(i, "ICMS")});
        return items;
    });
}

const std::map<double, double>& InvoiceOrders::speciesOf(double order) const {
    return remembered(species_, order, [&] {
        const QueryRows rows = run_(kOrderSpecies, {{"ORDEM", order}});
        std::map<double, double> species;
        for (std::size_t i = 0; i < rows.size(); ++i)
            species[rows.number(i, "ID_ESPECIE_GADO")] = rows.number(i, "ID_GRUPO_ESPECIE");
        return species;
    });
}

std::set<double> InvoiceOrders::groupsOf(double order) const {
    std::set<double> groups;
    for (const auto& [species, group] : speciesOf(order))
        groups.insert(group);
    return groups;
}

const InvoiceOrders::Produced& InvoiceOrders::producedBy(double order) const {
    return remembered(produced_, order, [&] {
        const QueryRows rows = run_(kProducerHeads, {{"ORDEM", order}});
        Produced produced;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            produced.heads[rows.number(i, "ID_ESPECIE_GADO")] = rows.number(i, "QUANTIDADE");
            produced.value += rows.number(i, "VALOR");
        }
        return produced;
    });
}

std::map<double, double> InvoiceOrders::carried(double entry, double species) const {
    const std::vector<Settled>& settled = settledOf(entry);
    const double heads = valueIn(headsOf(entry), species);
    // Where the invoice holds every head of the species its orders produced, each order's own.
    double produced = 0;
    for (const Settled& s : settled)
        produced += valueIn(producedBy(s.order).heads, species);
    const bool ownHeads = produced == heads;
    // The heads of the species that each order's settlements of the invoice settle.
    std::map<double, double> settledHeads;
    double all = 0;
    for (const Settled& s : settled) {
        const Produced& order = producedBy(s.order);
        const double orderHeads = valueIn(order.heads, species);
        const double settledPart = ownHeads || order.value == 0
                                       ? orderHeads
                                       : orderHeads * std::min(s.gross / order.value, 1.0);
        settledHeads[s.order] += settledPart;
        all += settledPart;
    }
    std::map<double, double> carried;
    for (const auto& [order, settledPart] : settledHeads)
        carried[order] = settled.size() == 1 ? heads : all == 0 ? 0 : heads * settledPart / all;
    return carried;
}

}  // namespace bulletin
