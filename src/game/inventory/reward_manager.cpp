/*
 * Fills the reward backpack with random items and pays gold for a draw that is worth nothing.
 * OnStart settles how many draws there can be and takes the backpack from UIWidgets, so
 * EquipRewardBackPack relies on it having run. The limits set on the component narrow the quality
 * and level of what is drawn. A separate button component puts one random item into a storage.
 */
#include "game/inventory/reward_manager.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/data/schema.h"
#include "game/battle/game_control_qn.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/frontend/option_keys.h"
#include "game/inventory/inv_database.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/ui_item_storage.h"

namespace sixfold {
namespace {

const RegisterComponents<RewardManager, EquipBackpack> registered;

using Quality = InvGameItem::Quality;

constexpr int kGoldForWorthlessReward = 500;
constexpr float kExtremeDifficulty = 1;

} // namespace

void RewardManager::Describe(Schema<RewardManager>& schema) {
    schema.Field("minRewardNum", &RewardManager::minRewardNum)
        .Field("maxRewardNum", &RewardManager::maxRewardNum)
        .Field("qualityBonus", &RewardManager::qualityBonus)
        .Field("qualityReduction", &RewardManager::qualityReduction)
        .Field("itemLevelBonus", &RewardManager::itemLevelBonus)
        .Field("itemLevelReduction", &RewardManager::itemLevelReduction);
}

void RewardManager::OnStart() {
    // Both ends move together, so the spread stays as it was: 2 and 4 become 3 and 5.
    if (options::kDifficulty.Value() >= kExtremeDifficulty) {
        ++minRewardNum;
        ++maxRewardNum;
    }
    // Keeps the range from running backwards. A minimum of 3 with a maximum of 0 becomes 3 and 3,
    // which gives exactly 3 draws.
    maxRewardNum = std::max(maxRewardNum, minRewardNum);
    if (UIWidgets::instance) backpack = UIWidgets::instance->rewardBackpack;
}

void RewardManager::EquipRewardBackPack() {
    const ItemTemplates catalogue = InvDatabase::Catalogue();
    // Random::Pick needs at least one template to choose from.
    if (catalogue.empty()) return;

    const int count = Random::Range(minRewardNum, maxRewardNum);
    for (int cell = 0; cell < count; ++cell) {
        const ItemPtr item = DrawReward(Random::Pick(catalogue));
        if (InventoryManager::CalculateValue(item) > 0) {
            // The cell number is the number of the draw, so a worthless second draw leaves cell 1
            // untouched and the third still goes to cell 2.
            backpack->Equip(cell, item);
        } else {
            Log::Debug("Item Reward was zero so increase gold amount by 500 instead");
            // Added for each worthless draw, so two of them bring 1000.
            GameControlQN::instance->winPointReward += kGoldForWorthlessReward;
        }
    }
}

ItemPtr RewardManager::DrawReward(Asset<InvBaseItem> baseItem) const {
    // With a qualityBonus of 1 the lowest rank is the one after Crude; qualityReduction works the
    // same way down from Legendary.
    const DrawRange qualities{Rank(Quality::Crude) + qualityBonus, Rank(Quality::Legendary) - qualityReduction};
    const DrawRange levels{baseItem->minItemLevel + itemLevelBonus, baseItem->maxItemLevel - itemLevelReduction};
    ItemPtr item = DrawItem(baseItem, qualities, levels);
    // A legendary item takes its template's highest level whatever was drawn, so
    // itemLevelReduction has no effect on it.
    if (item->quality == Quality::Legendary) item->itemLevel = baseItem->maxItemLevel;
    return item;
}

void EquipBackpack::Describe(Schema<EquipBackpack>& schema) {
    schema.Field("backPack", &EquipBackpack::backPack).Handler("OnClick", &EquipBackpack::OnClick);
}

void EquipBackpack::OnClick() {
    const ItemTemplates catalogue = InvDatabase::Catalogue();
    if (!catalogue.empty()) backPack->Equip(1, DrawItem(Random::Pick(catalogue)));
}

} // namespace sixfold
