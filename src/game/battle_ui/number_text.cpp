/*
 * Turns numbers into short texts for the battle screens.
 */
#include "game/battle_ui/number_text.h"

#include <fmt/format.h>

#include <cmath>

namespace sixfold {

std::string PercentText(float fraction) { return std::to_string(std::lround(fraction * 100.0F)); }

// Negative zero also equals 0.0F, so it gives "0" and not "-0".
std::string GeneralText(float value) { return value == 0.0F ? "0" : fmt::format("{:.7g}", value); }

} // namespace sixfold
