/*
 * Lays out text on demand, draws it with its effects and types it out over time. `Block` caches
 * the layout that both measuring and painting read, and `PaintText` walks its letters once for
 * each effect offset and once more for the faces. `Typewriter` only moves the label's
 * `visibleCharacters`, which limits that walk without touching the layout.
 */
#include "engine/widgets/label.h"

#include "engine/core/clock.h"
#include "engine/data/schema.h"
#include "engine/widgets/painter.h"
#include "engine/widgets/text_layout.h"
#include "engine/widgets/typeface.h"

namespace sixfold {
namespace {

const RegisterComponents<Label, Typewriter> registered;

constexpr Vec2 kShadowOffsets[] = {{1, -1}};
constexpr Vec2 kOutlineOffsets[] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};

std::span<const Vec2> OffsetsOf(TextEffect effect) {
    switch (effect) {
    case TextEffect::Shadow: return kShadowOffsets;
    case TextEffect::Outline: return kOutlineOffsets;
    default: return {};
    }
}

/// Calls `draw(letter, pen)` for each letter that shows.
template <class Draw> void ForEachLetter(const TextInk& ink, const TextBlock& block, Vec2 room, Draw draw) {
    const Vec2 alignment = AnchorPoint(ink.align);
    // The top edge of the text: with a room 100 high, a block 40 high and an alignment of 0.5 it
    // lies at 70, which leaves 30 on either side.
    const float top = (room.y - block.size.y) * alignment.y + block.size.y;
    // Centres the capitals in the line: with a line height of 24 and capitals 14 high the baseline
    // is 19 below the top, leaving 5 above and 5 below them.
    float baseline = top - (block.lineHeight + CapHeight(block.style.font) * block.fontSize) / 2;
    int drawn = 0;
    for (const TextLine& line : block.lines) {
        const float left = (room.x - line.width) * alignment.x;
        for (const Letter& letter : line.letters) {
            // The count runs on across lines. A limit of 0 stops before the first letter, and a
            // negative one is never met, so everything is drawn.
            if (drawn++ == ink.visibleCharacters) return;
            draw(letter, Vec2{left + letter.x, baseline});
        }
        baseline -= block.lineHeight;
    }
}

} // namespace

void Label::Describe(Schema<Label>& schema) {
    schema.Inherit<Widget>()
        .Field("text", &Label::text)
        .Field("font", &Label::font)
        .Field("fontSize", &Label::fontSize)
        .Field("align", &Label::align)
        .Field("wrap", &Label::wrap)
        .Field("maxWidth", &Label::maxWidth)
        .Field("lineSpacing", &Label::lineSpacing)
        .Field("letterSpacing", &Label::letterSpacing)
        .Field("effect", &Label::effect)
        .Field("effectColor", &Label::effectColor)
        .Field("gradientTop", &Label::gradientTop)
        .Field("gradientBottom", &Label::gradientBottom);
}

const TextBlock& Label::Block() const {
    TextStyle style{font, fontSize, {maxWidth, 0}, wrap, lineSpacing, letterSpacing};
    for (const int axis : {kAxisX, kAxisY}) {
        // An axis that follows the text keeps its starting limit, since `ContentExtent` is itself
        // answered from this block.
        if (Stretches(axis) || size[axis] > 0) style.limit[axis] = Extent(axis);
    }
    // Text and style are compared on every call, so the public fields can be set directly.
    // Colours, alignment and `visibleCharacters` are not part of the style and cost no new layout.
    // The returned reference lasts until a later call replaces the block.
    if (!block_ || block_->text != text || block_->style != style) block_ = std::make_shared<TextBlock>(text, style);
    return *block_;
}

float Label::ContentExtent(int axis) const { return Block().size[axis]; }

std::string Label::PlainText() const { return WithoutCodes(text); }

Vec2 Label::PrintedSize() const { return Block().size; }

float Label::PrintedFontSize() const { return Block().fontSize; }

int Label::CharacterCount() const {
    int count = 0;
    for (const TextLine& line : Block().lines) count += static_cast<int>(line.letters.size());
    return count;
}

void Label::Paint(Painter& painter, Vec2 room) const {
    PaintText(painter, Block(), room,
              {color, align, effect, effectColor, gradientTop, gradientBottom, visibleCharacters});
}

void PaintText(Painter& painter, const TextBlock& block, Vec2 room, const TextInk& ink) {
    // Whole pixels, so that an outline is equally thick all round.
    constexpr float kEffectShare = 0.05F;
    const float pixel = 1 / painter.PixelsPerUnit();
    // With a font size of 40 and 2 pixels to a unit, 5 percent is 4 pixels, or 2 units. Small text
    // still gets a full pixel.
    const float reach = std::max(std::round(block.fontSize * kEffectShare / pixel), 1.0F) * pixel;
    // The effect fades with the text: an alpha of 0.8 behind text at 0.5 gives 0.4.
    const Color behind = ink.effectColor.WithAlpha(ink.effectColor.a * ink.color.a);
    // All effect copies go down before any face, so the outline of one letter cannot cover its
    // neighbour.
    for (const Vec2 offset : OffsetsOf(ink.effect)) {
        ForEachLetter(ink, block, room, [&](const Letter& letter, Vec2 pen) {
            painter.Glyph(letter.font, letter.character, block.fontSize, pen + offset * reach, behind, behind);
        });
    }

    ForEachLetter(ink, block, room, [&](const Letter& letter, Vec2 pen) {
        // A colour code in the text replaces the hue but not the alpha, so coloured words fade
        // along with the rest.
        const Color color = letter.color.value_or(ink.color).WithAlpha(ink.color.a);
        painter.Glyph(letter.font, letter.character, block.fontSize, pen, color * ink.gradientTop,
                      color * ink.gradientBottom);
    });
}

void Typewriter::Describe(Schema<Typewriter>& schema) {
    schema.Field("charactersPerSecond", &Typewriter::charactersPerSecond)
        .Field("onFinished", &Typewriter::onFinished)
        .Handler("Restart", &Typewriter::Restart)
        .Handler("Finish", &Typewriter::Finish);
}

void Typewriter::Restart() {
    typing_ = true;
    typed_ = 0;
    Get<Label>()->visibleCharacters = 0;
}

void Typewriter::Finish() {
    Get<Label>()->visibleCharacters = -1;
    // `typing_` is cleared before the actions run, so one of them may call `Restart`, and a second
    // `Finish` does not run them again.
    if (std::exchange(typing_, false)) onFinished.Run(object());
}

void Typewriter::OnFrame() {
    if (!typing_) return;
    const Ref<Label> label = Get<Label>();
    // The sum keeps its fraction: at 60 a second, frames of 0.01 seconds give 0.6, 1.2 and 1.8,
    // which show 0, 1 and 1 letters.
    typed_ += charactersPerSecond * Clock::RealDeltaTime();
    label->visibleCharacters = TruncateToInt(typed_);
    // An empty label has a count of 0 and so finishes in its first frame.
    if (label->visibleCharacters >= label->CharacterCount()) Finish();
}

} // namespace sixfold
