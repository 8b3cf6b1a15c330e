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

}  // namespace
}  // namespace ora
