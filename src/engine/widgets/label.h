#pragma once

#include <memory>
#include <string>

#include "engine/core/actions.h"
#include "engine/widgets/font.h"
#include "engine/widgets/widget.h"

namespace sixfold {

struct TextBlock;

enum class TextEffect { None, Shadow, Outline };

inline constexpr Color kTextEffectColor{0, 0, 0, 0.8F};

/// How text that has been laid out is drawn. The fields are those of `Label`.
struct TextInk {
    Color color = kWhite;
    Anchor align = Anchor::Center;
    TextEffect effect = TextEffect::None;
    Color effectColor = kTextEffectColor;
    Color gradientTop = kWhite;
    Color gradientBottom = kWhite;
    int visibleCharacters = -1;
};

/// Draws into a rectangle from (0, 0) to `room`.
void PaintText(Painter& painter, const TextBlock& block, Vec2 room, const TextInk& ink);

/// Text that never spills: it wraps at the label's width and shrinks until it fits the label's height. A width of 0
/// follows the longest line and a height of 0 the number of lines.
///
/// In `text`, "[RRGGBB]" starts a colour and "[-]" returns to the one before; "[b]" and "[/b]" enclose bold words.
class Label final : public Widget {
public:
    static void Describe(Schema<Label>& schema);

    /// `text` without its codes.
    std::string PlainText() const;
    /// The size of the text itself as it is laid out now.
    Vec2 PrintedSize() const;
    float PrintedWidth() const { return PrintedSize().x; }
    /// `fontSize`, or less when the text had to shrink.
    float PrintedFontSize() const;
    /// The characters that are drawn; codes and line breaks do not count.
    int CharacterCount() const;

    void Paint(Painter& painter, Vec2 room) const override;

    std::string text;
    Font font = Font::Text;
    float fontSize = 20;
    /// Where the text lies in the label.
    Anchor align = Anchor::Center;
    /// Without wrapping, a long line shrinks instead.
    bool wrap = true;
    /// Where a label whose width follows its text starts to wrap; 0 for never.
    float maxWidth = 0;
    float lineSpacing = 1;
    float letterSpacing = 0;
    TextEffect effect = TextEffect::None;
    Color effectColor = kTextEffectColor;
    Color gradientTop = kWhite;
    Color gradientBottom = kWhite;
    /// Only this many characters are drawn; negative for all.
    int visibleCharacters = -1;

private:
    float ContentExtent(int axis) const override;
    const TextBlock& Block() const;

    mutable std::shared_ptr<const TextBlock> block_;
};

/// Writes out the label on its object letter by letter, from the start whenever it is enabled.
class Typewriter final : public Component {
public:
    static void Describe(Schema<Typewriter>& schema);

    void Restart();
    /// Shows the whole text at once.
    void Finish();
    bool IsTyping() const { return typing_; }

    float charactersPerSecond = 60;
    Actions onFinished;

private:
    void OnEnable() override { Restart(); }
    void OnFrame() override;

    bool typing_ = false;
    float typed_ = 0;
};

} // namespace sixfold
