// A kept text: its characters stay in the holder's storage; every copy or move holds its own.
#include "platform/oracle/value.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace ora {
namespace {

TEST(KeptText, CopiesAndMovesHoldCharactersOfTheirOwn) {
    const std::function<Value(Value&)> ways[] = {
        [](Value& kept) { return Value(kept); },
        [](Value& kept) { return Value(std::move(kept)); },
        [](Value& kept) {
            Value into("antes");
            into = kept;
            return into;
        },
        [](Value& kept) {
            Value into("antes");
            into = std::move(kept);
            return into;
        },
    };
    for (std::size_t way = 0; way < std::size(ways); ++way) {
        std::string storage = "açougue de número dezessete";
        Value kept;
        kept.setKeptText(storage);
        EXPECT_EQ(kept.kind(), Kind::Text);
        EXPECT_EQ(kept, Value(storage));
        const Value held = ways[way](kept);
        storage.assign(storage.size(), 'x');
        EXPECT_EQ(held.text(), "açougue de número dezessete") << way;
        EXPECT_EQ(held.kind(), Kind::Text) << way;
    }
}

TEST(KeptText, AnEmptyTextIsNullAndOtherValuesDiffer) {
    Value kept;
    kept.setKeptText("");
    EXPECT_TRUE(kept.isNull());
    const std::string storage = "boi gordo";
    kept.setKeptText(storage);
    EXPECT_NE(kept, Value("vaca"));
    EXPECT_NE(kept, Value(9));
    EXPECT_NE(kept, Value());
}

}  // namespace
}  // namespace ora
