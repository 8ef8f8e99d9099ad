#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/listed.h"
#include "engine/widgets/label.h"

namespace sixfold {

/// A screen that is described anew in every frame: it draws its controls and answers them in the same call.
/// An override of `OnEnable` or `OnDisable` calls this class's version too.
class GuiScreen : public Listed<GuiScreen> {
public:
    /// Once a frame while enabled, after everything has moved, whether or not the frame is shown.
    virtual void OnGui() = 0;
    /// Greater depths are drawn later; equal ones in the order they were enabled.
    virtual int Depth() const { return 0; }
};

/// Text shrinks where it would not fit its area.
struct GuiTextStyle {
    /// Lines lie a fifth more than this apart.
    float size = 14;
    Color color = kWhite;
    Anchor align = Anchor::TopLeft;
    bool wrap = false;
    Font font = Font::Bold;
    TextEffect effect = TextEffect::None;
};

struct GuiButtonStyle {
    GuiTextStyle text{.align = Anchor::Center};
    Color hoverColor = kWhite;
};

struct GuiIconButton {
    /// Tells it from its neighbours, also to whatever plays the game by script.
    std::string name;
    std::string icon;
    Color tint = kWhite;
    bool isChosen = false;
    std::string tooltip;
};

/// A control of the last pass, in screen pixels.
struct GuiControl {
    std::string name;
    Rect area;
    /// Of the scroll view that it lies in.
    std::optional<Rect> view;
};

/// The immediate-mode interface. Areas are in units of `Size()` from the top left, with y down.
/// All that draws is for `GuiScreen::OnGui` alone.
class Gui {
public:
    /// The screen's shape in whole units: at least 853 by 640.
    static int Width();
    static int Height();
    static Vec2 FromScreenPoint(Vec2 screenPoint);

    /// A framed window, which keeps presses from the board behind it.
    static void Window(Rect area);
    /// A recess within a window.
    static void Inset(Rect area);
    /// A box that only informs: presses go through it.
    static void Note(Rect area);
    /// Dims everything drawn so far and keeps every press from the board.
    static void Veil();
    /// A line along the middle of the area.
    static void Rule(Rect area);

    static void Picture(Rect area, const std::string& name, Color tint = kWhite);
    static void Text(Rect area, const std::string& text, const GuiTextStyle& style);
    static float TextWidth(const std::string& text, const GuiTextStyle& style);

    /// True in the pass in which it is let go. A chosen button stands out from the others.
    static bool Button(Rect area, const std::string& text, const GuiButtonStyle& style, bool isChosen = false);
    static bool IconButton(Rect area, const GuiIconButton& button);
    /// Moves `value` between 0 and 1; true when it did.
    static bool Slider(Rect area, const std::string& name, float& value);
    /// Shows what `content` draws, which begins at the area's top left, scrolled by wheel, bar or drag. The name
    /// is what its position is remembered by, for as long as the scene lasts.
    static void ScrollView(Rect area, const std::string& name, float contentHeight,
                           const std::function<void()>& content);

    /// An area that does nothing but have a tooltip.
    static void Hint(Rect area, const std::string& name, const std::string& tooltip);
    /// That of the control under the pointer, among those drawn so far in this pass; else empty.
    static const std::string& Tooltip();

    // What the last pass left on the screen.
    static bool Covers(Vec2 screenPoint);
    static const std::vector<GuiControl>& Controls();
    static const std::vector<std::string>& Texts();
};

} // namespace sixfold
