#pragma once

#include "engine/core/component.h"

namespace sixfold {

/// The layer numbers that the whole game shares. When one of these wakes they are replaced by the content's.
class LayerManager final : public Component {
public:
    static void LoadPrefab();

    static int GetLayerUI() { return ui; }
    static int GetLayerUnit() { return unit; }
    static int GetLayerUnitAI() { return unitAI; }
    static int GetLayerUnitAIInvisible() { return unitAIInv; }
    static int GetLayerTile() { return tile; }
    static int GetLayerObstacle() { return obstacle; }

    static int ui;
    static int unit;
    static int unitAI;
    static int unitAIInv; ///< Hidden by fog of war: the battle cameras do not draw it.
    static int tile;
    static int obstacle;

private:
    void OnWake() override { LoadPrefab(); }
};

/// The layer numbers as the template "DamageArmorList" sets them.
class LayerListPrefab final : public Component {
public:
    static void Describe(Schema<LayerListPrefab>& schema);

    int ui = 31;
    int unit = 30;
    int unitAI = 29;
    int unitAIInv = 28;
    int tile = 8;
    int obstacle = 9;
};

} // namespace sixfold
