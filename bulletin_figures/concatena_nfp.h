// Concatena_NFP: the producer invoices of a purchase order, cattle farmer and farm, as the text
// forms print them: their numbers as a compact list ("101 a 103 e 107 e 110 a 111") and what the
// forms read of the last of them (series, city, state, rate, issue date) and of all of them
// (the sums of their totals and of their ICMS).
#pragma once

#include <string>
#include <vector>

#include "bulletin_figures/query_rows.h"

namespace bulletin {

struct ProducerInvoices {
    std::string numbers;  // the compact list; "0" without any invoice
    std::string SerieNFP, CidadeNFP, UF_NFP;
    double TotalBaseNFP_OC = 0;
    double TotalIcmsNFP_OC = 0;
    double AliquotaIcmsNFP = 0;
    ora::Value DataEmissaoNFP;  // null without any invoice
};

// Numbers in ascending order cut into runs of consecutive numbers; a run of one is written as
// that number, a longer one as its first " a " its last, and the runs are joined by " e ".
// No number gives "0".
std::string compactNumberList(std::vector<long long> numbers);

// The invoices of the order OC, the farmer Pecuarista (supplier entity) and the farm Fazenda
// whose order has that slaughter type ('P' or 'T').
ProducerInvoices Concatena_NFP(const RunQuery& run, double OC, double Pecuarista, double Fazenda,
                               const std::string& tipoAbate);

}  // namespace bulletin
