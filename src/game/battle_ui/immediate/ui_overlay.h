#pragma once

#include <memory>

#include "engine/immediate/gui.h"

namespace sixfold {

class Tile;
struct EffectOverlay;

/// The immediate-mode overlay: bars under the units, floating texts, and what the hovered tile would cost or suffer.
class UIOverlay final : public GuiScreen {
public:
    static void Describe(Schema<UIOverlay>&) {}

    void OnHoverTileEnter(Ref<Tile> tile) { tileHovered = tile; }
    void OnHoverTileExit() { tileHovered = nullptr; }
    void OnEffectOverlay(const EffectOverlay& eff);

    void OnGui() override;
    int Depth() const override { return -1; }
    void DrawOverlay() const;
    void DrawHoverInfo() const;

    std::vector<std::shared_ptr<EffectOverlay>> effectOverlayList;
    Ref<Tile> tileHovered;

private:
    void OnEnable() override;
    void OnDisable() override;

    Routine DamageOverlayRoutine(std::shared_ptr<EffectOverlay> eff);
};

} // namespace sixfold
