// Every source query of the bulletin's windows and prints prepares and runs on the demo plant,
// bound as the windows bind it, for bulletins of every kind; their rows agree with each other and
// show the cases the demo holds.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <stdexcept>

#include "bulletin_figures/source_queries.h"
#include "platform/oracle/server.h"
#include "server/demo.h"
#include "server/routine_support.h"

namespace {

namespace demo = server::demo;
namespace queries = bulletin::source_queries;

ora::Date dateOf(server::CivilDate civil) {
    return server::dateOf(civil.year, civil.month, civil.day);
}

// The names of the binds of a statement, outside its literals and comments.
std::set<std::string> bindNames(std::string_view sql) {
    std::set<std::string> names;
    for (std::size_t i = 0; i < sql.size(); ++i) {
        if (sql[i] == '\'') {
            i = sql.find('\'', i + 1);
        } else if (sql.compare(i, 2, "/*") == 0) {
            i = sql.find("*/", i + 2) + 1;
        } else if (sql[i] == ':') {
            std::size_t end = i + 1;
            while (end < sql.size() &&
                   (std::isalnum(static_cast<unsigned char>(sql[end])) || sql[end] == '_'))
                ++end;
            names.insert(std::string(sql.substr(i + 1, end - i - 1)));
            i = end - 1;
        }
    }
    return names;
}

// A row of a query, its values read by column name.
class Row {
  public:
    explicit Row(const ora::Cursor& cursor) {
        for (std::size_t i = 0; i < cursor.columns().size(); ++i)
            values_.emplace(cursor.columns()[i].name, cursor.value(i));
    }
    const ora::Value& operator[](const std::string& column) const {
        auto found = values_.find(column);
        if (found == values_.end())
            throw std::invalid_argument("no column " + column);
        return found->second;
    }

