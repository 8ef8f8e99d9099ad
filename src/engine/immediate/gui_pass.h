#pragma once

// What the files of this folder share. Nothing outside it sees Dear ImGui.

#include <imgui.h>

#include <deque>
#include <map>

#include "engine/data/asset.h"
#include "engine/immediate/gui.h"

namespace sixfold {

struct AudioClip;
class Painter;

/// The pictures, colours and sounds of the controls: the entry `skin Immediate`.
struct GuiSkin {
    static constexpr std::string_view kKind = "skin";
    static void Describe(Schema<GuiSkin>& schema);
    static const GuiSkin& Current();

    std::string window, inset, note, rule;
    std::string button, chosenButton, hover, chosenRim;
    std::string track, fill, thumb;
    Color accent;
    Color veil;
    Asset<AudioClip> clickSound;
    Asset<AudioClip> hoverSound;
};

/// Text or a picture. It holds a place in a draw list and is set only when a frame is really shown, with the glyphs
/// and sprites of the widgets, so that both kinds of screen look alike and stay sharp at any size.
struct GuiMark {
    /// Where it lies after scrolling.
    Rect area;
    std::function<void(Painter&, Vec2 size)> paint;
};

/// All that one pass over the screens leaves behind.
struct GuiPass {
    static GuiPass& Current();

    /// Screen pixels in one unit.
    static float Scale();
    static Rect ToScreen(Rect area);

    /// A deque, because the draw lists point into it.
    std::deque<GuiMark> marks;
    /// Null when no screen ran.
    const ImDrawData* drawData = nullptr;

    std::vector<Rect> covered;
    std::vector<GuiControl> controls;
    std::vector<std::string> texts;
    std::string tooltip;
    /// How many controls have had each name, so that namesakes get IDs of their own.
    std::map<std::string, int> nameUses;
    /// The scroll view being drawn.
    std::optional<Rect> view;
};

} // namespace sixfold
