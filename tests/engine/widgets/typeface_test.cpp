/*
 * Checks that each of the four fonts draws accented, Cyrillic and Greek letters itself and shows a
 * question mark for a character it lacks.
 */
#include "engine/widgets/typeface.h"

#include <gtest/gtest.h>

namespace sixfold {
namespace {

TEST(TypefaceTest, EveryFontDrawsTheLettersOfOtherAlphabetsAndMarksThoseThatItLacks) {
    const auto shapeOf = [](Font font, char32_t character) {
        const GlyphImage glyph = RenderGlyph(font, character, 40);
        return std::tuple(GlyphAdvance(font, character), glyph.left, glyph.top);
    };
    for (const Font font : {Font::Text, Font::Bold, Font::Italic, Font::Title}) {
        EXPECT_EQ(shapeOf(font, U'雪'), shapeOf(font, U'?'));
        // The u32string leaves out the terminating null, which a loop over the bare literal would
        // visit as a letter.
        for (const char32_t letter : std::u32string(U"ŁőЖΩệ")) {
            EXPECT_NE(shapeOf(font, letter), shapeOf(font, U'?')) << int(letter);
            EXPECT_NEAR(Kerning(font, U'A', letter), 0, 0.1F);
        }
    }
}

} // namespace
} // namespace sixfold
