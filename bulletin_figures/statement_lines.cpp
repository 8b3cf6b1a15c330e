// The ICMS credit statement's rows.
#include "bulletin_figures/statement_lines.h"

#include <cmath>
#include <map>
#include <set>

#include "bulletin_figures/concatena_nfp.h"
#include "bulletin_figures/item_shares.h"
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

// The part of an entry invoice's amounts that a bulletin covers: the part of the value of the
// invoice's items (or of those of one purchase order's species) that its items of the bulletin's
// species hold; the whole when they are all of them, or when the items hold no value to share by.
class InvoicePart {
  public:
    InvoicePart() = default;
    InvoicePart(double covered, double whole) : covered_(covered), whole_(whole) {}

    double of(double amount) const {
        return covered_ == whole_ || whole_ == 0 ? amount : amount * covered_ / whole_;
    }

  private:
    double covered_ = 0, whole_ = 0;
};

// What a bulletin covers of an entry invoice as a whole, and of the part of it that one of its
// purchase orders settles.
struct CoveredParts {
    InvoicePart invoice, order;
};

class StatementComputation {
  public:
    StatementComputation(const RunQuery& run, const StatementBulletin& bulletin)
        : run_(run), bulletin_(bulletin), bulletinsOfTheDay_(countBulletins()) {}

    // A complementary invoice's one row; a settled invoice's row per valid settlement, of each
    // purchase order the invoice was entered for.
    std::vector<StatementLine> lines(const QueryRows& rows) const {
        std::vector<StatementLine> lines(rows.size());
        std::map<double, std::vector<std::vector<std::size_t>>> settled;  // by entry invoice
        for (const std::vector<std::size_t>& order :
             groupsOf(rows, "SEQUENCIAL_NOTA_ENTRADA", "ID_ORDEM_COMPRA_GADO")) {
            if (rows.number(order.front(), "COMPLEMENTO") == 0)
                settled[rows.number(order.front(), "SEQUENCIAL_NOTA_ENTRADA")].push_back(order);
            else
                for (std::size_t i : order)
                    lines[i] = complementaryLine(rows, i);
        }
        for (const auto& [entry, orders] : settled)
            settledLines(rows, entry, orders, lines);
        return lines;
    }

  private:
    // A row's proof series and city (the producer invoices' where the row has none) and its
    // entry invoice's number and series.
    StatementLine rowLine(const QueryRows& rows, std::size_t i,
                          const ProducerInvoices& invoices) const {
        StatementLine line;
        line.complementary = rows.number(i, "COMPLEMENTO") != 0;
        const std::string serie = orElse(rows.text(i, "SERIE_ICMS"), invoices.SerieNFP);
        line.serieIcms = serie.substr(0, 3);
        line.cidadeIcms = orElse(rows.text(i, "CIDADE_ICMS"), invoices.CidadeNFP);
        line.numeroNfe = rows.number(i, "NUMERO_NFE");
        line.serie = rows.text(i, "SERIE");
        return line;
    }

    ProducerInvoices producerInvoices(const QueryRows& rows, std::size_t i) const {
        return Concatena_NFP(run_, rows.number(i, "ID_ORDEM_COMPRA_GADO"),
                             rows.number(i, "ID_ENTIDADE"), rows.number(i, "ID_PROPRIEDADE_RURAL"),
                             bulletin_.type);
    }

    StatementLine complementaryLine(const QueryRows& rows, std::size_t i) const {
        StatementLine line = rowLine(rows, i, producerInvoices(rows, i));
        const double credited = cents(rows.number(i, "IMPOSTO_CREDITADO"));
        line.uf = rows.text(i, "UF");
        line.baseCalculo = cents(rows.number(i, "BASE_CALCULO"));
        line.aliquotaIcms = rows.number(i, "ALIQUOTA");
        line.icmsPago = credited;
        line.icmsIncidente = credited;
        line.contaGrafica = credited;
        return line;
    }

    // The rows of one settled entry invoice, by purchase order. The invoice's operation value is
    // found for the part of it the bulletin covers and shared among all its settlements by their
    // gross values, so that it counts once over the invoice's orders.
    void settledLines(const QueryRows& rows, double entry,
                      const std::vector<std::vector<std::size_t>>& orders,
                      std::vector<StatementLine>& lines) const {
        std::vector<CoveredParts> parts;
        std::vector<std::size_t> settlements;
        for (const std::vector<std::size_t>& order : orders) {
            parts.push_back(covered(entry, rows.number(order.front(), "ID_ORDEM_COMPRA_GADO")));
            settlements.insert(settlements.end(), order.begin(), order.end());
        }
        const QueryRows settled = run_(queries::Q_ValorNFPs, {{"NOTA", entry}});
        const double operation =
            parts.front().invoice.of(settled.empty() ? 0 : settled.number(0, "TOTAL"));
        const std::vector<double> operations =
            shareOut(operation, numbersOf(rows, settlements, "VALOR_BRUTO"), 2);
        auto ofTheOrder = operations.begin();
        for (std::size_t k = 0; k < orders.size(); ++k) {
            const auto next = ofTheOrder + static_cast<std::ptrdiff_t>(orders[k].size());
            orderLines(rows, orders[k], parts[k].order, std::vector<double>(ofTheOrder, next),
                       lines);
            ofTheOrder = next;
        }
    }

