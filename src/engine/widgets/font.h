#pragma once

#include <filesystem>

namespace sixfold {

enum class Font { Text, Bold, Italic, Title };

/// The folder of fonts and icons that the build puts beside the program.
std::filesystem::path AssetFolder();

std::filesystem::path FontFile(Font font);

} // namespace sixfold
