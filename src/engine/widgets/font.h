#pragma once

#include <filesystem>

namespace sixfold {

enum class Font { Text, Bold, Italic, Title };

/// A WOFF2 file.
std::filesystem::path FontFile(Font font);

} // namespace sixfold
