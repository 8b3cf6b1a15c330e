// The ICMS credit statement's rows.
#include "bulletin_figures/statement_lines.h"

#include <cmath>
#include <set>

#include "bulletin_figures/concatena_nfp.h"
#include "bulletin_figures/source_queries.h"
#include "platform/oracle/formats.h"

namespace bulletin {
namespace {

namespace queries = source_queries;

double cents(double amount) {
    return ora::roundDecimal(amount, 2);
}

// The species ICMS of one entry invoice and order, as its species query reads it; all zero
// when the query finds no species.
struct SpeciesIcms {
    double icmsTotal = 0;
    double comDesconto = 0;
    double valorIcms = 0;
    double otherEntries = 0;  // the producer invoices' value of heads other entry invoices carry
};

SpeciesIcms speciesIcms(const QueryRows& rows) {
    if (rows.empty())
        return {};
    return {rows.number(0, "ICMS_TOTAL"), rows.number(0, "VALOR_ICMS_COM_DESCONTO"),
            rows.number(0, "VALOR_ICMS"), rows.number(0, "VALOR_OUTRAS_ENTRADAS")};
}

// The schedule value of the order's heads: each species once, as every producer invoice of the
// species repeats it.
double scheduleBase(const QueryRows& rows) {
    std::set<double> seen;
    double base = 0;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (seen.insert(rows.number(i, "ID_ESPECIE_GADO")).second)
            base += rows.number(i, "VALOR_BASE");
    return base;
}

class StatementComputation {
  public:
    StatementComputation(const RunQuery& run, const StatementBulletin& bulletin)
        : run_(run), bulletin_(bulletin), bulletinsOfTheDay_(countBulletins()) {}

    StatementLine line(const QueryRows& rows, std::size_t i) const {
        StatementLine line;
        line.complementary = rows.number(i, "COMPLEMENTO") != 0;
        const ProducerInvoices invoices = Concatena_NFP(
            run_, rows.number(i, "ID_ORDEM_COMPRA_GADO"), rows.number(i, "ID_ENTIDADE"),
            rows.number(i, "ID_PROPRIEDADE_RURAL"), bulletin_.type);
        const std::string serie = orElse(rows.text(i, "SERIE_ICMS"), invoices.SerieNFP);
        line.serieIcms = serie.substr(0, 3);
        line.cidadeIcms = orElse(rows.text(i, "CIDADE_ICMS"), invoices.CidadeNFP);
        line.numeroNfe = rows.number(i, "NUMERO_NFE");
        line.serie = rows.text(i, "SERIE");
        if (line.complementary) {
            const double credited = cents(rows.number(i, "IMPOSTO_CREDITADO"));
            line.uf = rows.text(i, "UF");
            line.baseCalculo = cents(rows.number(i, "BASE_CALCULO"));
            line.aliquotaIcms = rows.number(i, "ALIQUOTA");
            line.icmsPago = credited;
            line.icmsIncidente = credited;
            line.contaGrafica = credited;
            return line;
        }
        line.dataIcms = proofDay(rows.value(i, "DATA_ICMS"), invoices.DataEmissaoNFP);
        line.especieIcms = orElse(rows.text(i, "ESPECIE_ICMS"), "NFP");
        line.documentoIcms = orElse(rows.text(i, "DOCUMENTO_ICMS"), invoices.numbers);
        line.uf = invoices.UF_NFP;
        line.aliquotaIcms = invoices.AliquotaIcmsNFP;

        const ora::Binds speciesBinds{{"ORDEM_COMPRA", rows.number(i, "ID_ORDEM_COMPRA_GADO")},
                                      {"PPDRURAL", rows.number(i, "ID_PROPRIEDADE_RURAL")},
                                      {"NOTA_ENTRADA", rows.number(i, "SEQUENCIAL_NOTA_ENTRADA")},
                                      {"UF", invoices.UF_NFP},
                                      {"TIPO_ABATE", bulletin_.type}};
        const bool severalBulletins = bulletinsOfTheDay_ >= 2;
        QueryRows perGroup;
        if (bulletin_.bubalinos || severalBulletins) {
            ora::Binds binds = speciesBinds;
            binds["ESPECIE"] = bulletin_.group;
            binds["P_GERAR_AGRUPADO_GRUPO_ESPECIE"] = bulletin_.grouped;
            perGroup = run_(queries::Q_EspeciesUF, binds);
        }
        const SpeciesIcms bySpecies = bulletin_.bubalinos
                                          ? SpeciesIcms{}
                                          : speciesIcms(run_(queries::Q_Especies, speciesBinds));
        const SpeciesIcms ofTheRow = bulletin_.bubalinos ? speciesIcms(perGroup) : bySpecies;

        line.baseCalculo =
            cents(severalBulletins ? scheduleBase(perGroup)
                                   : invoices.TotalBaseNFP_OC - ofTheRow.otherEntries);
        double credit = 0;
        if (rows.number(i, "REGIME_ESPECIAL") != 0)
            credit = ofTheRow.icmsTotal;
        else if (bulletin_.bubalinos)
            credit = ofTheRow.comDesconto;
        else if (severalBulletins)
            credit = rows.number(i, "ICMS_ORIGEM");
        else
            credit = bySpecies.comDesconto;
        line.icmsPago = cents(credit);
        line.contaGrafica = cents(credit > ofTheRow.valorIcms ? ofTheRow.valorIcms : credit);

        const QueryRows settled =
            run_(queries::Q_ValorNFPs, {{"NOTA", rows.number(i, "SEQUENCIAL_NOTA_ENTRADA")}});
        const double operation = settled.empty() ? 0 : settled.number(0, "TOTAL");
        line.valorOperacao = cents(operation);
        line.icmsIncidente = cents(rows.number(i, "ALIQUOTA_ICMS") * operation / 100);
        return line;
    }

