// Named binds: found whatever the case of their names, each name once, in the order given, few or
// many; a statement takes each parameter's bind whatever the order the client gave them in.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/oracle/server.h"

namespace ora {
namespace {

// "B0", "B1" ... in a scrambled order.
std::vector<std::string> scrambledNames(int count) {
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        names.push_back("B" + std::to_string((i * 7919) % count));
    return names;
}

std::string lowerCase(std::string name) {
    for (char& c : name)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return name;
}

// Around the count past which a name is found in an index rather than by a scan, and far past it.
TEST(Binds, EveryNameIsFoundWithoutRegardToCaseAndKeepsItsFirstValue) {
    for (const int count : {1, 3, 16, 17, 18, 300}) {
        const std::vector<std::string> names = scrambledNames(count);
        Binds binds;
        for (std::size_t i = 0; i < names.size(); ++i)
            EXPECT_TRUE(binds.emplace(names[i], static_cast<long long>(i)).second);
        for (std::size_t i = 0; i < names.size(); ++i) {
            EXPECT_FALSE(binds.insert({lowerCase(names[i]), Value("outro")}).second);
            ASSERT_TRUE(binds.contains(lowerCase(names[i]))) << count << " " << names[i];
            EXPECT_EQ(binds.at(lowerCase(names[i])), Value(static_cast<long long>(i)));
            EXPECT_EQ(binds.find(names[i])->first, names[i]);
            EXPECT_EQ(&binds[lowerCase(names[i])], &binds.at(names[i]));
        }
        EXPECT_EQ(binds.size(), names.size()) << count;
        std::vector<std::string> inOrder;
        for (const auto& [name, value] : binds)
            inOrder.push_back(name);
        EXPECT_EQ(inOrder, names) << count;
        EXPECT_FALSE(binds.contains("B"));
        EXPECT_EQ(binds.find("B" + std::to_string(count)), binds.end());
        EXPECT_THROW(static_cast<void>(binds.at("B-1")), std::out_of_range);
        EXPECT_TRUE(binds["novo"].isNull());
        EXPECT_EQ(binds.size(), names.size() + 1);
        EXPECT_EQ((--binds.end())->first, "novo");
        EXPECT_TRUE(binds.contains("NOVO")) << count;
    }
}

// Binds written in braces hold copies of their own of the caller's texts, short or long, named
// or temporary; a name given again, in another case, keeps its first value, as do names of the
// same length and ends, and names past the count a scan looks through.
TEST(Binds, BracedBindsHoldTheirOwnValuesAndKeepTheFirstOfEachName) {
    const std::string longText(100, 'x');
    const char* const literal = "literal";
    Binds binds = {{"T", std::string("um texto longo o bastante para não caber no próprio valor")},
                   {"L", longText},
                   {"C", literal},
                   {"t", 5},
                   {"E", std::string()},
                   {"ABA", 1.5},
                   {"AXA", Date{45000}},
                   {"aba", 2},
                   {"V", Value(7)},
                   {"W", 9223372036854775807LL},
                   {"B", Blob{1, 2}},
                   {"S", std::string_view("vista")}};
    EXPECT_EQ(binds.at("T"), Value("um texto longo o bastante para não caber no próprio valor"));
    EXPECT_EQ(binds.at("L"), Value(longText));
    EXPECT_NE(binds.at("L").terminatedText(), nullptr);
    EXPECT_NE(binds.at("C").terminatedText(), literal);
    EXPECT_TRUE(binds.at("E").isNull());
    EXPECT_EQ(binds.at("ABA"), Value(1.5));
    EXPECT_EQ(binds.at("AXA").date(), Date{45000});
    EXPECT_EQ(binds.at("v"), Value(7));
    EXPECT_EQ(binds.at("W").wholeNumber(), 9223372036854775807LL);
    EXPECT_EQ(binds.at("B").blob(), (Blob{1, 2}));
    EXPECT_EQ(binds.at("S"), Value("vista"));
    std::vector<std::string> names;
    for (const auto& [name, value] : binds)
        names.push_back(name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"T", "L", "C", "E", "ABA", "AXA", "V", "W", "B", "S"}));

