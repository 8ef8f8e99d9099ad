#pragma once

#include "engine/immediate/gui.h"

namespace sixfold {

/// The immediate-mode result box.
class UIGameOver final : public GuiScreen {
public:
    static void Describe(Schema<UIGameOver>&) {}

    void Show(int vicID);
    void OnGui() override;

    int vicFactionID = -1;
    std::string outcomeTxt;
    /// The points from kills, from winning and from before, and their sum; empty unless the battle keeps its points.
    std::string statsTxt;
    std::string pointTxt;
};

} // namespace sixfold
