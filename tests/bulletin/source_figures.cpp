// The source figures of a bulletin.
#include "tests/bulletin/source_figures.h"

#include <algorithm>
#include <cmath>

#include "bulletin_figures/source_queries.h"
#include "platform/oracle/formats.h"
#include "platform/oracle/server.h"
#include "server/routine_support.h"

namespace {

namespace queries = bulletin::source_queries;

// The index of a query's column by name; ORA-00904 when the query has none of that name.
std::size_t columnIndex(const ora::Cursor& cursor, const std::string& name) {
    const auto& columns = cursor.columns();
    // Exact match on the cursor's column names; the first match wins.
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name == name)
            return i;
    throw ora::Error(904, "\"" + name + "\": invalid identifier");
}

// Treats a null as 0, so a null amount adds nothing to a sum; for example, a null weight leaves
// the line's weight as it was.
double numberOf(const ora::Value& value) {
    return value.isNull() ? 0 : value.number();
}

// The bulletin's species group id is bound under both ESPECIE and GRUPO_ESPECIE.
ora::Binds sourceBinds(const BulletinRow& b) {
    return {{"TIPO_ABATE", b.type},
            {"DATA", b.day},
            {"P_GERAR_AGRUPADO_GRUPO_ESPECIE", b.grouped},
            {"ESPECIE", b.group},
            {"GRUPO_ESPECIE", b.group},
            {"CODIGO_EMPRESA", b.company},
            {"UF", b.uf}};
}

// Reads TOTAL_ABATIDO from the first row only, and gives 0 when the query returns no row.
double totalSlaughtered(ora::Session& session, const BulletinRow& b, std::string_view query) {
    auto rows = session.execute(std::string(query), sourceBinds(b));
    return rows->next() ? numberOf(rows->value(columnIndex(*rows, "TOTAL_ABATIDO"))) : 0;
}

// The line of the cursor's species group and species, added after the others when new.
SpeciesFigures& lineOf(std::vector<SpeciesFigures>& lines, ora::Cursor& row) {
    const std::string group(row.value(columnIndex(row, "GRUPO")).text());
    const std::string species(row.value(columnIndex(row, "ESPECIE")).text());
    auto line = std::find_if(lines.begin(), lines.end(), [&](const SpeciesFigures& l) {
        return l.group == group && l.species == species;
    });
    if (line == lines.end())
        line = lines.insert(lines.end(), {group, species});
    return *line;
}

}  // namespace

// Joins the company's row for its state. A missing bulletin throws std::out_of_range, and the
// nullable grouping and exit columns are read as 0.
BulletinRow bulletinRow(ora::Session& session, double id) {
    auto row = session.execute(
        "SELECT B.CODIGO_EMPRESA, B.ID_GRUPO_ESPECIE, B.AGRUPADO_GRUPO_ESPECIE, B.NUMERO, B.ANO,"
        "       B.DATA, NVL(B.TIPO_ABATE, 'P'), E.UF, B.QTDE_SAIDA_EMPE, B.QUANTIDADE_SAIDA1,"
        "       B.QUANTIDADE_SAIDA2"
        "  FROM ZELNA_PEC.BOLETIM_ABATE B, ZELNA_FIS.EMPRESA E"
        " WHERE E.CODIGO_EMPRESA = B.CODIGO_EMPRESA AND B.ID_BOLETIM_ABATE = :B",
        {{"B", id}});
    if (!row->next())
        throw std::out_of_range("no bulletin " + server::numberText(id));
    BulletinRow b;
    b.id = id;
    b.company = row->value(0).number();
    b.group = row->value(1).number();
    b.grouped = numberOf(row->value(2));
    b.number = row->value(3).number();
    b.year = row->value(4).number();
    b.day = row->value(5).date();
    b.type = row->value(6).text();
    b.uf = row->value(7).text();
    b.exitsOnFoot = numberOf(row->value(8));
    b.exit1 = numberOf(row->value(9));
    b.exit2 = numberOf(row->value(10));
    return b;
}

// The bind names match the placeholders of kReportFill.
ora::Binds reportFillArguments(const BulletinRow& b) {
    return {{"B", b.id},    {"D", b.day},     {"E", b.company},
            {"G", b.group}, {"A", b.grouped}, {"T", b.type}};
}

// Adds each query row's heads, total, weight and credit into its species line. Null columns add 0.
std::vector<SpeciesFigures> sourceLines(ora::Session& session, const BulletinRow& bulletin,
                                        std::string_view query) {
    auto rows = session.execute(std::string(query), sourceBinds(bulletin));
    std::vector<SpeciesFigures> lines;
    while (rows->next()) {
        SpeciesFigures& line = lineOf(lines, *rows);
        line.heads += numberOf(rows->value(columnIndex(*rows, "QUANTIDADE")));
        line.total += numberOf(rows->value(columnIndex(*rows, "VALOR_TOTAL")));
        line.weight += numberOf(rows->value(columnIndex(*rows, "PESO")));
        line.credit += numberOf(rows->value(columnIndex(*rows, "VALOR_CREDITO")));
    }
    return lines;
}

