#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/widgets/font.h"

namespace sixfold {

/// Everything but the text itself that decides where letters go.
struct TextStyle {
    Font font = Font::Text;
    float fontSize = 20;
    /// The room to fit into; 0 for no limit.
    Vec2 limit;
    bool wrap = true;
    float lineSpacing = 1;
    float letterSpacing = 0;

    bool operator==(const TextStyle&) const = default;
};

struct Letter {
    char32_t character = 0;
    Font font = Font::Text;
    /// Set by a colour code, and then used in place of the label's colour.
    std::optional<Color> color;
    /// From the start of its line.
    float x = 0;
};

struct TextLine {
    std::vector<Letter> letters;
    float width = 0;
};

/// Text broken into lines at the largest font size, up to the style's, at which it fits.
struct TextBlock {
    TextBlock(std::string text, const TextStyle& style);

    std::string text;
    TextStyle style;
    float fontSize = 0;
    float lineHeight = 0;
    std::vector<TextLine> lines;
    Vec2 size;
};

/// The text without its colour and bold codes.
std::string WithoutCodes(std::string_view text);

} // namespace sixfold
