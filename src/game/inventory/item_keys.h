#pragma once

#include <array>
#include <string>

#include "game/inventory/inv_game_item.h"

// The saved form of items, shared by the party's inventory, the shop's own store and the tavern.
namespace sixfold {

/// A hero's fourteen equipment slots. The names are part of the save keys.
enum class GearSlot {
    Bomb,
    Amulet,
    Boot,
    Bracer,
    Helmet,
    Leg,
    Ring,
    Shield,
    Shoulder,
    Torso,
    Weapon,
    Trinkit,
    Belt,
    Cloak
};
inline constexpr int kGearSlotCount = 14;

/// What stands for the level, and in the shop's store for the id, of an empty place.
inline constexpr int kNoItemNumber = -999;

/// The three keys of one backpack cell or equipment slot.
struct ItemKeys {
    /// True when the place was saved as empty, which a place that was never saved is not.
    bool IsMarkedEmpty() const;
    /// Saves the item, or an empty place for null, under its template's name.
    void Write(const ItemPtr& item) const;
    /// The same under its template's full id.
    void WriteByID(const ItemPtr& item) const;
    /// An item of this template with the saved quality and level.
    ItemPtr Read(Asset<InvBaseItem> baseItem) const;
    /// Copies the saved item to another place as it stands, without looking it up.
    void CopyTo(const ItemKeys& other) const;

    std::string baseItem;
    std::string level;
    std::string quality;
};

/// The keys of one hero's backpack and equipment.
class HeroItemKeys {
public:
    static HeroItemKeys InActiveSlot(int hero);
    /// The shop's store is the same for every save slot.
    static HeroItemKeys InShopStore(int hero);

    /// Holds the number of backpack cells, empty ones included.
    std::string Quantity() const;
    /// That number as saved. One that no hero could carry is damaged data, told to the player, and reads as none.
    int SavedQuantity() const;
    ItemKeys Cell(int index) const;
    ItemKeys Gear(GearSlot slot) const;

private:
    explicit HeroItemKeys(std::string prefix) : prefix_(std::move(prefix)) {}

    std::string prefix_;
};

} // namespace sixfold
