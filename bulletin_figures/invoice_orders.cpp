// An entry invoice's parts of its purchase orders.
#include "bulletin_figures/invoice_orders.h"

#include <algorithm>

namespace bulletin {
namespace {

// An entry invoice's valid settlements (the ties of complementary invoices left out), with their
// purchase order, its slaughter type and their gross value, the value of the invoice's items and
// that of the items of all the entry invoices each settlement ties.
constexpr std::string_view kSettlementTies = R"sql(SELECT ACE.ID_ACERTO,
       ACE.ID_ORDEM_COMPRA_GADO,
       OC.TIPO_ABATE,
       ACE.VALOR_BRUTO,
       (SELECT SUM(IT.VALOR_TOTAL)
          FROM ZELNA_PEC.ITEM_ESPECIE_NOTA IT
         WHERE IT.SEQUENCIAL_NOTA_ENTRADA = ANF.SEQUENCIAL_NOTA_ENTRADA) VALOR_NOTA,
       (SELECT SUM(IT.VALOR_TOTAL)
          FROM ZELNA_PEC.ACERTO_NOTA_FISCAL TANF,
               ZELNA_PEC.ITEM_ESPECIE_NOTA IT
         WHERE TANF.ID_ACERTO = ACE.ID_ACERTO
           AND TANF.TIPO_NOTA <> 'C'
           AND IT.SEQUENCIAL_NOTA_ENTRADA = TANF.SEQUENCIAL_NOTA_ENTRADA) VALOR_NOTAS
  FROM ZELNA_PEC.ACERTO_NOTA_FISCAL ANF,
       ZELNA_PEC.ACERTO ACE,
       ZELNA_PEC.ORDEM_COMPRA_GADO OC
 WHERE ANF.SEQUENCIAL_NOTA_ENTRADA = :NOTA
   AND ACE.ID_ACERTO = ANF.ID_ACERTO
   AND ACE.CANCELADO <> 1
   AND ANF.TIPO_NOTA <> 'C'
   AND OC.ID_ORDEM_COMPRA_GADO = ACE.ID_ORDEM_COMPRA_GADO
 ORDER BY ACE.ID_ORDEM_COMPRA_GADO, ACE.ID_ACERTO)sql";

// An entry invoice's heads of each species.
constexpr std::string_view kInvoiceHeads = R"sql(SELECT IT.ID_ESPECIE_GADO,
       SUM(IT.QUANTIDADE) QUANTIDADE
  FROM ZELNA_PEC.ITEM_ESPECIE_NOTA IT
 WHERE IT.SEQUENCIAL_NOTA_ENTRADA = :NOTA
 GROUP BY IT.ID_ESPECIE_GADO)sql";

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
   AND ANF.TIPO_NOTA <> 'C')sql";

// What a cache holds for the key, read and kept the first time.
template <class Value, class Read>
const Value& remembered(std::map<double, Value>& cache, double key, Read read) {
    auto found = cache.find(key);
    if (found == cache.end())
        found = cache.emplace(key, read()).first;
    return found->second;
}

double valueIn(const std::map<double, double>& values, double key) {
    const auto found = values.find(key);
    return found == values.end() ? 0 : found->second;
}

}  // namespace

Share InvoiceOrders::ofOrder(double entry, double order, double species) const {
    const double produced = valueIn(producedBy(order).heads, species);
    const double carriedHere = valueIn(carried(entry, species), order);
    double carriedOverall = 0;  // over the order's invoices, this one among them
    for (double invoice : invoicesOf(order))
        carriedOverall += valueIn(carried(invoice, species), order);
    return {carriedHere, std::max(produced, carriedOverall)};
}

Share InvoiceOrders::ofType(double entry, const std::string& type, double species) const {
    const std::vector<Settled>& settled = settledOf(entry);
    const auto ofThatType = [&type](const Settled& s) { return s.type == type; };
    if (std::all_of(settled.begin(), settled.end(), ofThatType))
        return {1, 1};
    if (std::none_of(settled.begin(), settled.end(), ofThatType))
        return {0, 1};
    double ofTheType = 0, all = 0;
    for (const auto& [order, heads] : carried(entry, species)) {
        all += heads;
        for (const Settled& s : settled)
            if (s.order == order && ofThatType(s))
                ofTheType += heads;
    }
    if (all == 0)
        return grossOfType(entry, type);
    return {ofTheType, all};
}