  private:
    static std::string orElse(const std::string& text, const std::string& otherwise) {
        return text.empty() ? otherwise : text;
    }

    // The proof's day, or the producer invoices' issue day when the settlement has none.
    static ora::Value proofDay(const ora::Value& proof, const ora::Value& issued) {
        const ora::Value& day = proof.isNull() ? issued : proof;
        if (day.kind() != ora::Kind::Date)
            return {};
        return ora::Date{std::floor(day.date().days)};
    }

    // The company's bulletins of the bulletin's day, of every type and group.
    double countBulletins() const {
        const QueryRows rows = run_(queries::Q_ContaBoletins, {{"DATA_INICIAL", bulletin_.day},
                                                               {"DATA_FINAL", bulletin_.day},
                                                               {"EMPRESA", bulletin_.company}});
        return rows.empty() ? 0 : rows.number(0, "CONTADOR");
    }

    const RunQuery& run_;
    const StatementBulletin& bulletin_;
    double bulletinsOfTheDay_;
};

}  // namespace

ora::Binds sourceBinds(const StatementBulletin& bulletin) {
    return {{"TIPO_ABATE", bulletin.type},
            {"ESPECIE", bulletin.group},
            {"DATA", bulletin.day},
            {"CODIGO_EMPRESA", bulletin.company},
            {"P_GERAR_AGRUPADO_GRUPO_ESPECIE", bulletin.grouped},
            {"UF", bulletin.uf}};
}

std::vector<StatementLine> statementLines(const RunQuery& run, const StatementBulletin& bulletin,
                                          const QueryRows& sourceRows) {
    const StatementComputation computation(run, bulletin);
    std::vector<StatementLine> lines;
    for (std::size_t i = 0; i < sourceRows.size(); ++i)
        lines.push_back(computation.line(sourceRows, i));
    return lines;
}

std::vector<StatementLine> statementLines(const RunQuery& run, const StatementBulletin& bulletin) {
    return statementLines(run, bulletin,
                          run(source_queries::Q_DemonstrativoCreditoICMS, sourceBinds(bulletin)));
}

}  // namespace bulletin