    // The rows of one settled entry invoice's settlements of one order, with their parts of the
    // invoice's operation value. The base, credit and cap are found from the order's producer
    // invoices and settlements for the part of the order's share of the invoice the bulletin
    // covers, and shared among its settlements by their gross values: each settlement's row
    // carries its part, with its own proof. On a day of several bulletins each row credits its
    // settlement's own ICMS paid at origin; an order whose settlements record none has its
    // producer invoices as the proof and is found as on a day of one bulletin.
    void orderLines(const QueryRows& rows, const std::vector<std::size_t>& order,
                    const InvoicePart& part, const std::vector<double>& operations,
                    std::vector<StatementLine>& lines) const {
        const std::size_t first = order.front();
        const ProducerInvoices invoices = producerInvoices(rows, first);
        const ora::Binds speciesBinds{
            {"ORDEM_COMPRA", rows.number(first, "ID_ORDEM_COMPRA_GADO")},
            {"PPDRURAL", rows.number(first, "ID_PROPRIEDADE_RURAL")},
            {"NOTA_ENTRADA", rows.number(first, "SEQUENCIAL_NOTA_ENTRADA")},
            {"UF", invoices.UF_NFP},
            {"TIPO_ABATE", bulletin_.type}};
        bool paidAtOrigin = false;
        for (std::size_t i : order)
            paidAtOrigin = paidAtOrigin || rows.number(i, "ICMS_ORIGEM") != 0;
        const bool byIcmsPaid = bulletinsOfTheDay_ >= 2 && paidAtOrigin;
        QueryRows perGroup;
        if (bulletin_.bubalinos || byIcmsPaid) {
            ora::Binds binds = speciesBinds;
            binds["ESPECIE"] = bulletin_.group;
            binds["P_GERAR_AGRUPADO_GRUPO_ESPECIE"] = bulletin_.grouped;
            perGroup = run_(queries::Q_EspeciesUF, binds);
        }
        const SpeciesIcms bySpecies = bulletin_.bubalinos
                                          ? SpeciesIcms{}
                                          : speciesIcms(run_(queries::Q_Especies, speciesBinds));
        const SpeciesIcms ofTheRow = bulletin_.bubalinos ? speciesIcms(perGroup) : bySpecies;
        // Q_EspeciesUF reads the ICMS of the group's species, Q_Especies that of the invoice's.
        const auto ofTheSpecies = [&](double amount) {
            return bulletin_.bubalinos ? amount : part.of(amount);
        };

        const double base =
            byIcmsPaid ? scheduleBase(perGroup)
                       : part.of(invoices.TotalBaseNFP_OC) - ofTheSpecies(ofTheRow.otherEntries);
        const bool specialRegime = rows.number(first, "REGIME_ESPECIAL") != 0;
        const double found =
            ofTheSpecies(specialRegime ? ofTheRow.icmsTotal : ofTheRow.comDesconto);
        const bool ownIcmsPaid = byIcmsPaid && !specialRegime && !bulletin_.bubalinos;

        const std::vector<double> gross = numbersOf(rows, order, "VALOR_BRUTO");
        const std::vector<double> bases = shareOut(base, gross, 2);
        const std::vector<double> credits = shareOut(found, gross, 2);
        const std::vector<double> caps = shareOut(part.of(ofTheRow.valorIcms), gross, 2);
        for (std::size_t k = 0; k < order.size(); ++k) {
            const std::size_t i = order[k];
            StatementLine line = rowLine(rows, i, invoices);
            line.dataIcms = proofDay(rows.value(i, "DATA_ICMS"), invoices.DataEmissaoNFP);
            line.especieIcms = orElse(rows.text(i, "ESPECIE_ICMS"), "NFP");
            line.documentoIcms = orElse(rows.text(i, "DOCUMENTO_ICMS"), invoices.numbers);
            line.uf = invoices.UF_NFP;
            line.aliquotaIcms = invoices.AliquotaIcmsNFP;
            const double credit = ownIcmsPaid ? part.of(rows.number(i, "ICMS_ORIGEM")) : credits[k];
            line.baseCalculo = cents(bases[k]);
            line.icmsPago = cents(credit);
            line.contaGrafica = cents(credit > caps[k] ? caps[k] : credit);
            line.valorOperacao = cents(operations[k]);
            line.icmsIncidente = cents(rows.number(i, "ALIQUOTA_ICMS") * operations[k] / 100);
            lines[i] = line;
        }
    }

    // The part of the entry invoice a grouped bulletin covers, as a whole and of what one of its
    // orders settles: that of its group's species, among those the order buys for the latter.
    CoveredParts covered(double entry, double order) const {
        if (bulletin_.grouped != 1)
            return {};
        const QueryRows values =
            run_(queries::Q_ValorItensGrupo,
                 {{"NOTA", entry}, {"ESPECIE", bulletin_.group}, {"ORDEM_COMPRA", order}});
        if (values.empty())
            return {};
        return {{values.number(0, "VALOR_GRUPO"), values.number(0, "VALOR_NOTA")},
                {values.number(0, "VALOR_GRUPO_ORDEM"), values.number(0, "VALOR_ORDEM")}};
    }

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
    return StatementComputation(run, bulletin).lines(sourceRows);
}

std::vector<StatementLine> statementLines(const RunQuery& run, const StatementBulletin& bulletin) {
    return statementLines(run, bulletin,
                          run(source_queries::Q_DemonstrativoCreditoICMS, sourceBinds(bulletin)));
}

}  // namespace bulletin
