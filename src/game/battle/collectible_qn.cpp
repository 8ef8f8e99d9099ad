/*
 * Handles an item on the board from lookup to pickup. A pickup happens once: the item is marked as
 * collected and removed, then money or a name is announced, objectives and points are updated, and
 * the effect goes to the taker and, for an area item, to its comrades nearby. Whether a unit may
 * take the item is a separate question that the pickup itself does not ask, so it has to be
 * settled beforehand.
 */
#include "game/battle/collectible_qn.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/random.h"
#include "engine/core/scenes.h"
#include "engine/data/schema.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/objective_manager.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/frontend/audio_manager.h"
#include "game/grid/grid_manager.h"
#include "game/grid/layer_manager.h"
#include "game/grid/tile.h"
#include "game/units/effect_overlay.h"
#include "game/units/unit_qn.h"
#include "game/units/unit_qn_animation.h"
#include "game/units/unit_qn_audio.h"

namespace sixfold {

namespace {

const RegisterComponents<CollectibleQN> registered;

/// Money comes with up to this much loose change, exclusive.
constexpr int kLooseChange = 100;
constexpr Vec3 kTextOffset{0, 0.5F, 0};
constexpr Color kTextColor{0.6F, 1, 0, 1};

} // namespace

void CollectibleQN::Describe(Schema<CollectibleQN>& schema) {
    using Self = CollectibleQN;
    schema.Field("collectibleName", &Self::collectibleName)
        .Field("icon", &Self::icon)
        .Field("occupiedTile", &Self::occupiedTile)
        .Field("effect", &Self::effect)
        .Field("enableAOE", &Self::enableAOE)
        .Field("aoeRange", &Self::aoeRange)
        .Field("isMoney", &Self::isMoney)
        .Field("moneyAmt", &Self::moneyAmt)
        .Field("isWinObjective", &Self::isWinObjective)
        .Field("noPickupByAI", &Self::noPickupByAI)
        .Field("isHidden", &Self::isHidden)
        .Field("isDamage", &Self::isDamage)
        .Field("triggerEffect", &Self::triggerEffect)
        .Field("triggerAudio", &Self::triggerAudio)
        .Field("playPickupSound", &Self::playPickupSound);
}

// Searches the objective's two items first and then the pickup templates, so on equal names the
// objective's item wins. Either objective item may be null and is skipped; the result is null when
// no name matches.
Ref<CollectibleQN> CollectibleQN::FindTemplate(const std::string& collectibleName) {
    std::vector<Ref<CollectibleQN>> known;
    if (const Ref<ObjectiveManager> objective = ObjectiveManager::instance) {
        known = {objective->itemToPickup, objective->itemToRetrieve};
    }
    for (const std::string& path : Templates::Paths("Pickups/")) known.push_back(Templates::Find<CollectibleQN>(path));

    const auto found = std::ranges::find_if(
        known, [&](Ref<CollectibleQN> item) { return item && item->collectibleName == collectibleName; });
    return found == known.end() ? nullptr : *found;
}

void CollectibleQN::OnWake() {
    // A set icon overrides the one in the effect, so the two need not be kept in step by hand.
    if (!icon.empty()) effect.iconName = icon;
}

bool CollectibleQN::CanBeTakenBy(Ref<UnitQN> unit) const {
    // With noPickupByAI set, belonging to the player's faction is not enough: a unit that switched
    // sides or was spawned during the battle is refused as well.
    return !noPickupByAI || (unit->IsOfPlayerFaction() && !unit->factionSwitched && !unit->spawnedInGame);
}

void CollectibleQN::Trigger(Ref<UnitQN> unit) {
    if (beenCollected) return;
    // Comes first so that a second trigger during the steps below returns at once. Those steps
    // still use this item's fields and position, so they count on Destroy not freeing it
    // immediately.
    RemoveCollectableAtTile();

    const bool remarks = unit->factionID == kHeroFactionID && !GameControlQN::instance->allHostilesDestroyed;
    if (remarks && unit->audioQN) unit->audioQN->PlayPickupSound();
    if (unit->animationQN) unit->animationQN->PlayCollect();

    if (isMoney) {
        // The fixed part grows with the taker's level. With moneyAmt 50 and levelNum 2 it is 50 *
        // 3 = 150, and the loose change brings the total to between 150 and 249.
        const int amount = Random::Range(0, kLooseChange) + moneyAmt * (unit->levelNum + 1);
        GameControlQN::instance->goldCollectedInPlay += amount;
        const std::string credits = std::to_string(amount) + " Credits";
        Announce(unit, credits, credits);
    } else {
        Announce(unit, collectibleName, "a " + collectibleName);
    }
    AdvanceObjective(unit);
    // Points are granted here and not in ApplyEffect, so an area item grants them once, however
    // many units receive the effect. Fractions are cut off: 2.9 gives 2.
    for (const EffectAttr& attr : effect.effectAttrs) {
        if (attr.type == EffectAttrType::PointGain) GameControlQN::GainPoint(TruncateToInt(attr.value));
    }
    ApplyEffect(unit);

    if (triggerAudio && playPickupSound) AudioManager::PlaySound(triggerAudio, object().Position());
    // Asked after the effect has been applied, since that may have destroyed the taker.
    if (isDamage && unit->animationQN && !unit->IsDestroyed()) unit->animationQN->PlayHit();
}

void CollectibleQN::Announce(Ref<UnitQN> unit, const std::string& floatingText, const std::string& logText) const {
    // On this layer the pickup gets neither floating text nor a log entry, so the player is not
    // told of it.
    if (object().layer == LayerManager::unitAIInv) return;
    const EffectOverlay shown{object().Position() + kTextOffset, floatingText, kTextColor};
    UIWidgets::AddLogMessage(unit->trimmedUnitName + " picked up " + logText + ".");
}

void CollectibleQN::AdvanceObjective(Ref<UnitQN> unit) const {
    // Two separate notes: this one marks the carrier, whatever its faction, while the one below
    // concerns the whole battle and counts only for the player's faction.
    if (isWinObjective) {
        unit->carryingObjectiveItem = true;
        if (unit->objectiveItemIndicatorObj) unit->objectiveItemIndicatorObj->SetActive(true);
    }
    const Ref<ObjectiveManager> objective = ObjectiveManager::instance;
    if (objective && objective->IsItemToPickUp(*this) && unit->IsOfPlayerFaction()) {
        GameControlQN::instance->objectiveItemPickedUp = true;
    }
}

void CollectibleQN::ApplyEffect(Ref<UnitQN> taker) const {
    // The receivers are gathered before any effect is applied, so an effect that moves or removes
    // a unit cannot change who is reached.
    UnitList receivers{taker};
    if (enableAOE) {
        for (const Ref<Tile> tile : GridManager::GetTilesWithinRange(occupiedTile, aoeRange)) {
            // Compares faction IDs, so allied factions get nothing.
            if (tile->unit && tile->unit->factionID == taker->factionID) receivers.push_back(tile->unit);
        }
    }
    for (const Ref<UnitQN> unit : receivers) {
        if (triggerEffect && unit->occupiedTile) Instantiate(triggerEffect, unit->occupiedTile->pos);
        unit->ApplyCollectibleEffect(effect);
    }
}

void CollectibleQN::RemoveCollectableAtTile() {
    // The exchange returns the old value, so only the first call destroys the object and repeated
    // calls do nothing.
    if (!std::exchange(beenCollected, true)) Destroy(Ref<Object>(object()));
}

} // namespace sixfold
