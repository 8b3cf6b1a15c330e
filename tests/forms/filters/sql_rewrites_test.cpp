// The statement rewrites of filters, orderings and lookups, as exact texts before and after.
#include <gtest/gtest.h>

#include <vector>

#include "forms/filter_criteria.h"
#include "forms/lookup_statement.h"
#include "forms/sql_markers.h"
#include "tests/forms/filters/qt_print.h"

namespace {

const QString kFixed =
    QStringLiteral("SELECT * FROM (SELECT NUMERO, NOME, DATA FROM T WHERE A = 1)");
const QString kWhere = QStringLiteral("/* Clausula WHERE */");
const QString kOrder = QStringLiteral("/* Clausula ORDER BY */");

const std::vector<FilterField> kFields = {
    {QStringLiteral("NUMERO"), FilterFieldKind::Other},
    {QStringLiteral("NOME"), FilterFieldKind::Text},
    {QStringLiteral("DATA"), FilterFieldKind::DateTime},
};

FilterCriterion criterion(const char* conector, const char* campo, const char* operador,
                          const char* valor1 = "", const char* valor2 = "") {
    return {QString::fromUtf8(conector), QString::fromUtf8(campo), QString::fromUtf8(operador),
            QString::fromUtf8(valor1), QString::fromUtf8(valor2)};
}

struct FilterCase {
    const char* name;
    QStringList before;
    std::vector<FilterCriterion> criteria;
    QStringList after;
    QStringList test;
};

TEST(FilterRewrite, ReplacesTheConditionPartAndKeepsTheRest) {
    const QString first =
        QStringLiteral("SELECT * FROM T /* Clausula WHERE */ /* Clausula ORDER BY */");
    const FilterCase cases[] = {
        {"no markers",
         {kFixed},
         {criterion("", "NUMERO", "IGUAL", "5")},
         {kFixed, kWhere, "WHERE ", "  \"NUMERO\" = 5"},
         {kFixed, kWhere, "WHERE ", "  \"NUMERO\" = 5", "AND 1 = 0"}},
        {"markers on the first line count as absent",
         {first},
         {criterion("OU", "NOME", "IGUAL", "A")},
         {first, kWhere, "WHERE ", "  \"NOME\" = 'A'"},
         {first, kWhere, "WHERE ", "  \"NOME\" = 'A'", "AND 1 = 0"}},
        {"two markers: condition replaced, ordering kept",
         {kFixed, kWhere, "WHERE \"NUMERO\" = 1", kOrder, "ORDER BY \"NOME\""},
         {criterion("", "NOME", "INICIADO", "A"), criterion("OU", "NUMERO", "MAIOR", "3")},
         {kFixed, kWhere, "WHERE ", "  \"NOME\" LIKE 'A%'", "OR  \"NUMERO\" > 3", kOrder,
          "ORDER BY \"NOME\""},
         {kFixed, kWhere, "WHERE ", "  \"NOME\" LIKE 'A%'", "OR  \"NUMERO\" > 3", "AND 1 = 0"}},
        {"a second filter over the first",
         {kFixed, kWhere, "WHERE ", "  \"NOME\" LIKE 'A%'", "OR  \"NUMERO\" > 3", kOrder,
          "ORDER BY \"NOME\""},
         {criterion("", "DATA", "MENOR", "2/1/2024"), criterion("E", "NOME", "NULO")},
         {kFixed, kWhere, "WHERE ", "  \"DATA\" < TO_DATE('02/01/2024', 'DD-MM-YYYY')",
          "AND  \"NOME\" IS NULL ", kOrder, "ORDER BY \"NOME\""},
         {kFixed, kWhere, "WHERE ", "  \"DATA\" < TO_DATE('02/01/2024', 'DD-MM-YYYY')",
          "AND  \"NOME\" IS NULL ", "AND 1 = 0"}},
        {"no criteria: the condition part disappears",
         {kFixed, kWhere, "WHERE ", "  \"NUMERO\" = 5", kOrder, "ORDER BY \"NOME\""},
         {},
         {kFixed, kOrder, "ORDER BY \"NOME\""},
         {kFixed, "WHERE 1 = 0"}},
        {"the last marker line counts",
         {kFixed, "-- " + kWhere, "WHERE X = 1", kWhere, "WHERE Y = 2", kOrder, "ORDER BY 1",
          kOrder, "ORDER BY 2"},
         {criterion("", "numero", "IGUAL", "1")},
         {kFixed, "-- " + kWhere, "WHERE X = 1", kWhere, "WHERE ", "  \"NUMERO\" = 1", kOrder,
          "ORDER BY 2"},
         {kFixed, "-- " + kWhere, "WHERE X = 1", kWhere, "WHERE ", "  \"NUMERO\" = 1",
          "AND 1 = 0"}},
    };
    for (const FilterCase& c : cases) {
        const FilterStatement result = buildFilterStatement(c.before, c.criteria, kFields);
        EXPECT_EQ(result.sql, c.after) << c.name;
        EXPECT_EQ(result.test, c.test) << c.name;
    }
}

TEST(FilterRewrite, WritesEachOperatorWithALiteralOfTheFieldsKind) {
    struct OperatorCase {
        FilterCriterion criterion;
        const char* line;
    };
    const OperatorCase cases[] = {
        {criterion("", "NUMERO", "IGUAL", "5"), "  \"NUMERO\" = 5"},
        {criterion("", "NUMERO", "DIFERENTE", "1.234,5"), "  \"NUMERO\" <> 1234.5"},
        {criterion("", "NUMERO", "MAIOR", "-0,25"), "  \"NUMERO\" > -0.25"},
        {criterion("", "NUMERO", "MAIOR IGUAL", " 7 "), "  \"NUMERO\" >= 7"},
        {criterion("", "NUMERO", "MENOR", "007"), "  \"NUMERO\" < 7"},
        {criterion("", "NOME", "MENOR IGUAL", "M"), "  \"NOME\" <= 'M'"},
        {criterion("", "NOME", "INICIADO", " Ab "), "  \"NOME\" LIKE 'Ab%'"},
        {criterion("", "NOME", "FINALIZADO", "Ab"), "  \"NOME\" LIKE '%Ab'"},
        {criterion("", "NOME", "CONTENDO", "D'Ávila"), "  \"NOME\" LIKE '%D''Ávila%'"},
        {criterion("", "NOME", "IGUAL", "x' OR '1'='1"), "  \"NOME\" = 'x'' OR ''1''=''1'"},
        {criterion("", "DATA", "ENTRE", "01/01/2024", "31/01/2024"),
         "  \"DATA\" BETWEEN TO_DATE('01/01/2024', 'DD-MM-YYYY') AND "
         "TO_DATE('31/01/2024', 'DD-MM-YYYY')"},
        {criterion("", "NUMERO", "ENTRE", "1", "10"), "  \"NUMERO\" BETWEEN 1 AND 10"},
        {criterion("", "NOME", "DENTRO", "A,B"), "  \"NOME\" IN ('A','B')"},
        {criterion("", "NUMERO", "DENTRO", " 1 , 2,3"), "  \"NUMERO\" IN (1,2,3)"},
        {criterion("", "DATA", "DENTRO", "1/1/2024,2/1/2024"),
         "  \"DATA\" IN (TO_DATE('01/01/2024', 'DD-MM-YYYY'),TO_DATE('02/01/2024', "
         "'DD-MM-YYYY'))"},
        {criterion("", "DATA", "NULO", "ignored"), "  \"DATA\" IS NULL "},
        {criterion("", " nome ", "IGUAL", ""), "  \"NOME\" = ''"},
    };
    for (const OperatorCase& c : cases) {
        const FilterStatement result = buildFilterStatement({kFixed}, {c.criterion}, kFields);
        ASSERT_EQ(result.sql.size(), 4) << c.line;
        EXPECT_EQ(result.sql.last(), QString::fromUtf8(c.line));
    }
    EXPECT_EQ(filterOperatorWords(),
              QStringList({"CONTENDO", "DENTRO", "DIFERENTE", "ENTRE", "FINALIZADO", "IGUAL",
                           "INICIADO", "MAIOR", "MAIOR IGUAL", "MENOR", "MENOR IGUAL", "NULO"}));
}

TEST(FilterRewrite, RefusesHostileOrInvalidValuesWithTheFiltersMessages) {
    struct RefusedCase {
        std::vector<FilterCriterion> criteria;
        FilterError::Reason reason;
        const char* message;
    };
    const char* invalidDate = "Data Inválida!\n\rFormato válido : DD/MM/AAAA";
    const char* invalidCriteria = "Erro no Critério de Seleção!";
    const RefusedCase cases[] = {
        {{criterion("", "NUMERO", "IGUAL", "5 OR 1=1")},
         FilterError::Reason::InvalidCriteria,
         invalidCriteria},
        {{criterion("", "NUMERO", "IGUAL", "1.5")},
         FilterError::Reason::InvalidCriteria,
         invalidCriteria},
        {{criterion("", "NUMERO", "INICIADO", "5")},
         FilterError::Reason::InvalidCriteria,
         invalidCriteria},
        {{criterion("", "NUMERO", "DENTRO", "1,2) OR (1=1")},
         FilterError::Reason::InvalidCriteria,
         invalidCriteria},
        {{criterion("", "NUMERO", "ENTRE", "1", "")},
         FilterError::Reason::InvalidCriteria,
         invalidCriteria},
        {{criterion("", "DATA", "IGUAL", "31/02/2024")},
         FilterError::Reason::InvalidDate,
         invalidDate},
        {{criterion("", "DATA", "IGUAL", "01/01/2024') OR (1=1")},
         FilterError::Reason::InvalidDate,
         invalidDate},
        {{criterion("", "DATA", "CONTENDO", "2024")},
         FilterError::Reason::InvalidDate,
         invalidDate},
        {{criterion("", "NUMERO", "IGUAL", "1"), criterion("E", "SENHA", "NULO")},
         FilterError::Reason::UnknownField,
         "Field 'SENHA' not found"},
        {{criterion("", "NOME\" = 'x' OR \"NOME", "NULO")},
         FilterError::Reason::UnknownField,
         "Field 'NOME\" = 'x' OR \"NOME' not found"},
        {{criterion("", "NOME", "IGUAL; DROP", "x")},
         FilterError::Reason::InvalidCriteria,
         invalidCriteria},
        {{criterion("", "NOME", "NULO"), criterion("OR 1=1 OR", "NOME", "NULO")},
         FilterError::Reason::InvalidCriteria,
         invalidCriteria},
    };
    for (const RefusedCase& c : cases) {
        try {
            buildFilterStatement({kFixed}, c.criteria, kFields);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const FilterError& error) {
            EXPECT_EQ(error.reason(), c.reason) << c.message;
            EXPECT_EQ(QString::fromUtf8(error.what()), QString::fromUtf8(c.message));
        }
    }
}

struct OrderCase {
    const char* name;
    QStringList before;
    QStringList after;
};

TEST(OrderRewrite, ListWindowDetailDialogAndLookupTitleClicks) {
    const QString first = QStringLiteral("SELECT * FROM T /* Clausula WHERE */");
    const QStringList filtered = {
        kFixed, kWhere, "WHERE ", "  \"NUMERO\" = 5", kOrder, "ORDER BY \"NUMERO\""};
    const QStringList whereOnly = {kFixed, kWhere, "WHERE ", "  \"NUMERO\" = 5"};
    const QStringList orderOnly = {kFixed, kOrder, "ORDER BY \"NUMERO\""};

    const OrderCase listCases[] = {
        {"no markers", {kFixed}, {kFixed, kWhere, kOrder, "ORDER BY \"NOME\""}},
        {"filtered and ordered",
         filtered,
         {kFixed, kWhere, "WHERE ", "  \"NUMERO\" = 5", kOrder, "ORDER BY \"NOME\""}},
        {"WHERE marker noted on the first line", {first}, {first, kOrder, "ORDER BY \"NOME\""}},
        {"ordering only", orderOnly, {kFixed, kWhere, kOrder, "ORDER BY \"NOME\""}},
    };
    for (const OrderCase& c : listCases) {
        EXPECT_EQ(orderForListWindow(c.before, "NOME"), c.after) << c.name;
    }
    EXPECT_EQ(orderForListWindow(filtered, "NOME", TitleOrder::Descending),
              QStringList({kFixed, kWhere, "WHERE ", "  \"NUMERO\" = 5", kOrder,
                           "ORDER BY \"NOME\" DESC"}));
    EXPECT_EQ(orderForListWindow({kFixed}, "NOME", TitleOrder::Ascending),
              QStringList({kFixed, kWhere, kOrder, "ORDER BY \"NOME\" ASC"}));
    EXPECT_EQ(orderForListWindow({kFixed}, "A\"B"),
              QStringList({kFixed, kWhere, kOrder, "ORDER BY \"A\"\"B\""}));

    const OrderCase detailCases[] = {
        {"no markers", {kFixed}, {kFixed, kWhere, kOrder, "ORDER BY \"NOME\""}},
        {"WHERE marker without ORDER BY marker: a second WHERE marker",
         whereOnly,
         {kFixed, kWhere, "WHERE ", "  \"NUMERO\" = 5", kWhere, kOrder, "ORDER BY \"NOME\""}},
        {"ORDER BY marker without WHERE marker: none added",
         orderOnly,
         {kFixed, kOrder, "ORDER BY \"NOME\""}},
        {"filtered and ordered",
         filtered,
         {kFixed, kWhere, "WHERE ", "  \"NUMERO\" = 5", kOrder, "ORDER BY \"NOME\""}},
    };
    for (const OrderCase& c : detailCases) {
        EXPECT_EQ(orderForDetailDialog(c.before, "NOME"), c.after) << c.name;
    }

    const QStringList wrapped = wrapLookupStatement("SELECT A, B FROM T");
    EXPECT_EQ(orderForLookup(wrapped, "B"), QStringList({"SELECT * FROM (", "SELECT A, B FROM T",
                                                         ")", kWhere, kOrder, "ORDER BY \"B\""}));
    EXPECT_EQ(orderForLookup(orderForLookup(wrapped, "B"), "A"), orderForLookup(wrapped, "A"));
}

TEST(LookupRewrite, WrapsSearchesAndQuotesTheTypedText) {
    EXPECT_EQ(wrapLookupStatement("SELECT ROWID, A\r\nFROM T", " A "),
              QStringList({"SELECT * FROM (", "SELECT ROWID, A", "FROM T", ")", kWhere, kOrder,
                           "ORDER BY \"A\""}));
    const QStringList wrapped = wrapLookupStatement("SELECT A FROM T", "A");
    struct SearchCase {
        const char* operador;
        const char* valor;
        LookupCase mode;
        const char* condition;
    };
    const SearchCase cases[] = {
        {"Contendo", " são ", LookupCase::Upper, "WHERE Upper(\"A\") LIKE '%SãO%' "},
        {"Iniciado", "AbC", LookupCase::Lower, "WHERE Lower(\"A\") LIKE 'abc%' "},
        {"Finalizado", "AbC", LookupCase::Identical, "WHERE \"A\" LIKE '%AbC' "},
        {"=", "O'Neil", LookupCase::Identical, "WHERE \"A\" = 'O''Neil' "},
        {"<", "5", LookupCase::Identical, "WHERE \"A\" < '5' "},
        {"<=", "5", LookupCase::Identical, "WHERE \"A\" <= '5' "},
        {">", "5", LookupCase::Identical, "WHERE \"A\" > '5' "},
        {">=", "5", LookupCase::Identical, "WHERE \"A\" >= '5' "},
        {"<>", "x' OR 'a'='a", LookupCase::Upper, "WHERE Upper(\"A\") <> 'X'' OR ''A''=''A' "},
    };
    for (const SearchCase& c : cases) {
        const QStringList once =
            searchLookupStatement(wrapped, "A", c.operador, QString::fromUtf8(c.valor), c.mode);
        EXPECT_EQ(once, QStringList({"SELECT * FROM (", "SELECT A FROM T", ")", kWhere,
                                     QString::fromUtf8(c.condition), kOrder, "ORDER BY \"A\""}))
            << c.operador;
        EXPECT_EQ(searchLookupStatement(once, "A", c.operador, QString::fromUtf8(c.valor), c.mode),
                  once)
            << "a second search replaces the first";
    }
    EXPECT_THROW(Predicado("= 'x' OR 1=1 --", "x"), std::invalid_argument);
    EXPECT_THROW(Predicado("LIKE", "x"), std::invalid_argument);
    EXPECT_EQ(lookupOperators(),
              QStringList({"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"}));
    EXPECT_EQ(lookupOperatorsLocalize(),
              QStringList({"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"}));
}

TEST(LookupRewrite, WordSearchTitleClicksToggleTheDirection) {
    struct ToggleCase {
        const char* before;
        const char* field;
        const char* after;
    };
    const ToggleCase cases[] = {
        {"select * from t\r\n", "A", "select * from t order by \"A\" ASC /* ORDER ASC */"},
        {"select * from t order by \"A\" ASC /* ORDER ASC */", "A",
         "select * from t  order by \"A\" DESC /* ORDER DESC */"},
        {"select * from t order by \"A\" DESC /* ORDER DESC */", "A",
         "select * from t  order by \"A\" ASC /* ORDER ASC */"},
        {"select * from t order by \"A\" ASC /* ORDER ASC */", "B",
         "select * from t  order by \"B\" ASC /* ORDER ASC */"},
        {"SELECT * FROM T\r\nWHERE NOME LIKE :WordSearch\r\nORDER BY NOME\r\n", "NOME",
         "SELECT * FROM T\r\n where NOME LIKE :WordSearch order by \"NOME\" ASC /* ORDER ASC */"},
        {"SELECT * FROM T WHERE X = 1 ORDER BY \"NOME\"\r\n", "NOME",
         "SELECT * FROM T  where X = 1"},
    };
    for (const ToggleCase& c : cases) {
        EXPECT_EQ(toggleLookupOrder(c.before, c.field), QString::fromUtf8(c.after)) << c.before;
    }
}

}  // namespace
