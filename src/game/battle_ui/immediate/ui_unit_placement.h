#pragma once

#include "engine/immediate/gui.h"

namespace sixfold {

/// The immediate-mode deployment panel. Units are put down and taken back by pressing tiles.
class UIUnitPlacement final : public GuiScreen {
public:
    static void Describe(Schema<UIUnitPlacement>&) {}

    void OnGui() override;
};

} // namespace sixfold
