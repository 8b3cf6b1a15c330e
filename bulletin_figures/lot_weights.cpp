// An entry invoice's weight of a species in its slaughter lots.
#include "bulletin_figures/lot_weights.h"

#include <map>
#include <vector>

namespace bulletin {
namespace {

// The lots of PESO with their weight of the species, and the items of the species of every entry
// invoice that a valid settlement tying the lot ties, with the settlement's order and its
// slaughter type, marked when the invoice was issued on the lot's slaughter day; by invoice, own
// slaughter first, then by order.
constexpr std::string_view kLotInvoiceItems = R"sql(SELECT DISTINCT LOTES.ID_LOTE_ABATE,
       LOTES.PESO,
       IT.ID_ITEM_ESPECIE_NOTA,
       IT.SEQUENCIAL_NOTA_ENTRADA,
       IT.QUANTIDADE,
       OC.ID_ORDEM_COMPRA_GADO,
       OC.TIPO_ABATE,
       DECODE(TRUNC(NE.DATA_EMISSAO), LA.DATA_ABATE, 1, 0) DIA_DO_LOTE
  FROM (SELECT SLP.ID_LOTE_ABATE,
               SUM(SLP.PESO) PESO
          FROM ZELNA_PEC.LOTE_ABATE_PRECO SLP
         WHERE SLP.ID_ESPECIE_GADO_NOTA = :ESPECIE
           AND SLP.ID_LOTE_ABATE IN (SELECT SAL.ID_LOTE_ABATE
                                       FROM ZELNA_PEC.ACERTO_NOTA_FISCAL SANF,
                                            ZELNA_PEC.ACERTO SAC,
                                            ZELNA_PEC.ACERTO_LOTE SAL,
                                            ZELNA_PEC.ORDEM_COMPRA_GADO SOC
                                      WHERE SANF.SEQUENCIAL_NOTA_ENTRADA = :NOTA
                                        AND SAC.ID_ACERTO = SANF.ID_ACERTO
                                        AND SAC.CANCELADO <> 1
                                        AND SAL.ID_ACERTO = SAC.ID_ACERTO
                                        AND SOC.ID_ORDEM_COMPRA_GADO = SAC.ID_ORDEM_COMPRA_GADO
                                        AND SOC.TIPO_ABATE = :TIPO_ABATE
                                        AND SOC.CODIGO_EMPRESA = :CODIGO_EMPRESA)
         GROUP BY SLP.ID_LOTE_ABATE) LOTES,
       ZELNA_PEC.LOTE_ABATE LA,
       ZELNA_PEC.ACERTO_LOTE AL,
       ZELNA_PEC.ACERTO AC,
       ZELNA_PEC.ORDEM_COMPRA_GADO OC,
       ZELNA_PEC.ACERTO_NOTA_FISCAL ANF,
       ZELNA_PEC.ITEM_ESPECIE_NOTA IT,
       ZELNA_MAT.NOTA_ENTRADA NE
 WHERE LA.ID_LOTE_ABATE = LOTES.ID_LOTE_ABATE
   AND AL.ID_LOTE_ABATE = LOTES.ID_LOTE_ABATE
   AND AC.ID_ACERTO = AL.ID_ACERTO
   AND AC.CANCELADO <> 1
   AND OC.ID_ORDEM_COMPRA_GADO = AC.ID_ORDEM_COMPRA_GADO
   AND ANF.ID_ACERTO = AC.ID_ACERTO
   AND ANF.TIPO_NOTA <> 'C'
   AND IT.SEQUENCIAL_NOTA_ENTRADA = ANF.SEQUENCIAL_NOTA_ENTRADA
   AND IT.ID_ESPECIE_GADO = :ESPECIE
   AND NE.SEQUENCIAL_NOTA_ENTRADA = IT.SEQUENCIAL_NOTA_ENTRADA
 ORDER BY IT.SEQUENCIAL_NOTA_ENTRADA, OC.TIPO_ABATE, OC.ID_ORDEM_COMPRA_GADO)sql";

}  // namespace

double carriedWeight(const RunQuery& run, const InvoiceOrders& orders, double entry, double species,
                     double peso, const Slaughter& slaughter) {
    const QueryRows rows = run(kLotInvoiceItems, {{"ESPECIE", species},
                                                  {"NOTA", entry},
                                                  {"TIPO_ABATE", slaughter.type},
                                                  {"CODIGO_EMPRESA", slaughter.company}});
    // Each lot's heads of the species on the invoices it is shared among, by invoice and order
    // in the rows' order, and which of them this bulletin's are: those issued on the lot's
    // slaughter day, or every one where none was.
    struct Carried {
        double invoice, order;
        bool here;
        double heads = 0;
    };
    struct Lot {
        double weight = 0;
        std::vector<Carried> ofTheDay, ofAnyDay;
    };
    std::map<double, Lot> lots;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Lot& lot = lots[rows.number(i, "ID_LOTE_ABATE")];
        lot.weight = rows.number(i, "PESO");
        const double invoice = rows.number(i, "SEQUENCIAL_NOTA_ENTRADA");
        const double order = rows.number(i, "ID_ORDEM_COMPRA_GADO");
        // The item's heads that the invoice carries for the order.
        const double heads =
            orders.ofOrderItems(invoice, order, species).of(rows.number(i, "QUANTIDADE"));
        const auto count = [&](std::vector<Carried>& carried) {
            if (carried.empty() || carried.back().invoice != invoice ||
                carried.back().order != order)
                carried.push_back(
                    {invoice, order,
                     invoice == entry && rows.text(i, "TIPO_ABATE") == slaughter.type});
            carried.back().heads += heads;
        };
        count(lot.ofAnyDay);
        if (rows.number(i, "DIA_DO_LOTE") != 0)
            count(lot.ofTheDay);
    }
    const auto headsOf = [](const std::vector<Carried>& carried) {
        double all = 0;
        for (const Carried& c : carried)
            all += c.heads;
        return all;
    };
    double carriedElsewhere = 0;
    for (const auto& [id, lot] : lots) {
        const double ofTheDay = headsOf(lot.ofTheDay);
        const std::vector<Carried>& shared = ofTheDay != 0 ? lot.ofTheDay : lot.ofAnyDay;
        const double all = ofTheDay != 0 ? ofTheDay : headsOf(lot.ofAnyDay);
        if (all == 0)
            continue;
        double here = 0, before = 0;
        for (const Carried& carried : shared) {
            if (carried.here)
                here += Share(carried.heads, all, before).cut(lot.weight, 3);
            before += carried.heads;
        }
        carriedElsewhere += lot.weight - here;
    }
    return peso - carriedElsewhere;
}

}  // namespace bulletin
