// The producer invoices' ICMS that an entry invoice takes.
#include "bulletin_figures/producer_icms.h"

#include <map>
#include <utility>

#include "platform/oracle/formats.h"

namespace bulletin {
namespace {

Share shareOf(const QueryRows& rows, std::size_t i, const InvoiceOrders& orders, double entry) {
    return orders.ofOrder(entry, rows.number(i, "ID_ORDEM_COMPRA_GADO"),
                          rows.number(i, "ID_ESPECIE_GADO"));
}

}  // namespace

ProducerIcms producerIcms(const QueryRows& rows, const InvoiceOrders& orders, double entry) {
    ProducerIcms icms;
    icms.found = !rows.empty();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Share share = shareOf(rows, i, orders, entry);
        const double especie = rows.number(i, "ICMS_ESPECIE");
        icms.icmsTotal += share.cut(especie);
        icms.comDesconto += ora::roundDecimal(
            share.cut(especie - (especie * rows.number(i, "DESCONTO_ICMS") / 100)), 2);
        icms.valorIcms = rows.number(i, "VALOR_ICMS");
        const double value = rows.number(i, "VALOR_ESPECIE");
        icms.otherEntries += value - share.cut(value);
        icms.value += value;
    }
    return icms;
}

double scheduleBase(const QueryRows& rows, const InvoiceOrders& orders, double entry) {
    // Each order's producer heads of a species, over its producer invoices, and their value.
    std::map<std::pair<double, double>, std::pair<double, double>> heads;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto& [produced, schedule] =
            heads[{rows.number(i, "ID_ORDEM_COMPRA_GADO"), rows.number(i, "ID_ESPECIE_GADO")}];
        produced += rows.number(i, "QUANTIDADE");
        schedule = rows.number(i, "VALOR_PAUTA");
    }
    double base = 0;
    for (const auto& [key, amounts] : heads)
        base += orders.ofOrder(entry, key.first, key.second).cut(amounts.second * amounts.first);
    return base;
}

}  // namespace bulletin
