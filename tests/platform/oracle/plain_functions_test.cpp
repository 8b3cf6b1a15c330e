// Every plain function of the dialect's table reaches an engine function that the connection
// registered, with the fewest and with the most arguments it takes: a row whose engine function
// is missing or takes other arguments fails here rather than in a user's statement.
#include <gtest/gtest.h>

#include <string>

#include "platform/oracle/dialect_functions.h"
#include "platform/oracle/server.h"

namespace ora {
namespace {

TEST(PlainFunctions, EachRunsOnItsEngineFunctionWithTheArgumentsItTakes) {
    auto installation = Installation::inMemory();
    Session session(installation);
    for (const PlainFunction& function : plainFunctions()) {
        for (const std::size_t count : {function.fewest, function.most}) {
            std::string call = std::string(function.name) + "(NULL";
            for (std::size_t i = 1; i < count; ++i)
                call += ", NULL";
            call += ")";
            try {
                const auto cursor = session.execute("SELECT " + call + " FROM DUAL");
                ASSERT_TRUE(cursor->next()) << call;
                EXPECT_TRUE(cursor->value(0).isNull()) << call;
            } catch (const Error& e) {
                ADD_FAILURE() << call << ": ORA-" << e.code() << ": " << e.message();
            }
        }
    }
}

}  // namespace
}  // namespace ora
