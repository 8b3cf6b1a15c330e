// The tests' own working of the statement's figures.
#include "tests/bulletin/statement_expectation.h"

#include <algorithm>
#include <cmath>

#include "platform/db/format.h"
#include "platform/oracle/formats.h"

namespace {

double cents(double value) {
    return ora::roundDecimal(value, 2);
}

std::vector<std::vector<ora::Value>> rowsOf(ora::Session& session, const std::string& sql,
                                            const ora::Binds& binds) {
    auto cursor = session.execute(sql, binds);
    std::vector<std::vector<ora::Value>> rows;
    while (cursor->next()) {
        auto& row = rows.emplace_back();
        for (std::size_t i = 0; i < cursor->columns().size(); ++i)
            row.push_back(cursor->value(i));
    }
    return rows;
}

double number(const ora::Value& value) {
    return value.isNull() ? 0 : value.number();
}

}  // namespace

std::vector<ExpectedStatementRow> expectedStatement(ora::Session& session,
                                                    const BulletinRow& bulletin) {
    const bool bubalinos =
        rowsOf(session, "SELECT DESCRICAO FROM ZELNA_PEC.GRUPO_ESPECIE WHERE ID_GRUPO_ESPECIE = :G",
               {{"G", bulletin.group}})
            .at(0)
            .at(0) == ora::Value("BUBALINOS");
    const bool severalBulletins = rowsOf(session,
                                         "SELECT COUNT(*) FROM ZELNA_PEC.BOLETIM_ABATE"
                                         " WHERE CODIGO_EMPRESA = :E AND DATA = :D",
                                         {{"E", bulletin.company}, {"D", bulletin.day}})
                                      .at(0)
                                      .at(0)
                                      .number() > 1;
    const ora::Binds day{{"DIA", bulletin.day}, {"UF", bulletin.uf}, {"EMPRESA", bulletin.company}};
    ora::Binds ofTheBulletin = day;
    ofTheBulletin["TIPO"] = bulletin.type;
    ofTheBulletin["GRUPO"] = bulletin.group;
    ofTheBulletin["AGRUPADO"] = bulletin.grouped;
    std::vector<ExpectedStatementRow> rows;
    const auto settled = rowsOf(
        session,
        "SELECT DISTINCT NE.NOTA_ENTRADA, NE.ALIQUOTA_ICMS, NE.ID_PROPRIEDADE_RURAL, "
        "ENT.ID_ENTIDADE,"
        "       ENT.REGIME_ESPECIAL, AC.ID_ORDEM_COMPRA_GADO, AC.ICMS_ORIGEM, AC.VALOR_BRUTO, "
        "CID.UF"
        "  FROM ZELNA_MAT.NOTA_ENTRADA NE, ZELNA_PEC.ACERTO_NOTA_FISCAL ANF, ZELNA_PEC.ACERTO AC,"
        "       ZELNA_PEC.ORDEM_COMPRA_GADO OC, ZELNA_PEC.PROPRIEDADE_RURAL PPR, ZELNA_FIN.CEP CEP,"
        "       ZELNA_FIN.CIDADE CID, ZELNA_MAT.FORNECEDOR FORN, ZELNA_VEN.ENTIDADE ENT"
        " WHERE ANF.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA"
        "   AND AC.ID_ACERTO = ANF.ID_ACERTO AND AC.CANCELADO = 0"
        "   AND OC.ID_ORDEM_COMPRA_GADO = AC.ID_ORDEM_COMPRA_GADO"
        "   AND PPR.ID_PROPRIEDADE_RURAL = NE.ID_PROPRIEDADE_RURAL AND CEP.CEP = PPR.CEP"
        "   AND CID.CODIGO_CIDADE = CEP.CODIGO_CIDADE"
        "   AND FORN.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR AND ENT.ID_ENTIDADE = "
        "FORN.ID_ENTIDADE"
        "   AND NE.COMPLEMENTO = 0 AND TRUNC(NE.DATA_EMISSAO) = :DIA AND CID.UF <> :UF"
        "   AND OC.CODIGO_EMPRESA = :EMPRESA AND OC.TIPO_ABATE = :TIPO"
        "   AND (:AGRUPADO = 0 OR EXISTS (SELECT 1 FROM ZELNA_PEC.ITEM_ESPECIE_NOTA IT,"
        "        ZELNA_PEC.ESPECIE_GADO EG WHERE IT.SEQUENCIAL_NOTA_ENTRADA = "
        "NE.SEQUENCIAL_NOTA_ENTRADA"
        "        AND EG.ID_ESPECIE_GADO = IT.ID_ESPECIE_GADO AND EG.ID_GRUPO_ESPECIE = :GRUPO))",
        ofTheBulletin);
    for (const auto& invoice : settled) {
        const double order = invoice[5].number();
        const std::string farmUf(invoice[8].text());
        ExpectedStatementRow row;
        row.numeroNfe = invoice[0].number();
        row.uf = farmUf;
        double discounted = 0, full = 0;
        const auto producerInvoices =
            rowsOf(session,
                   "SELECT ID_NOTA_FISCAL_PRODUTOR, VALOR_TOTAL, ALIQUOTA_ICMS"
                   "  FROM ZELNA_PEC.NOTA_FISCAL_PRODUTOR WHERE ID_ORDEM_COMPRA_GADO = :OC"
                   "   AND ID_ENTIDADE = :ENT AND ID_PROPRIEDADE_RURAL = :FARM"
                   " ORDER BY NUMERO_NOTA_FISCAL_PRODUTOR",
                   {{"OC", order}, {"ENT", invoice[3]}, {"FARM", invoice[2]}});
        std::vector<std::pair<double, double>> headsBySpecies;
        for (const auto& producer : producerInvoices) {
            row.base += producer[1].number();
            row.rate = producer[2].number();
            for (const auto& item :
                 rowsOf(session,
                        "SELECT ID_ESPECIE_GADO, SUM(VALOR), SUM(QUANTIDADE)"
                        "  FROM ZELNA_PEC.ITEM_NOTA_FISCAL_PRODUTOR"
                        " WHERE ID_NOTA_FISCAL_PRODUTOR = :N GROUP BY ID_ESPECIE_GADO",
                        {{"N", producer[0]}})) {
                const double icms = item[1].number() * row.rate / 100;
                const double discount =
                    number(rowsOf(session,
                                  "SELECT DESCONTO_ICMS FROM ZELNA_PEC.PAUTA_COMPRA_GADO"
                                  " WHERE ID_ESPECIE_GADO = :E AND UF = :UF",
                                  {{"E", item[0]}, {"UF", farmUf}})
                               .at(0)
                               .at(0));
                full += icms;
                discounted += cents(icms - icms * discount / 100);
                auto species =
                    std::find_if(headsBySpecies.begin(), headsBySpecies.end(),
                                 [&](const auto& s) { return s.first == item[0].number(); });
                if (species == headsBySpecies.end())
                    headsBySpecies.emplace_back(item[0].number(), item[2].number());
                else
                    species->second += item[2].number();
            }
        }
        if (severalBulletins) {
            row.base = 0;
            for (const auto& [species, heads] : headsBySpecies)
                row.base +=
                    heads * rowsOf(session,
                                   "SELECT VALOR_PAUTA FROM ZELNA_PEC.ITEM_ORDEM_COMPRA_GADO"
                                   " WHERE ID_ORDEM_COMPRA_GADO = :OC AND ID_ESPECIE_GADO = :E",
                                   {{"OC", order}, {"E", species}})
                                .at(0)
                                .at(0)
                                .number();
        }
        const double found = invoice[4].number() != 0         ? full
                             : severalBulletins && !bubalinos ? invoice[6].number()
                                                              : discounted;
        const double cap = cents(invoice[1].number() * invoice[7].number() / 100);
        row.icmsPago = cents(found);
        row.credit = cents(std::min(found, cap));
        row.operation = invoice[7].number();
        row.incidente = cents(invoice[1].number() * invoice[7].number() / 100);
        row.base = cents(row.base);
        rows.push_back(row);
    }
    for (const auto& complementary :
         rowsOf(session,
                "SELECT NE.NOTA_ENTRADA, CID.UF, TE.BASE_CALCULO, TE.ALIQUOTA, TE.IMPOSTO_CREDITADO"
                "  FROM ZELNA_MAT.NOTA_ENTRADA NE, ZELNA_MAT.TRIBUTACAO_ENTRADA TE,"
                "       ZELNA_PEC.PROPRIEDADE_RURAL PPR, ZELNA_FIN.CEP CEP, ZELNA_FIN.CIDADE CID"
                " WHERE TE.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA"
                "   AND TE.CODIGO_TIPO_IMPOSTO = 1 AND NE.COMPLEMENTO = 1"
                "   AND PPR.ID_PROPRIEDADE_RURAL = NE.ID_PROPRIEDADE_RURAL AND CEP.CEP = PPR.CEP"
                "   AND CID.CODIGO_CIDADE = CEP.CODIGO_CIDADE AND CID.UF <> :UF"
                "   AND TRUNC(NE.DATA_EMISSAO) = :DIA AND NE.CODIGO_EMPRESA = :EMPRESA",
                day)) {
        ExpectedStatementRow row;
        row.numeroNfe = complementary[0].number();
        row.uf = complementary[1].text();
        row.base = complementary[2].number();
        row.rate = complementary[3].number();
        row.icmsPago = row.incidente = row.credit = complementary[4].number();
        rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end(),
              [](const auto& a, const auto& b) { return a.numeroNfe < b.numeroNfe; });
    return rows;
}

double expectedTotal(const std::vector<ExpectedStatementRow>& rows) {
    double total = 0;
    for (const ExpectedStatementRow& row : rows)
        total += row.credit;
    return cents(total);
}

std::string amountText(double value) {
    return db::FormatFloat("###,###,##0.00", value);
}

std::vector<std::string> printedAmounts(const ExpectedStatementRow& row) {
    std::vector<std::string> amounts{amountText(row.base), amountText(row.icmsPago)};
    if (row.operation)
        amounts.push_back(amountText(*row.operation));
    amounts.push_back(amountText(row.incidente));
    amounts.push_back(amountText(row.credit));
    return amounts;
}
