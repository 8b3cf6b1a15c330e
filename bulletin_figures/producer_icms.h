// The ICMS of the producer invoices of an entry invoice's purchase orders, as the section III
// credit query and the statement's species queries read it (Q_CreditoOutrasUF, Q_Especies,
// Q_EspeciesUF: a row per order, species and producer invoice), of which the entry invoice takes
// the part it carries of each order and species (bulletin_figures/invoice_orders.h), each producer
// invoice's amounts cut to cents in the invoice's place among the order's invoices.
#pragma once

#include "bulletin_figures/invoice_orders.h"
#include "bulletin_figures/query_rows.h"

namespace bulletin {

struct ProducerIcms {
    bool found = false;      // the query found producer invoices
    double icmsTotal = 0;    // ICMS_TOTAL: the ICMS the invoice takes
    double comDesconto = 0;  // VALOR_ICMS_COM_DESCONTO: the same less the schedule's discount,
                             // rounded to cents on each producer invoice
    double valorIcms = 0;    // VALOR_ICMS: the entry invoice's rate on its settlements' gross value
    double otherEntries = 0;  // the producer invoices' value of the heads other invoices carry
    double value = 0;         // VALOR_ESPECIE: the producer invoices' value, all of it
};

ProducerIcms producerIcms(const QueryRows& rows, const InvoiceOrders& orders, double entry);

// The schedule value (VALOR_PAUTA, Q_EspeciesUF) of the heads of each order's species that the
// entry invoice carries.
double scheduleBase(const QueryRows& rows, const InvoiceOrders& orders, double entry);

}  // namespace bulletin
