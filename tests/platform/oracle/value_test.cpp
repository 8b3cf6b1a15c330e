// A borrowed text: its characters stay in the lender's storage; every copy or move holds its own.
#include "platform/oracle/value.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace ora {
namespace {

TEST(BorrowedText, CopiesAndMovesHoldCharactersOfTheirOwn) {
    const std::function<Value(Value&)> ways[] = {
        [](Value& borrowed) { return Value(borrowed); },
        [](Value& borrowed) { return Value(std::move(borrowed)); },
        [](Value& borrowed) {
            Value into("antes");
            into = borrowed;
            return into;
        },
        [](Value& borrowed) {
            Value into("antes");
            into = std::move(borrowed);
            return into;
        },
    };
    for (std::size_t way = 0; way < std::size(ways); ++way) {
        std::string storage = "açougue de número dezessete";
        Value borrowed;
        borrowed.setBorrowedText(storage);
        EXPECT_EQ(borrowed.kind(), Kind::Text);
        EXPECT_EQ(borrowed, Value(storage));
        const Value held = ways[way](borrowed);
        storage.assign(storage.size(), 'x');
        EXPECT_EQ(held.text(), "açougue de número dezessete") << way;
        EXPECT_EQ(held.kind(), Kind::Text) << way;
    }
}

TEST(BorrowedText, AnEmptyTextIsNullAndOtherValuesDiffer) {
    Value borrowed;
    borrowed.setBorrowedText("");
    EXPECT_TRUE(borrowed.isNull());
    const std::string storage = "boi gordo";
    borrowed.setBorrowedText(storage);
    EXPECT_NE(borrowed, Value("vaca"));
    EXPECT_NE(borrowed, Value(9));
    EXPECT_NE(borrowed, Value());
}

// A failed expectation on values tells each one's kind and contents, numbers that differ in their
// last digit apart and whole numbers with all their digits.
TEST(ValueText, EveryKindPrintsWhatItHolds) {
    Value borrowed;
    const std::string storage = "boi gordo";
    borrowed.setBorrowedText(storage);
    const struct {
        Value value;
        const char* printed;
    } cases[] = {
        {Value(), "null"},
        {Value(12.5), "number 12.5"},
        {Value(0.1 + 0.2), "number 0.30000000000000004"},
        {Value(9223372036854775807LL), "number 9223372036854775807"},
        {Value(-3), "number -3"},
        {Value("Búfalo"), "text \"Búfalo\""},
        {borrowed, "text \"boi gordo\""},
        {Value(Date{45296.4375}), "date 2024-01-05 10:30:00 (45296.4375)"},
        {Value(Date{-1e9}), "date beyond the calendar (-1e+09)"},
        {Value(Blob{1, 2, 3}), "blob of 3 bytes"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(::testing::PrintToString(c.value), c.printed);
}

}  // namespace
}  // namespace ora
