/*
 * Works out where things go on the immediate-mode screens and draws the small pieces they share.
 * The placement functions turn offsets from the middle, lower edge or corner into screen areas,
 * and the drawing functions combine such areas with the text styles. Nothing is kept between
 * calls, so places follow the current screen size.
 */
#include "game/battle_ui/immediate/screen_parts.h"

#include "game/battle_ui/immediate/ui.h"

namespace sixfold {
namespace {

constexpr float kButtonSize = 60;
constexpr float kEdgeGap = 5;
constexpr float kChosenGrowth = 3;
// A 60 wide button leaves a gap of 10, enough for the chosen one to grow by 3 on each side.
constexpr float kGridPitch = 70;

/// Whole units, so that an odd screen size blurs nothing.
float Half(int extent) { return std::floor(float(extent) / 2); }

} // namespace

// The offsets lead to the area's upper left corner, not its middle, so a centred area needs x at
// minus half its width. On a 1281 wide screen, x = -85 gives 640 - 85 = 555.
Rect FromCenter(float x, float y, float width, float height) {
    return {Half(Gui::Width()) + x, Half(Gui::Height()) + y, width, height};
}

// Y grows downwards from the lower edge, so a visible area needs a negative y.
Rect FromBottom(float x, float y, float width, float height) {
    return {Half(Gui::Width()) + x, float(Gui::Height()) + y, width, height};
}

Rect CornerButton(Anchor corner) {
    const Vec2 share = AnchorPoint(corner);
    const auto along = [](int extent, float t) { return Lerp(kEdgeGap, float(extent) - kEdgeGap - kButtonSize, t); };
    // The share runs from one edge gap to the other: on a width of 1280, 0 gives 5 and 1 gives
    // 1215. The vertical share is turned round because the screen counts down from the top.
    return {along(Gui::Width(), share.x), along(Gui::Height(), 1 - share.y), kButtonSize, kButtonSize};
}

// Growth goes out on all sides, so the icon stays centred and its neighbours need not move: a
// corner at 100 becomes 97 and the size 66.
Rect IconArea(Vec2 corner, bool isChosen) {
    const float growth = isChosen ? kChosenGrowth : 0;
    return {corner.x - growth, corner.y - growth, kButtonSize + 2 * growth, kButtonSize + 2 * growth};
}

GuiTextStyle Title() {
    return {.size = 20, .color = UI::colorH, .align = Anchor::Top, .font = Font::Title, .effect = TextEffect::Shadow};
}

GuiTextStyle Highlighted(float size, Anchor align) { return {.size = size, .color = UI::colorH, .align = align}; }

GuiTextStyle Plain(float size, Anchor align) { return {.size = size, .color = UI::colorN, .align = align}; }

GuiTextStyle Paragraph(float size, Anchor align) {
    return {.size = size, .color = UI::colorN, .align = align, .wrap = true, .font = Font::Text};
}

// The style is a copy, so changing its alignment for the values does not reach the caller.
void DrawColumns(Rect area, const std::string& captions, const std::string& values, GuiTextStyle style) {
    Gui::Text(area, captions, style);
    style.align = Anchor::TopRight;
    Gui::Text(area, values, style);
}

void DrawFramedIcon(Rect area, const std::string& icon, float rim) {
    Gui::Inset(area);
    Gui::Picture({area.x + rim, area.y + rim, area.width - 2 * rim, area.height - 2 * rim}, icon);
}

std::optional<int> IconGrid(Rect area, const std::string& name, int columns, const std::vector<GuiIconButton>& icons) {
    // Rounds up so that a part-filled row gets its height: 7 icons in 3 columns need 3 rows, 6
    // need 2, none need 0. Columns must be at least 1.
    const int rows = (Count(icons) + columns - 1) / columns;
    std::optional<int> clicked;
    Gui::Inset(area);
    Gui::ScrollView(area, name, float(rows) * kGridPitch, [&] {
        for (int i = 0; i < Count(icons); ++i) {
            const int row = i / columns;
            const Vec2 corner =
                area.Min() + Vec2{kEdgeGap, kEdgeGap} + Vec2{float(i % columns), float(row)} * kGridPitch;
            // The loop goes on after a click, since the remaining icons must still be drawn in
            // this pass.
            if (Gui::IconButton(IconArea(corner, icons[i].isChosen), icons[i])) clicked = i;
        }
    });
    return clicked;
}

void InfoBox::Draw() const {
    // The lower edge stays at -70, just above the ability row, and a footer makes the box grow
    // upwards from 120 to 160. The body then gets 85 in height instead of 70 and ends above the
    // footer line.
    const float top = footer.empty() ? -190 : -230;
    const float bodyEnd = footer.empty() ? -80 : -105;
    Gui::Note(FromBottom(-250, top, 500, -70 - top));
    Gui::Text(FromBottom(-190, top + 10, 380, 28), title, Title());
    Gui::Text(FromBottom(-235, top + 12, 470, 28), cost, Highlighted(16, Anchor::TopRight));
    Gui::Text(FromBottom(-235, top + 40, 470, bodyEnd - top - 40), body, Paragraph(16));
    Gui::Text(FromBottom(-235, -102, 470, 24), footer, Highlighted(14, Anchor::Top));
}

} // namespace sixfold
