#pragma once

// The places, text styles and small pieces that the immediate-mode screens share.

#include "engine/immediate/gui.h"

namespace sixfold {

inline constexpr Color kIconTint = Color::Hex(0xF2D78F);
inline constexpr Color kUnavailableIconTint{0.4F, 0.43F, 0.5F, 1};

/// An area measured from the middle of the screen.
Rect FromCenter(float x, float y, float width, float height);
/// An area measured from the middle of the screen's lower edge.
Rect FromBottom(float x, float y, float width, float height);
/// The large square button in a corner of the screen.
Rect CornerButton(Anchor corner);
/// An icon's place, a little larger while it is the chosen one.
Rect IconArea(Vec2 corner, bool isChosen);

/// In the highlight colour.
GuiTextStyle Title();
GuiTextStyle Highlighted(float size, Anchor align = Anchor::TopLeft);
/// In the normal colour.
GuiTextStyle Plain(float size, Anchor align = Anchor::TopLeft);
GuiTextStyle Paragraph(float size, Anchor align = Anchor::Top);

/// Captions at the left of an area and their values, line for line, at its right.
void DrawColumns(Rect area, const std::string& captions, const std::string& values, GuiTextStyle style);
/// A picture in a recess.
void DrawFramedIcon(Rect area, const std::string& icon, float rim);

/// A scrolling grid of icons in a recess. Gives the position of the one that was clicked.
std::optional<int> IconGrid(Rect area, const std::string& name, int columns, const std::vector<GuiIconButton>& icons);

/// The box above the ability row that explains an ability or an attack.
struct InfoBox {
    void Draw() const;

    std::string title;
    std::string cost;
    std::string body;
    std::string footer;
};

} // namespace sixfold
