#pragma once

#include <string>

namespace sixfold {

/// For a start that cannot go on: shows `line` in a small window of the game's colours until the player closes it.
/// It needs neither the content nor OpenGL, and draws with the game's own fonts where they load. Where there is no
/// display it returns at once, and the line is only on the terminal.
void ShowStartFailure(const std::string& line);

} // namespace sixfold
