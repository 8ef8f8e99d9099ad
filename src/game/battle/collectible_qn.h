#pragma once

#include "engine/core/component.h"
#include "engine/data/asset.h"
#include "game/battle/battle_types.h"
#include "game/units/effect.h"

#include <string>

namespace sixfold {

struct AudioClip;

/// Something lying on a tile that takes effect on the first unit to step there: money, a boon, a trap, an objective.
class CollectibleQN final : public Component {
public:
    static void Describe(Schema<CollectibleQN>& schema);

    /// What to copy for the pick-up of this name: the level's objective item, or a template under "Pickups/".
    /// Null when there is none.
    static Ref<CollectibleQN> FindTemplate(const std::string& collectibleName);

    /// Whoever puts a unit on the pick-up's tile asks this before calling `Trigger`.
    bool CanBeTakenBy(Ref<UnitQN> unit) const;
    void Trigger(Ref<UnitQN> unit);
    /// Takes it off the board without any effect.
    void RemoveCollectableAtTile();

    /// Also the name under which a saved battle keeps it.
    std::string collectibleName = "collectible";
    /// A sprite name.
    std::string icon;
    Ref<Tile> occupiedTile;

    Effect effect;
    /// The effect also reaches the taker's faction within `aoeRange` steps.
    bool enableAOE = false;
    int aoeRange = 1;
    bool isMoney = false;
    /// Multiplied by the taker's level + 1.
    int moneyAmt = 0;
    /// The taker carries it from then on.
    bool isWinObjective = false;
    /// Only for units that began the battle on the player's side.
    bool noPickupByAI = false;

    /// Left out of the tile's hover box.
    bool isHidden = false;
    /// The taker flinches.
    bool isDamage = false;
    Ref<Object> triggerEffect;
    Asset<AudioClip> triggerAudio;
    bool playPickupSound = false;

    bool beenCollected = false;

private:
    void OnWake() override;

    void Announce(Ref<UnitQN> unit, const std::string& floatingText, const std::string& logText) const;
    void AdvanceObjective(Ref<UnitQN> unit) const;
    void ApplyEffect(Ref<UnitQN> taker) const;
};

} // namespace sixfold
