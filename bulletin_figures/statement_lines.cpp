// The ICMS credit statement's rows.
#include "bulletin_figures/statement_lines.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <optional>
#include <set>

#include "bulletin_figures/concatena_nfp.h"
#include "bulletin_figures/day_bulletins.h"
#include "bulletin_figures/invoice_orders.h"
#include "bulletin_figures/item_shares.h"
#include "bulletin_figures/producer_icms.h"
#include "bulletin_figures/source_queries.h"
#include "platform/oracle/formats.h"

namespace bulletin {
namespace {

namespace queries = source_queries;

class StatementComputation {
  public:
    StatementComputation(const RunQuery& run, const StatementBulletin& bulletin)
        : run_(run),
          bulletin_(bulletin),
          orders_(run),
          day_(run, bulletin.day, bulletin.company),
          bulletinsOfTheDay_(day_.count(bulletin.grouped)) {}

    // A complementary invoice's one row, on its own bulletin; a settled invoice's row per valid
    // settlement, of each purchase order the invoice was entered for.
    std::vector<StatementLine> lines(const QueryRows& rows) const {
        std::vector<std::optional<StatementLine>> lines(rows.size());
        std::map<double, std::vector<std::vector<std::size_t>>> settled;  // by entry invoice
        for (const std::vector<std::size_t>& order :
             groupsOf(rows, "SEQUENCIAL_NOTA_ENTRADA", "ID_ORDEM_COMPRA_GADO")) {
            const double entry = rows.number(order.front(), "SEQUENCIAL_NOTA_ENTRADA");
            if (rows.number(order.front(), "COMPLEMENTO") == 0)
                settled[entry].push_back(order);
            else if (day_.listsComplementary(entry, bulletin_.type, bulletin_.group,
                                             bulletin_.grouped))
                for (std::size_t i : order)
                    lines[i] = complementaryLine(rows, i);
        }
        for (const auto& [entry, orders] : settled)
            settledLines(rows, entry, orders, lines);
        std::vector<StatementLine> listed;
        for (std::optional<StatementLine>& line : lines)
            if (line)
                listed.push_back(std::move(*line));
        return listed;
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

    // The rows of one settled entry invoice, by purchase order, each order's for the part of what
    // it holds of the invoice's items that the bulletin covers.
    void settledLines(const QueryRows& rows, double entry,
                      const std::vector<std::vector<std::size_t>>& orders,
                      std::vector<std::optional<StatementLine>>& lines) const {
        for (const std::vector<std::size_t>& order : orders) {
            const double id = rows.number(order.front(), "ID_ORDEM_COMPRA_GADO");
            orderLines(
                rows, order,
                bulletin_.grouped == 1 ? orders_.ofGroup(entry, id, bulletin_.group) : Share(),
                lines);
        }
    }

    // The rows of one settled entry invoice's settlements of one order, for the part of the
    // order's share of the invoice the bulletin covers. Each settlement's row carries, with its
    // own proof, that part of what the invoice takes of the settlement's gross value (the
    // operation value) and of the ICMS it bears, so that over the day's bulletins and the
    // settlement's invoices they add up to the settlement once. The base and credit are found from
    // the order's producer invoices (those of the group's species for a grouped bulletin) and the
    // cap from its settlements, and shared among its settlements by their gross values. On a day
    // of several bulletins a settlement that records ICMS paid at origin credits the part of it
    // that the group's producer ICMS makes of the order's (after the order's groups before the
    // bulletin's), on the schedule value of the heads; one that records none has its producer
    // invoices as the proof and is found as on a day of one bulletin.
    void orderLines(const QueryRows& rows, const std::vector<std::size_t>& order, const Share& part,
                    std::vector<std::optional<StatementLine>>& lines) const {
        const std::size_t first = order.front();
        const double entry = rows.number(first, "SEQUENCIAL_NOTA_ENTRADA");
        const double id = rows.number(first, "ID_ORDEM_COMPRA_GADO");
        const ProducerInvoices invoices = producerInvoices(rows, first);
        const ora::Binds speciesBinds{{"ORDEM_COMPRA", id},
                                      {"PPDRURAL", rows.number(first, "ID_PROPRIEDADE_RURAL")},
                                      {"NOTA_ENTRADA", entry},
                                      {"UF", invoices.UF_NFP},
                                      {"TIPO_ABATE", bulletin_.type}};
        const std::vector<double> icmsPaid = taken(rows, order, "ICMS_ORIGEM");
        std::vector<bool> byIcmsPaid(order.size());
        for (std::size_t k = 0; k < order.size(); ++k)
            byIcmsPaid[k] = bulletinsOfTheDay_ >= 2 && icmsPaid[k] != 0;
        const QueryRows ofTheOrderRows = run_(queries::Q_Especies, speciesBinds);
        const std::set<double> scheduled = speciesIn(ofTheOrderRows);
        ProducerIcms ofTheOrder = speciesIcms(ofTheOrderRows, entry, id, scheduled, std::nullopt);
        if (ofTheOrderRows.empty())
            ofTheOrder.valorIcms = ora::roundDecimal(
                rows.number(first, "ALIQUOTA_ICMS") * grossOf(rows, order) / 100, 2);
        // A bulletin of the species of one group (BUBALINOS's always) reads their ICMS apart.
        const bool byGroup = bulletin_.bubalinos || bulletin_.grouped == 1;
        const bool anyByIcmsPaid =
            std::find(byIcmsPaid.begin(), byIcmsPaid.end(), true) != byIcmsPaid.end();
        const QueryRows perGroup =
            byGroup || anyByIcmsPaid ? speciesOfGroup(speciesBinds, bulletin_.group) : QueryRows();
        const ProducerIcms ofTheGroup =
            byGroup || anyByIcmsPaid
                ? speciesIcms(perGroup, entry, id, scheduled, groupCounted(bulletin_.group))
                : ProducerIcms();
        const ProducerIcms& ofTheRow = byGroup ? ofTheGroup : ofTheOrder;
        // Species without a schedule in the producer invoices' state are credited their items'
        // ICMS whatever the day's bulletins: the ICMS paid at origin is credited by the schedule.
        if ((byGroup ? perGroup : ofTheOrderRows).empty())
            byIcmsPaid.assign(order.size(), false);
        // The part of the order's producer invoices and of its ICMS paid at origin that the
        // group's species hold; the invoice's items' where the order has no producer invoices.
        Share producedPart, icmsPart;
        if (byGroup && ofTheOrder.value == 0)
            producedPart = part;
        else if (byGroup)
            producedPart = Share(ofTheGroup.value, ofTheOrder.value);
        if (byGroup && ofTheOrder.icmsTotal == 0)
            icmsPart = part;
        else if (byGroup && anyByIcmsPaid)
            icmsPart = Share(ofTheGroup.icmsTotal, ofTheOrder.icmsTotal,
                             icmsOfGroupsBefore(speciesBinds, entry, scheduled));

        const bool specialRegime = rows.number(first, "REGIME_ESPECIAL") != 0;
        const double found = specialRegime ? ofTheRow.icmsTotal : ofTheRow.comDesconto;
        const bool creditsIcmsPaid = !specialRegime && !bulletin_.bubalinos;

        const std::vector<double> gross = taken(rows, order, "VALOR_BRUTO");
        const std::vector<double> producerBases =
            shareOut(producedPart.of(invoices.TotalBaseNFP_OC) - ofTheRow.otherEntries, gross, 2);
        const std::vector<double> scheduleBases =
            shareOut(perGroup.empty() ? 0 : scheduleBase(perGroup, orders_, entry), gross, 2);
        const std::vector<double> credits = shareOut(found, gross, 2);
        // The invoice's own ICMS on the order's settlements, shared among them by their gross
        // value.
        const std::vector<double> caps =
            shareOut(ofTheOrder.valorIcms, numbersOf(rows, order, "VALOR_BRUTO"), 2);
        for (std::size_t k = 0; k < order.size(); ++k) {
            const std::size_t i = order[k];
            StatementLine line = rowLine(rows, i, invoices);
            line.dataIcms = proofDay(rows.value(i, "DATA_ICMS"), invoices.DataEmissaoNFP);
            line.especieIcms = orElse(rows.text(i, "ESPECIE_ICMS"), "NFP");
            line.documentoIcms = orElse(rows.text(i, "DOCUMENTO_ICMS"), invoices.numbers);
            line.uf = invoices.UF_NFP;
            line.aliquotaIcms = invoices.AliquotaIcmsNFP;
            const Share settled = orders_.ofSettlement(entry, rows.number(i, "ID_ACERTO"));
            const double credit = byIcmsPaid[k] && creditsIcmsPaid
                                      ? icmsPart.within(settled).cut(rows.number(i, "ICMS_ORIGEM"))
                                      : credits[k];
            const Share covered = part.within(settled);
            const double operation = rows.number(i, "VALOR_BRUTO");
            line.baseCalculo = cents(byIcmsPaid[k] ? scheduleBases[k] : producerBases[k]);
            line.icmsPago = cents(credit);
            const double cap = covered.cut(caps[k]);
            line.contaGrafica = cents(credit > cap ? cap : credit);
            line.valorOperacao = cents(covered.cut(operation));
            line.icmsIncidente =
                cents(covered.cut(rows.number(i, "ALIQUOTA_ICMS") * operation / 100));
            lines[i] = line;
        }
    }

    // The ICMS that the invoice takes of the producer invoices of the order's species that the
    // rows of a species query hold, and of its own items of the species that the order's species
    // query finds no row for (no schedule in the producer invoices' state, or no producer invoice
    // of them) each item's own ICMS, with no discount, as section III credits them; of the
    // species of the group given only.
    ProducerIcms speciesIcms(const QueryRows& speciesRows, double entry, double order,
                             const std::set<double>& scheduled, std::optional<double> group) const {
        ProducerIcms icms = producerIcms(speciesRows, orders_, entry);
        const double unscheduled =
            orders_.itemsIcms(entry, order, [&](double species, double itemGroup) {
                return scheduled.count(species) == 0 && (!group || itemGroup == *group);
            });
        icms.icmsTotal += unscheduled;
        icms.comDesconto += unscheduled;
        return icms;
    }

    // The group whose species a grouped bulletin counts; none for a bulletin of every species.
    std::optional<double> groupCounted(double group) const {
        return bulletin_.grouped == 1 ? std::optional(group) : std::nullopt;
    }

    static double grossOf(const QueryRows& rows, const std::vector<std::size_t>& settlements) {
        const std::vector<double> gross = numbersOf(rows, settlements, "VALOR_BRUTO");
        return std::accumulate(gross.begin(), gross.end(), 0.0);
    }

    static std::set<double> speciesIn(const QueryRows& speciesRows) {
        std::set<double> species;
        for (std::size_t i = 0; i < speciesRows.size(); ++i)
            species.insert(speciesRows.number(i, "ID_ESPECIE_GADO"));
        return species;
    }

    // Q_EspeciesUF of the row's order for the species of a group.
    QueryRows speciesOfGroup(const ora::Binds& speciesBinds, double group) const {
        ora::Binds binds = speciesBinds;
        binds["ESPECIE"] = group;
        binds["P_GERAR_AGRUPADO_GRUPO_ESPECIE"] = bulletin_.grouped;
        return run_(queries::Q_EspeciesUF, binds);
    }

    // The producer ICMS that the entry invoice takes of the species of the order's species groups
    // before the bulletin's.
    double icmsOfGroupsBefore(const ora::Binds& speciesBinds, double entry,
                              const std::set<double>& scheduled) const {
        if (bulletin_.grouped != 1)
            return 0;
        const double order = speciesBinds.at("ORDEM_COMPRA").number();
        double before = 0;
        for (double group : orders_.groupsOf(order))
            if (group < bulletin_.group)
                before +=
                    speciesIcms(speciesOfGroup(speciesBinds, group), entry, order, scheduled, group)
                        .icmsTotal;
        return before;
    }

    // A column of the settlement rows (VALOR_BRUTO, ICMS_ORIGEM): the part of each that its entry
    // invoice takes of its settlement.
    std::vector<double> taken(const QueryRows& rows, const std::vector<std::size_t>& which,
                              std::string_view column) const {
        std::vector<double> amounts;
        amounts.reserve(which.size());
        for (std::size_t i : which)
            amounts.push_back(orders_
                                  .ofSettlement(rows.number(i, "SEQUENCIAL_NOTA_ENTRADA"),
                                                rows.number(i, "ID_ACERTO"))
                                  .of(rows.number(i, column)));
        return amounts;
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

    const RunQuery& run_;
    const StatementBulletin& bulletin_;
    const InvoiceOrders orders_;
    const DayBulletins day_;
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
