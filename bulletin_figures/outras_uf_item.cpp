// The section III item's taxed value and credit.
#include "bulletin_figures/outras_uf_item.h"

#include "bulletin_figures/concatena_nfp.h"
#include "bulletin_figures/source_queries.h"

namespace bulletin {

OutrasUFItem outrasUFItem(const RunQuery& run, const RowNumber& row, const std::string& tipoAbate,
                          std::string& UF_NFP) {
    const double order = row("ID_ORDEM_COMPRA_GADO");
    const double entity = row("ID_ENTIDADE");
    const double farm = row("ID_PROPRIEDADE_RURAL");
    if (order != 0)
        UF_NFP = Concatena_NFP(run, order, entity, farm, tipoAbate).UF_NFP;
    const QueryRows credit =
        run(source_queries::Q_CreditoOutrasUF, {{"PPDRURAL", farm},
                                                {"NOTA_ENTRADA", row("SEQUENCIAL_NOTA_ENTRADA")},
                                                {"ORDEM_COMPRA", order},
                                                {"UF", UF_NFP},
                                                {"TIPO_ABATE", tipoAbate},
                                                {"ENTIDADE", entity},
                                                {"Especie", row("ID_ESPECIE_GADO")}});
    const double VrCreditoAux = credit.empty() ? 0 : credit.number(0, "ICMS_TOTAL");
    OutrasUFItem item;
    item.taxedValue = row("TOTAL_ITEM") + VrCreditoAux;
    const double valor = row("ALIQUOTA_ICMS") * item.taxedValue / 100;
    double found = row("VALOR_CREDITO");
    if (!credit.empty())
        found = row("REGIME_ESPECIAL") != 0 ? VrCreditoAux
                                            : credit.number(0, "VALOR_ICMS_COM_DESCONTO");
    item.credit = valor < found ? valor : found;
    return item;
}

}  // namespace bulletin
