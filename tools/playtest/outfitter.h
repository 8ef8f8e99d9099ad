#pragma once

#include "game/inventory/inv_game_item.h"
#include "playtest/player.h"

// How the bot looks after the party's gear, by clicks on the inventory screen.
namespace sixfold {

class UnitQN;

/// The part of an item's price that a hero of this kind has a use for: a gunner gains nothing by a sharper blade.
int UseOf(const ItemPtr& item, const UnitQN& hero);

/// On the reward screen: puts on whatever betters a hero's gear, and packs the rest while there is room.
void TakeSpoils(Player& player);

/// In a shop that has just opened: sells what is in the backpacks, spends the gold on better gear, and leaves.
void GoShopping(Player& player);

/// The price of all that the party wears; only while an inventory is loaded.
int WornGearValue();

} // namespace sixfold