  private:
    std::map<std::string, ora::Value> values_;
};

struct Bulletin {
    double id, company, group, grouped, number, year;
    ora::Date day;
    std::string type, uf;
};

class SourceQueriesTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        installation_ = server::inMemoryDemoInstallation(server::DemoSize::Month);
    }
    static void TearDownTestSuite() { installation_.reset(); }

    std::vector<Bulletin> bulletins(const std::string& condition, const ora::Binds& binds = {}) {
        auto rows = session_.execute(
            "SELECT B.ID_BOLETIM_ABATE, B.CODIGO_EMPRESA, B.ID_GRUPO_ESPECIE,"
            " B.AGRUPADO_GRUPO_ESPECIE, B.NUMERO, B.ANO, B.DATA, B.TIPO_ABATE, E.UF"
            "  FROM ZELNA_PEC.BOLETIM_ABATE B, ZELNA_FIS.EMPRESA E"
            " WHERE E.CODIGO_EMPRESA = B.CODIGO_EMPRESA AND " +
                condition + " ORDER BY B.ID_BOLETIM_ABATE",
            binds);
        std::vector<Bulletin> found;
        while (rows->next()) {
            const Row row(*rows);
            found.push_back({row["ID_BOLETIM_ABATE"].number(), row["CODIGO_EMPRESA"].number(),
                             row["ID_GRUPO_ESPECIE"].number(),
                             row["AGRUPADO_GRUPO_ESPECIE"].number(), row["NUMERO"].number(),
                             row["ANO"].number(), row["DATA"].date(),
                             std::string(row["TIPO_ABATE"].text()), std::string(row["UF"].text())});
        }
        return found;
    }

    // Binds every parameter of the query as the windows do for the bulletin; the parameters of a
    // section III row come from the bulletin's first such row.
    ora::Binds bindsFor(std::string_view sql, const Bulletin& b) {
        ora::Binds values{{"BOLETIM_ABATE", b.id},
                          {"ID_BOLETIM_ABATE", b.id},
                          {"P_BOLETIM_ABATE", b.id},
                          {"UF", b.uf},
                          {"DATA", b.day},
                          {"DATA_ABATE", b.day},
                          {"DATA_INICIAL", b.day},
                          {"DATA_FINAL", b.day},
                          {"GRUPO_ESPECIE", b.group},
                          {"ESPECIE", b.group},
                          {"ID_GRUPO_ESPECIE", b.group},
                          {"CODIGO_EMPRESA", b.company},
                          {"EMPRESA", b.company},
                          {"P_CODIGO_EMPRESA", b.company},
                          {"P_GERAR_AGRUPADO_GRUPO_ESPECIE", b.grouped},
                          {"TIPO_ABATE", b.type},
                          {"P_TIPO_ABATE", b.type},
                          {"NUMERO", b.number - 1},
                          {"ANO", b.year}};
        // A bulletin without section III rows binds no row's values. Binds match without regard
        // to case: the credit query's :Especie (a species) is the others' :ESPECIE (a group).
        for (const char* name : {"OC", "ORDEM_COMPRA", "ENTIDADE", "ID_PROPRIEDADE", "PPDRURAL",
                                 "NOTA_ENTRADA", "NOTA"})
            values[name] = ora::Value();
        std::set<std::string> names = bindNames(sql);
        if (names.count("Especie"))
            values["Especie"] = ora::Value();
        if (names.count("OC") || names.count("PPDRURAL") || names.count("NOTA")) {
            auto row = session_.execute(std::string(queries::Q_OutrasUF),
                                        bindsFor(queries::Q_OutrasUF, b));
            if (row->next()) {
                const Row first(*row);
                ora::Value order = first["ID_ORDEM_COMPRA_GADO"],
                           farm = first["ID_PROPRIEDADE_RURAL"], entity = first["ID_ENTIDADE"];
                auto invoices = session_.execute(std::string(queries::Q_Concatena_NFP),
                                                 {{"OC", order},
                                                  {"ENTIDADE", entity},
                                                  {"TIPO_ABATE", b.type},
                                                  {"ID_PROPRIEDADE", farm}});
                ora::Value farmUf;
                while (invoices->next())
                    farmUf = Row(*invoices)["UF"];
                for (const auto& [name, value] :
                     ora::Binds{{"OC", order},
                                {"ORDEM_COMPRA", order},
                                {"ENTIDADE", entity},
                                {"ID_PROPRIEDADE", farm},
                                {"PPDRURAL", farm},
                                {"NOTA_ENTRADA", first["SEQUENCIAL_NOTA_ENTRADA"]},
                                {"NOTA", first["SEQUENCIAL_NOTA_ENTRADA"]}})
                    values[name] = value;
                if (names.count("Especie"))
                    values["Especie"] = first["ID_ESPECIE_GADO"];
                values["UF"] = farmUf;
            }
        }
        ora::Binds binds;
        for (const std::string& name : names) {
            auto found = values.find(name);
            if (found == values.end()) {
                ADD_FAILURE() << "no value for :" << name;
                continue;
            }
            binds[name] = found->second;
        }
        return binds;
    }

    // Rows of a query of the catalogue for the bulletin.
    std::vector<Row> run(std::string_view sql, const Bulletin& b) {
        auto cursor = session_.execute(std::string(sql), bindsFor(sql, b));
        std::vector<Row> rows;
        while (cursor->next())
            rows.emplace_back(*cursor);
        return rows;
    }

    ora::Session session_{installation_};
    static std::shared_ptr<ora::Installation> installation_;
};
std::shared_ptr<ora::Installation> SourceQueriesTest::installation_;

TEST_F(SourceQueriesTest, EveryQueryRunsForBulletinsOfEveryKind) {
    std::vector<Bulletin> kinds;
    for (const auto& day :
         {demo::kComplementaryInvoiceDay, demo::kCancelledSettlementDay, demo::kZeroQuantityItemDay,
          demo::kLongDocumentDay, demo::kBubalinosDay})
        for (const Bulletin& b : bulletins("B.DATA = :DATA", {{"DATA", dateOf(day)}}))
            kinds.push_back(b);
    std::set<double> companies;
    std::set<std::string> types;
    for (const Bulletin& b : kinds) {
        companies.insert(b.company);
        types.insert(b.type);
    }
    ASSERT_EQ(companies.size(), 3u);
    ASSERT_EQ(types.size(), 2u);
    for (const Bulletin& b : kinds)
        for (const auto& query : queries::kAll) {
            SCOPED_TRACE(std::string(query.name) + " for bulletin " + server::numberText(b.id));
            try {
                run(query.text, b);
            } catch (const ora::Error& error) {
                ADD_FAILURE() << error.what();
            }
        }
}