    for (int i = 0; i < 20; ++i)
        binds.insert({{"N" + std::to_string(i), i}, {"n" + std::to_string(i), -i}, {"c", 0}});
    EXPECT_EQ(binds.size(), 30U);
    EXPECT_EQ(binds.at("n19"), Value(19));
    EXPECT_EQ(binds.at("C"), Value("literal"));
}

TEST(Binds, AssignedValuesReplaceWhatTheBindHeld) {
    Binds binds = {{"N", 1}, {"T", "curto"}, {"D", Date{45000}}};
    std::string text = "um texto longo o bastante para não caber no próprio valor";
    binds["T"] = text;
    text.assign(text.size(), 'x');
    EXPECT_EQ(binds.at("T"), Value("um texto longo o bastante para não caber no próprio valor"));
    binds["T"] = std::string();
    EXPECT_TRUE(binds.at("T").isNull());
    binds["T"] = "de novo";
    EXPECT_EQ(binds.at("T"), Value("de novo"));
    binds["N"] = 2.5;
    EXPECT_EQ(binds.at("N"), Value(2.5));
    binds["N"] = 9223372036854775807LL;
    EXPECT_EQ(binds.at("N").wholeNumber(), 9223372036854775807LL);
    binds["D"] = 7;
    EXPECT_EQ(binds.at("D"), Value(7));
    binds["N"] = Date{45001.5};
    EXPECT_EQ(binds.at("N").date(), Date{45001.5});
}

class BoundStatements : public ::testing::Test {
  protected:
    void SetUp() override {
        session.execute("CREATE TABLE ZELNA.LARGA (" + columns("C", " NUMBER(10,2)") + ")");
    }

    // "C1 NUMBER, C2 NUMBER ..." for 20 columns, or ":C1, :C2 ..." with the prefix ":C".
    static std::string columns(const std::string& prefix, const std::string& suffix = "") {
        std::string list;
        for (int i = 1; i <= 20; ++i)
            list += (i > 1 ? ", " : "") + prefix + std::to_string(i) + suffix;
        return list;
    }

    std::string sums() {
        auto rows = session.execute("SELECT " + columns("SUM(C", ")") + " FROM ZELNA.LARGA");
        std::string out;
        rows->next();
        for (std::size_t i = 0; i < 20; ++i) {
            if (i)
                out += ',';
            out += std::to_string(static_cast<long long>(rows->value(i).number()));
        }
        return out;
    }

    Session session{Installation::inMemory()};
};

// The same binds filled again row after row, given in the statement's order, in the reverse one
// and in another case, more of them than a scan looks through.
TEST_F(BoundStatements, EachParameterTakesItsOwnBindWhateverTheOrderTheyWereGivenIn) {
    const std::string insert = "INSERT INTO ZELNA.LARGA VALUES (" + columns(":C") + ")";
    Binds inOrder, reversed, otherCase;
    for (int i = 1; i <= 20; ++i) {
        inOrder["C" + std::to_string(i)] = 0;
        reversed["C" + std::to_string(21 - i)] = 0;
        otherCase["c" + std::to_string(i)] = 0;
    }
    for (Binds* binds : {&inOrder, &reversed, &otherCase})
        for (int row = 1; row <= 3; ++row) {
            for (int i = 1; i <= 20; ++i) {
                std::string name = "C";
                name += std::to_string(i);
                (*binds)[name] = i * 100 + row;
            }
            session.execute(insert, *binds);
        }
    std::string expected;
    for (int i = 1; i <= 20; ++i) {
        if (i > 1)
            expected += ',';
        expected += std::to_string(3 * 3 * (i * 100 + 2));
    }
    EXPECT_EQ(sums(), expected);
    inOrder.emplace("C21", 1);
    EXPECT_EQ(session.execute(insert, inOrder)->rowsAffected(), 1);
    Binds missing = {{"C1", 1}};
    try {
        session.execute(insert, missing);
        ADD_FAILURE() << "ran without its binds";
    } catch (const Error& e) {
        EXPECT_EQ(e.code(), 1008);
    }
}

TEST_F(BoundStatements, ABindNamedTwiceGivesBothPlacesItsValue) {
    auto row =
        session.execute("SELECT :A + :b, :B * :a, :c FROM DUAL", {{"C", "x"}, {"a", 3}, {"B", 4}});
    ASSERT_TRUE(row->next());
    EXPECT_EQ(row->value(0), Value(7));
    EXPECT_EQ(row->value(1), Value(12));
    EXPECT_EQ(row->value(2), Value("x"));
}