// Per item: ICMS is the sum over its producer invoices of value × rate / 100. For example, 1000 at
// 12 % gives 120. With a 10 % schedule discount this becomes 108.00. For an item of 1000 at 12 %,
// taxed is 1120, and the credit is the lesser of 134.4 and 108, which is 108.
std::vector<SpeciesFigures> sectionIIILines(ora::Session& session, const BulletinRow& bulletin) {
    auto rows = session.execute(std::string(queries::Q_OutrasUF), sourceBinds(bulletin));
    auto column = [&rows](const char* name) {
        return numberOf(rows->value(columnIndex(*rows, name)));
    };
    std::vector<SpeciesFigures> lines;
    while (rows->next()) {
        const ora::Binds item{{"OC", column("ID_ORDEM_COMPRA_GADO")},
                              {"ENT", column("ID_ENTIDADE")},
                              {"FARM", column("ID_PROPRIEDADE_RURAL")},
                              {"SP", column("ID_ESPECIE_GADO")}};
        auto discount = session.execute(
            "SELECT PCG.DESCONTO_ICMS FROM ZELNA_PEC.PAUTA_COMPRA_GADO PCG,"
            "       ZELNA_PEC.PROPRIEDADE_RURAL PPR, ZELNA_FIN.CEP CEP, ZELNA_FIN.CIDADE CID"
            " WHERE PPR.ID_PROPRIEDADE_RURAL = :FARM AND CEP.CEP = PPR.CEP"
            "   AND CID.CODIGO_CIDADE = CEP.CODIGO_CIDADE AND PCG.UF = CID.UF"
            "   AND PCG.ID_ESPECIE_GADO = :SP",
            item);
        double icms = 0, lessDiscount = 0;
        bool found = false;
        if (discount->next()) {
            const double off = numberOf(discount->value(0));
            auto invoices = session.execute(
                "SELECT SUM(INFP.VALOR) * NFP.ALIQUOTA_ICMS / 100"
                "  FROM ZELNA_PEC.NOTA_FISCAL_PRODUTOR NFP, ZELNA_PEC.ITEM_NOTA_FISCAL_PRODUTOR "
                "INFP"
                " WHERE NFP.ID_ORDEM_COMPRA_GADO = :OC AND NFP.ID_ENTIDADE = :ENT"
                "   AND NFP.ID_PROPRIEDADE_RURAL = :FARM AND INFP.ID_ESPECIE_GADO = :SP"
                "   AND INFP.ID_NOTA_FISCAL_PRODUTOR = NFP.ID_NOTA_FISCAL_PRODUTOR"
                " GROUP BY NFP.ID_NOTA_FISCAL_PRODUTOR, NFP.ALIQUOTA_ICMS",
                item);
            while (invoices->next()) {
                const double ofInvoice = numberOf(invoices->value(0));
                icms += ofInvoice;
                // Each invoice's discounted ICMS is rounded to cents before it is added, so the
                // sum may differ from rounding the total once.
                lessDiscount += ora::roundDecimal(ofInvoice - ofInvoice * off / 100, 2);
                found = true;
            }
        }
        const double taxed = column("TOTAL_ITEM") + icms;
        // Without a schedule row for the farm's state, or without matching invoices, the item
        // keeps its own credit. A nonzero special regime takes the undiscounted ICMS.
        const double credited = !found                           ? column("VALOR_CREDITO")
                                : column("REGIME_ESPECIAL") != 0 ? icms
                                                                 : lessDiscount;
        SpeciesFigures& line = lineOf(lines, *rows);
        line.heads += column("QUANTIDADE");
        line.total += taxed;
        line.weight += column("PESO");
        line.credit += std::min(column("ALIQUOTA_ICMS") * taxed / 100, credited);
    }
    return lines;
}

DialogMovement dialogMovement(ora::Session& session, const BulletinRow& b) {
    DialogMovement m;
    // Looks up the same company's bulletin numbered one less in the same year, and takes its
    // second column as the opening balance.
    auto previous =
        session.execute(std::string(queries::Q_BoletimAnterior),
                        {{"CODIGO_EMPRESA", b.company}, {"NUMERO", b.number - 1}, {"ANO", b.year}});
    if (previous->next())
        m.a = std::llround(numberOf(previous->value(1)));
    auto entries = session.execute(std::string(queries::Q_Entradas), sourceBinds(b));
    if (entries->next())
        m.b = std::llround(numberOf(entries->value(columnIndex(*entries, "QTDE_TOTAL"))));
    m.c = m.a + m.b;
    // Both section totals are added before rounding, so the sum is rounded only once.
    m.slaughters = std::llround(totalSlaughtered(session, b, queries::Q_MesmaUF) +
                                totalSlaughtered(session, b, queries::Q_OutrasUF));
    // Adds the bulletin's three exit counts to the slaughters; a null exit adds 0.
    m.d = m.slaughters + std::llround(b.exitsOnFoot + b.exit1 + b.exit2);
    m.e = m.c - m.d;
    return m;
}
