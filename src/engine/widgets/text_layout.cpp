/*
 * Turns marked-up text into positioned letters, broken into lines and shrunk until they fit.
 * `ReadLetters` strips the codes once and leaves font and colour on each letter; `BreakLines` then
 * has `TakeLine` eat the letters line by line. The constructor repeats only the line breaking at
 * each smaller size, because the codes do not depend on it.
 */
#include "engine/widgets/text_layout.h"

#include <algorithm>
#include <span>

#include "engine/widgets/typeface.h"
#include "engine/widgets/utf8.h"

namespace sixfold {
namespace {

constexpr float kLineHeight = 1.2F;
/// The fonts' own blank is too narrow to part words at small sizes.
constexpr float kWordGap = 1.3F;
constexpr float kShrinkStep = 0.95F;
constexpr float kSmallestFontSize = 3.0F;
/// Keeps text that was measured to fit exactly from wrapping over a rounding error.
constexpr float kSlack = 0.01F;

// The digits are checked before `std::stoul`, which would throw on text that is no number and stop
// quietly at a bad digit.
std::optional<Color> ParseColorCode(std::u32string_view code) {
    const bool isHex = code.find_first_not_of(U"0123456789abcdefABCDEF") == code.npos;
    if (code.size() != 6 || !isHex) {
        return std::nullopt;
    }
    return Color::Hex(static_cast<unsigned>(std::stoul(EncodeUtf8(code), nullptr, 16)));
}

/// What the codes read so far ask for.
struct Pen {
    std::vector<Color> colors;
    bool bold = false;

    /// False when the text between two brackets is no code.
    bool Obey(std::u32string_view code) {
        if (code == U"b" || code == U"/b") {
            bold = code == U"b";
        } else if (code == U"-") {
            // Drops the latest colour, bringing back the one before it. With no colour left,
            // max(0, 1) - 1 keeps the size at 0 instead of wrapping.
            colors.resize(std::max<std::size_t>(colors.size(), 1) - 1);
        } else if (const std::optional<Color> color = ParseColorCode(code)) {
            colors.push_back(*color);
        } else {
            return false;
        }
        return true;
    }
};

std::vector<Letter> ReadLetters(std::string_view text, Font font) {
    const std::u32string characters = DecodeUtf8(text);
    std::vector<Letter> letters;
    Pen pen;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        // A bracket that is never closed, or that holds no code, is kept as a plain letter, and
        // reading goes on right after it. So "[[b]" shows one bracket and then turns bold.
        const std::size_t close = characters[i] == U'[' ? characters.find(U']', i) : characters.npos;
        if (close != characters.npos && pen.Obey(std::u32string_view(characters).substr(i + 1, close - i - 1))) {
            i = close;
            continue;
        }
        Letter& letter = letters.emplace_back();
        letter.character = characters[i] == U'\t' ? U' ' : characters[i];
        // The title font keeps its own face even between bold codes.
        letter.font = pen.bold && font != Font::Title ? Font::Bold : font;
        if (!pen.colors.empty()) {
            letter.color = pen.colors.back();
        }
    }
    return letters;
}

/// Fills a line from the front of `letters` and takes what it used, and the break after it, away.
TextLine TakeLine(std::span<const Letter>& letters, const TextStyle& style, float fontSize) {
    const bool wraps = style.wrap && style.limit.x > 0.0F;
    TextLine line;
    // The index of the latest blank in this line. 0 means that there is nowhere to break, so a
    // word wider than the limit runs over and is left for the shrinking to deal with.
    std::size_t lastBlank = 0;
    float widthAtBlank = 0.0F;
    float pen = 0.0F;
    for (Letter letter : letters) {
        if (letter.character == U'\n') {
            break;
        }
        if (!line.letters.empty() && line.letters.back().font == letter.font) {
            pen += Kerning(letter.font, line.letters.back().character, letter.character) * fontSize;
        }
        letter.x = pen;
        const float widening = letter.character == U' ' ? kWordGap : 1;
        const float end = pen + GlyphAdvance(letter.font, letter.character) * widening * fontSize;
        if (letter.character == U' ') {
            lastBlank = line.letters.size();
            // `line.width` grows only with visible letters, so blanks at the end of a line do not
            // count towards it.
            widthAtBlank = line.width;
        } else if (wraps && lastBlank > 0 && end > style.limit.x + kSlack) {
            // Cuts back to before the blank. If the "d" of "ab cd" goes over, `lastBlank` is 2 and
            // the line keeps "ab".
            line.letters.resize(lastBlank);
            line.width = widthAtBlank;
            break;
        } else {
            line.width = end;
        }
        line.letters.push_back(letter);
        // Spacing is given for the style's font size and shrinks along with the text: 2 at size 20
        // becomes 1 at size 10.
        pen = end + style.letterSpacing * fontSize / style.fontSize;
    }
    // The extra 1 skips the newline or blank that ended the line, and `min` covers the end of the
    // text. At least one letter goes each time, so the loop in `BreakLines` ends.
    letters = letters.subspan(std::min(line.letters.size() + 1, letters.size()));
    return line;
}

void BreakLines(TextBlock& block, std::span<const Letter> letters) {
    block.lines.clear();
    block.size = {};
    block.lineHeight = block.fontSize * kLineHeight * block.style.lineSpacing;
    while (!letters.empty()) {
        block.lines.push_back(TakeLine(letters, block.style, block.fontSize));
        block.size.x = std::max(block.size.x, block.lines.back().width);
        block.size.y += block.lineHeight;
    }
}

bool Fits(const TextBlock& block) {
    // The gap above the first line and below the last holds no ink.
    const float inkHeight = block.size.y - block.lineHeight + block.fontSize;
    const Vec2 limit = block.style.limit;
    return (limit.x <= 0.0F || block.size.x <= limit.x + kSlack) && (limit.y <= 0.0F || inkHeight <= limit.y + kSlack);
}

} // namespace

TextBlock::TextBlock(std::string text, const TextStyle& style)
    : text(std::move(text)), style(style), fontSize(style.fontSize) {
    // Reads the member, as the parameter of the same name has been moved from.
    const std::vector<Letter> letters = ReadLetters(this->text, style.font);
    BreakLines(*this, letters);
    // Goes 20, 19, 18.05 and so on. The size is tested before it shrinks, so the last step may
    // land just under the smallest size; text that still does not fit then stays as it is.
    while (!Fits(*this) && fontSize > kSmallestFontSize) {
        fontSize *= kShrinkStep;
        BreakLines(*this, letters);
    }
}

std::string WithoutCodes(std::string_view text) {
    std::u32string characters;
    // The font given here does not matter, since only the characters are kept. Tabs come out as
    // blanks.
    for (const Letter& letter : ReadLetters(text, Font::Text)) {
        characters += letter.character;
    }
    return EncodeUtf8(characters);
}

} // namespace sixfold