// The first row's values of a query, as a failed test prints them ("number 2, text \"x\"").
std::string firstRow(std::unique_ptr<Cursor> rows) {
    std::ostringstream out;
    if (!rows->next())
        return "no row";
    for (std::size_t i = 0; i < rows->columns().size(); ++i)
        out << (i ? ", " : "") << rows->value(i);
    return out.str();
}

// Binds written in braces are read where they are written: the first bind of a name counts
// wherever the names stand, in the statement's order or not, for a parameter that carries its
// bind's kind too and past the binds a scan looks through; a missing one is ORA-01008.
TEST_F(BoundStatements, BracedBindsCountTheFirstOfEachName) {
    EXPECT_EQ(firstRow(session.execute("SELECT :A, :B FROM DUAL", {{"A", 1}, {"B", 2}, {"A", 3}})),
              "number 1, number 2");
    EXPECT_EQ(firstRow(session.execute("SELECT :A, :B FROM DUAL", {{"A", 1}, {"B", 2}, {"a", 3}})),
              "number 1, number 2");
    EXPECT_EQ(firstRow(session.execute("SELECT :B, :A FROM DUAL", {{"A", 1}, {"B", 2}, {"A", 3}})),
              "number 2, number 1");
    EXPECT_EQ(firstRow(session.execute("SELECT :A FROM DUAL", {{"A", Date{45296}}, {"A", 5}})),
              "date 2024-01-05 00:00:00 (45296)");
    EXPECT_EQ(firstRow(session.execute("SELECT :A FROM DUAL", {{"a", 5}, {"A", Date{45296}}})),
              "number 5");
    EXPECT_EQ(firstRow(session.execute("SELECT :A, :B16 FROM DUAL", {{"A", 1},
                                                                     {"B1", 0},
                                                                     {"B2", 0},
                                                                     {"B3", 0},
                                                                     {"B4", 0},
                                                                     {"B5", 0},
                                                                     {"B6", 0},
                                                                     {"B7", 0},
                                                                     {"B8", 0},
                                                                     {"B9", 0},
                                                                     {"B10", 0},
                                                                     {"B11", 0},
                                                                     {"B12", 0},
                                                                     {"B13", 0},
                                                                     {"B14", 0},
                                                                     {"B15", 0},
                                                                     {"B16", 2},
                                                                     {"A", 3}})),
              "number 1, number 2");
    try {
        session.execute("SELECT :A, :C FROM DUAL", {{"A", 1}, {"B", 2}});
        ADD_FAILURE() << "ran without its binds";
    } catch (const Error& e) {
        EXPECT_EQ(e.code(), 1008);
    }

    // Stored by the statement that leaves the rounding to the binding.
    const std::string insert = "INSERT INTO ZELNA.LARGA (C1, C2) VALUES (:C1, :C2)";
    session.execute(insert, {{"C1", 1.5}, {"C2", 2}, {"C1", 500}});
    session.execute(insert, {{"C2", 2}, {"C1", 1.254}, {"c1", 500}});
    EXPECT_EQ(firstRow(session.execute("SELECT SUM(C1), SUM(C2) FROM ZELNA.LARGA")),
              "number 2.75, number 4");
}

// A text in braces is stored as the braces give it, whether a terminator follows it or not.
TEST_F(BoundStatements, BracedTextsAreReadToTheirEndAndNoFurther) {
    const std::string withNul("a\0b", 3);
    const std::string_view cut = std::string_view("abcdef").substr(0, 3);
    EXPECT_EQ(firstRow(session.execute("SELECT :T, LENGTHB(:T) FROM DUAL", {{"T", cut}})),
              "text \"abc\", number 3");
    EXPECT_EQ(firstRow(session.execute("SELECT LENGTHB(:T) FROM DUAL", {{"T", withNul}})),
              "number 3");
    EXPECT_EQ(firstRow(session.execute("SELECT :T, LENGTH(:T) FROM DUAL", {{"T", "boi"}})),
              "text \"boi\", number 3");
    EXPECT_EQ(firstRow(session.execute("SELECT :T, LENGTH(:T) FROM DUAL",
                                       {{"T", std::string("açougue")}})),
              "text \"açougue\", number 7");
}

}  // namespace
}  // namespace ora
