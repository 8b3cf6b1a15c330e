// An entry invoice's species amounts shared among its items: in proportion, rounded but for the
// last part, which takes the rest, so that the parts add up to the whole.
#include <gtest/gtest.h>

#include "bulletin_figures/item_shares.h"

namespace {

TEST(ShareOut, PartsInProportionAddUpToTheWhole) {
    struct Case {
        const char* what;
        double whole;
        std::vector<double> weights;
        int decimals;
        std::vector<double> parts;
    };
    const Case cases[] = {
        {"a lot of 4.400 kg by 10 and 5 heads, to grams", 4400, {10, 5}, 3, {2933.333, 1466.667}},
        {"7.740 of ICMS by values of 42.000 and 22.500", 7740, {42000, 22500}, 2, {5040, 2700}},
        {"a cent left over goes to the last part", 100, {1, 1, 1}, 2, {33.33, 33.33, 33.34}},
        {"weights of nothing share equally", 10, {0, 0}, 2, {5, 5}},
        {"a single part is the whole, unrounded", 1234.5678, {3}, 2, {1234.5678}},
        {"no part", 10, {}, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<double> parts = bulletin::shareOut(c.whole, c.weights, c.decimals);
        ASSERT_EQ(parts.size(), c.parts.size());
        double sum = 0;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            EXPECT_NEAR(parts[i], c.parts[i], 1e-9) << i;
            sum += parts[i];
        }
        if (!parts.empty()) {
            EXPECT_NEAR(sum, c.whole, 1e-9);
        }
    }
}

}  // namespace
