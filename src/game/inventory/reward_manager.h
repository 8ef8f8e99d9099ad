#pragma once

#include "engine/core/component.h"
#include "game/inventory/inv_game_item.h"

namespace sixfold {

class UIItemStorage;

/// Draws the items that a won battle hands out.
class RewardManager final : public Component {
public:
    static void Describe(Schema<RewardManager>& schema);

    /// A worthless draw raises the controller's `winPointReward` instead of taking its cell.
    void EquipRewardBackPack();

    int minRewardNum = 0;
    /// Never reached, unless it equals `minRewardNum`.
    int maxRewardNum = 0;
    // A bonus raises the lowest quality or level that is drawn, a reduction lowers the highest.
    int qualityBonus = 0;
    int qualityReduction = 0;
    int itemLevelBonus = 0;
    int itemLevelReduction = 0;
    Ref<UIItemStorage> backpack;

private:
    void OnStart() override;
    ItemPtr DrawReward(Asset<InvBaseItem> baseItem) const;
};

/// A button that puts a random item into the second cell of a storage.
class EquipBackpack final : public Component {
public:
    static void Describe(Schema<EquipBackpack>& schema);

    void OnClick();

    Ref<UIItemStorage> backPack;
};

} // namespace sixfold