TEST_F(SourceQueriesTest, SlaughterSectionsAccountForEveryHeadEntered) {
    // For every bulletin of the demo, the heads of the producer invoices entered that day are the
    // heads of the two slaughter sections; this state's entries are section I.
    int checked = 0;
    for (const Bulletin& b : bulletins("1 = 1")) {
        SCOPED_TRACE("bulletin " + server::numberText(b.id));
        auto entries = run(queries::Q_Entradas, b);
        auto same = run(queries::Q_MesmaUF, b);
        auto others = run(queries::Q_OutrasUF, b);
        double sameHeads = same.empty() ? 0 : same.front()["TOTAL_ABATIDO"].number();
        double otherHeads = others.empty() ? 0 : others.front()["TOTAL_ABATIDO"].number();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries.front()["QTDE_DENTRO"].number(), sameHeads);
        EXPECT_EQ(entries.front()["QTDE_TOTAL"].number(), sameHeads + otherHeads);
        ++checked;
    }
    EXPECT_GT(checked, 50);
}

TEST_F(SourceQueriesTest, RowsShowTheDemosCases) {
    const ora::Binds company1{{"EMPRESA", 1}};
    auto onDay = [&](server::CivilDate day) {
        return bulletins(
                   "B.CODIGO_EMPRESA = 1 AND B.TIPO_ABATE = 'P' AND B.DATA = :DATA"
                   " AND B.ID_GRUPO_ESPECIE = 1",
                   {{"DATA", dateOf(day)}})
            .at(0);
    };
    EXPECT_GT(run(queries::Q_MesmaUF, onDay(demo::kManySpeciesRowsDay)).size(), 16u);

    bool zeroRow = false;
    for (const auto& row : run(queries::Q_OutrasUF, onDay(demo::kZeroQuantityItemDay)))
        if (row["QUANTIDADE"] == ora::Value(0)) {
            zeroRow = true;
            EXPECT_TRUE(row["VALOR_UNITARIO"].isNull());  // no unit value for no heads
        }
    EXPECT_TRUE(zeroRow);

    bool complementary = false;
    for (const auto& row :
         run(queries::Q_DemonstrativoCreditoICMS, onDay(demo::kComplementaryInvoiceDay)))
        if (row["COMPLEMENTO"] == ora::Value(1)) {
            complementary = true;
            EXPECT_EQ(row["BASE_CALCULO"], ora::Value(18500.0));
            EXPECT_EQ(row["IMPOSTO_CREDITADO"], ora::Value(2220.0));
        }
    EXPECT_TRUE(complementary);

    bool longText = false;
    for (const auto& row : run(queries::Q_DemonstrativoCreditoICMS, onDay(demo::kLongDocumentDay)))
        longText = longText ||
                   (!row["DOCUMENTO_ICMS"].isNull() && row["DOCUMENTO_ICMS"].text().size() > 255);
    EXPECT_TRUE(longText);

    const Bulletin first = onDay(demo::kComplementaryInvoiceDay);
    auto credit = run(queries::Q_CreditoOutrasUF, first);
    ASSERT_FALSE(credit.empty());
    EXPECT_GT(credit.front()["ICMS_ESPECIE"].number(), 0);
    auto previous = run(queries::Q_BoletimAnterior, first);
    ASSERT_EQ(previous.size(), 1u);
    EXPECT_EQ(previous.front()["NUMERO"], ora::Value(first.number - 1));
    auto layout = run(queries::Q_For_Empresa, first);
    ASSERT_EQ(layout.size(), 1u);  // no report rows yet: one row of the bulletin alone
    EXPECT_EQ(layout.front()["LOCALIDADE_UF"], ora::Value("DE"));
}

}  // namespace
