// The producer-invoice lookup of the text forms.
#include "bulletin_figures/concatena_nfp.h"

#include <algorithm>
#include <cmath>

#include "bulletin_figures/source_queries.h"

namespace bulletin {

std::string compactNumberList(std::vector<long long> numbers) {
    if (numbers.empty())
        return "0";
    std::sort(numbers.begin(), numbers.end());
    std::string list;
    for (std::size_t first = 0; first < numbers.size();) {
        std::size_t last = first;
        while (last + 1 < numbers.size() && numbers[last + 1] == numbers[last] + 1)
            ++last;
        if (!list.empty())
            list += " e ";
        list += std::to_string(numbers[first]);
        if (last > first)
            list += " a " + std::to_string(numbers[last]);
        first = last + 1;
    }
    return list;
}

ProducerInvoices Concatena_NFP(const RunQuery& run, double OC, double Pecuarista, double Fazenda,
                               const std::string& tipoAbate) {
    const QueryRows rows = run(source_queries::Q_Concatena_NFP, {{"OC", OC},
                                                                 {"ENTIDADE", Pecuarista},
                                                                 {"TIPO_ABATE", tipoAbate},
                                                                 {"ID_PROPRIEDADE", Fazenda}});
    std::vector<long long> numbers;
    for (std::size_t i = 0; i < rows.size(); ++i)
        numbers.push_back(std::llround(rows.number(i, "NUMERO_NOTA_FISCAL_PRODUTOR")));
    ProducerInvoices found;
    found.numbers = compactNumberList(std::move(numbers));
    if (rows.empty())
        return found;
    const std::size_t last = rows.size() - 1;
    found.SerieNFP = rows.text(last, "SERIE");
    found.CidadeNFP = rows.text(last, "CIDADE");
    found.UF_NFP = rows.text(last, "UF");
    found.TotalBaseNFP_OC = rows.number(last, "SOMA_BASE_CALCULO");
    found.TotalIcmsNFP_OC = rows.number(last, "SOMA_VALOR_ICMS");
    found.AliquotaIcmsNFP = rows.number(last, "ALIQUOTA_ICMS");
    found.DataEmissaoNFP = rows.value(last, "DATA_EMISSAO");
    return found;
}

}  // namespace bulletin
