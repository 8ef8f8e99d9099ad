// Mistakes in the item catalogue and the heroes that no loader would notice.

#include <set>

#include "engine/core/lists.h"
#include "engine/core/scenes.h"
#include "engine/data/content_check.h"
#include "engine/data/schema.h"
#include "engine/widgets/sprite.h"
#include "game/inventory/hand_slots.h"
#include "game/inventory/inv_base_item.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

// An item carries the mark when some stat has this id; the stat's amount is not looked at.
bool IsAbilityMark(const InvStat& stat) { return stat.id == InvStat::Identifier::AbilityIndex; }

void CheckItems(Problems& problems) {
    const std::vector<std::string> abilities = Assets<UnitAbility>::Names();
    std::set<int> ids;
    for (const std::string& name : Assets<InvBaseItem>::Names()) {
        const InvBaseItem& item = *Assets<InvBaseItem>::Find(name);
        const std::string subject = "the item '" + name + "' ";
        // The id goes into the set only when it is positive, because the left test stops the right
        // one. Of two items with id16 7, the one listed first passes and the second is reported.
        problems.Require(item.id16 > 0 && ids.insert(item.id16).second, subject + "needs an id16 of its own, from 1");
        problems.Require(item.slot != InvBaseItem::Slot::None, subject + "has no slot");
        problems.Require(SpriteExists(item.iconName), subject + "has no icon");
        // Comparing the two answers catches both mistakes: a mark on an item that no ability is
        // named after, and an ability's namesake without the mark.
        problems.Require(std::ranges::any_of(item.stats, IsAbilityMark) == Contains(abilities, name),
                         subject + "needs the stat AbilityIndex exactly when an ability has its name");
    }
}

void CheckHands(Problems& problems) {
    for (const std::string& path : Templates::Paths("Units/")) {
        const Ref<UnitQN> unit = Templates::Find<UnitQN>(path);
        if (!unit) continue;
        const HandSlots hands = HandSlotsOf(unit->unitName);
        // Only a two-handed pair whose weapon hand takes the kind Weapon is passed over. A
        // one-handed pair counts as a hero's, so its TwoHandedItemUser has to be false.
        const bool isHero = hands.weapon.kind != InvBaseItem::Slot::Weapon || !hands.IsTwoHanded();
        problems.Require(!isHero || unit->TwoHandedItemUser == hands.IsTwoHanded(),
                         path + " must be a TwoHandedItemUser exactly when both its hands take the same kind of item");
    }
}

const ContentCheck itemCheck("items", CheckItems);
const ContentCheck handCheck("hands", CheckHands);

} // namespace
} // namespace sixfold
