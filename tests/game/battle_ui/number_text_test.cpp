/*
 * Pins the exact strings made from fractions and plain numbers.
 */
#include "game/battle_ui/number_text.h"

#include <gtest/gtest.h>

namespace sixfold {
namespace {

TEST(NumberText, PercentsRoundHalvesAwayFromZeroAndNeverShowMinusZero) {
    // 0.125 is exactly 12.5 percent, a true tie, and becomes 13 where rounding to even would give
    // 12. -0.001 is -0.1 percent, which rounds to zero and drops its sign.
    const std::pair<float, const char*> cases[] = {{0.125F, "13"}, {-0.125F, "-13"}, {0.625F, "63"},
                                                   {0.55F, "55"},  {-0.001F, "0"},   {2, "200"}};
    for (const auto& [fraction, text] : cases) EXPECT_EQ(PercentText(fraction), text) << fraction;
}

TEST(NumberText, GeneralNumbersKeepTheirDecimalsButNoFloatNoise) {
    const std::pair<float, const char*> cases[] = {
        {0.125F * 100, "12.5"}, {0.1F * 100, "10"}, {-0.15F * 100, "-15"}, {0.3F * 100, "30"}, {-0.0F, "0"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(GeneralText(value), text) << value;
}

} // namespace
} // namespace sixfold
