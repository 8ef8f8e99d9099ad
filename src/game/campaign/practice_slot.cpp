/*
 * Fills a slot of its own with a new game and the board's heroes when the scene wakes, and deletes
 * its keys when the scene goes.
 */
#include "game/campaign/practice_slot.h"

#include "engine/core/scenes.h"
#include "engine/data/schema.h"
#include "engine/prefs/prefs.h"
#include "game/battle/faction.h"
#include "game/campaign/slot_keys.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

const RegisterComponents<PracticeSlot> registered;

} // namespace

void PracticeSlot::OnWake() {
    // Set first, so that the keys below belong to this slot and not to a saved game.
    instance = this;
    WriteNewGameDefaults(true);
    int hero = 0;
    for (const Ref<UnitQN> unit : FindAll<UnitQN>()) {
        if (unit->factionID != kHeroFactionID) continue;
        // Numbered after the defaults are written, which would otherwise blank the classes again.
        unit->unitNum = hero++;
        Prefs().SetString(HeroKey(unit->unitNum, " Class"), unit->unitName);
        Prefs().SetString(HeroKey(unit->unitNum, " Hero Name"), unit->heroName);
    }
}

void PracticeSlot::OnDestroy() { Prefs().DeleteKeysStartingWith(SlotKey(" ", kNumber)); }

} // namespace sixfold
