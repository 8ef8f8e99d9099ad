#pragma once

#include <string>

namespace sixfold {

/// A fraction as whole percent, without the sign "%": 0.125 gives "13". Halves round away from zero; never "-0".
std::string PercentText(float fraction);

/// A number with up to seven significant digits and no trailing zeros: "12.5", "10", "-15".
std::string GeneralText(float value);

} // namespace sixfold