Share InvoiceOrders::grossOfOrder(double entry, double order) const {
    return grossWhere(entry, [order](const Settled& s) { return s.order == order; });
}

Share InvoiceOrders::ofSettlement(double entry, double settlement) const {
    for (const Tie& tie : tiesOf(entry))
        if (tie.settlement == settlement)
            return tie.part;
    return {};
}

Share InvoiceOrders::grossTaken(double entry) const {
    return grossTakenWhere(entry, [](const Tie&) { return true; });
}

Share InvoiceOrders::grossTaken(double entry, double order) const {
    return grossTakenWhere(entry, [order](const Tie& tie) { return tie.order == order; });
}

Share InvoiceOrders::grossTakenWhere(double entry,
                                     const std::function<bool(const Tie&)>& holds) const {
    double taken = 0, whole = 0;
    for (const Tie& tie : tiesOf(entry))
        if (holds(tie)) {
            taken += tie.part.of(tie.gross);
            whole += tie.gross;
        }
    return {taken, whole};
}

Share InvoiceOrders::grossOfType(double entry, const std::string& type) const {
    return grossWhere(entry, [&type](const Settled& s) { return s.type == type; });
}

Share InvoiceOrders::grossWhere(double entry,
                                const std::function<bool(const Settled&)>& holds) const {
    double held = 0, all = 0;
    for (const Settled& s : settledOf(entry)) {
        all += s.gross;
        if (holds(s))
            held += s.gross;
    }
    return {held, all};
}

const std::vector<InvoiceOrders::Tie>& InvoiceOrders::tiesOf(double entry) const {
    return remembered(ties_, entry, [&] {
        const QueryRows rows = run_(kSettlementTies, {{"NOTA", entry}});
        std::vector<Tie> ties;
        for (std::size_t i = 0; i < rows.size(); ++i)
            ties.push_back({rows.number(i, "ID_ACERTO"), rows.number(i, "ID_ORDEM_COMPRA_GADO"),
                            rows.text(i, "TIPO_ABATE"), rows.number(i, "VALOR_BRUTO"),
                            Share(rows.number(i, "VALOR_NOTA"), rows.number(i, "VALOR_NOTAS"))});
        return ties;
    });
}

const std::vector<InvoiceOrders::Settled>& InvoiceOrders::settledOf(double entry) const {
    return remembered(settled_, entry, [&] {
        std::vector<Settled> settled;
        for (const Tie& tie : tiesOf(entry)) {
            if (settled.empty() || settled.back().order != tie.order)
                settled.push_back({tie.order, tie.type, 0});
            settled.back().gross += tie.part.of(tie.gross);
        }
        return settled;
    });
}

const std::vector<double>& InvoiceOrders::invoicesOf(double order) const {
    return remembered(invoices_, order, [&] {
        const QueryRows rows = run_(kOrderInvoices, {{"ORDEM", order}});
        std::vector<double> invoices;
        for (std::size_t i = 0; i < rows.size(); ++i)
            invoices.push_back(rows.number(i, "SEQUENCIAL_NOTA_ENTRADA"));
        return invoices;
    });
}

const std::map<double, double>& InvoiceOrders::headsOf(double entry) const {
    return remembered(heads_, entry, [&] {
        const QueryRows rows = run_(kInvoiceHeads, {{"NOTA", entry}});
        std::map<double, double> heads;
        for (std::size_t i = 0; i < rows.size(); ++i)
            heads[rows.number(i, "ID_ESPECIE_GADO")] = rows.number(i, "QUANTIDADE");
        return heads;
    });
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
    // The heads of the species that each order's settlements of the invoice settle.
    std::map<double, double> settledHeads;
    double all = 0;
    for (const Settled& s : settled) {
        const Produced& produced = producedBy(s.order);
        const double heads = valueIn(produced.heads, species);
        const double settledPart = produced.value == 0 ? heads : heads * s.gross / produced.value;
        settledHeads[s.order] += settledPart;
        all += settledPart;
    }
    const double heads = valueIn(headsOf(entry), species);
    std::map<double, double> carried;
    for (const auto& [order, settledPart] : settledHeads)
        carried[order] = settled.size() == 1 ? heads : all == 0 ? 0 : heads * settledPart / all;
    return carried;
}

}  // namespace bulletin
