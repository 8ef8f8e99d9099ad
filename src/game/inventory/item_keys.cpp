/*
 * Turns an item into three preference entries, for template, level and quality, and back again.
 * HeroItemKeys builds the key names from a prefix for the hero, and ItemKeys reads and writes
 * through them. An empty place is written out with values of its own, so it overwrites the item
 * that was there and can be told from a place never saved. The template entry is text after Write
 * and a number after WriteByID, so a reader has to know which of the two filled its store, find
 * the template itself and hand it to Read.
 */
#include "game/inventory/item_keys.h"

#include "engine/core/reflection.h"
#include "engine/prefs/prefs.h"
#include "game/campaign/slot_keys.h"
#include "game/inventory/inv_database.h"

namespace sixfold {
namespace {

using Quality = InvGameItem::Quality;

// WriteLevelAndQuality writes this text and IsMarkedEmpty looks for it. With another text here,
// empty places in existing saves would no longer count as marked.
constexpr std::string_view kEmptyQuality = "Empty";

/// "Crude" and every unknown text read as `Worn`.
Quality SavedQuality(std::string_view text) {
    const Quality quality = ParseEnum<Quality>(text).value_or(Quality::Worn);
    return quality == Quality::Crude ? Quality::Worn : quality;
}

// Null writes the level -999 and the empty mark, so both entries are replaced whatever the place
// held before.
void WriteLevelAndQuality(const ItemKeys& keys, const InvGameItem* item) {
    Prefs().SetInt(keys.level, item ? item->itemLevel : kNoItemNumber);
    Prefs().SetString(keys.quality, item ? EnumName(item->quality) : kEmptyQuality);
}

/// An item without a template has no saved form.
const InvGameItem* Savable(const ItemPtr& item) { return item && item->BaseItem() ? item.get() : nullptr; }

} // namespace

bool ItemKeys::IsMarkedEmpty() const { return Prefs().GetString(quality) == kEmptyQuality; }

void ItemKeys::Write(const ItemPtr& item) const {
    // Savable decides here and for the two entries below, so an item without a template is empty
    // in all three and never half saved.
    Prefs().SetString(baseItem, Savable(item) ? item->BaseItem()->name : "");
    WriteLevelAndQuality(*this, Savable(item));
}

void ItemKeys::WriteByID(const ItemPtr& item) const {
    Prefs().SetInt(baseItem, Savable(item) ? InvDatabase::FindItemID(item->BaseItem()) : kNoItemNumber);
    WriteLevelAndQuality(*this, Savable(item));
}

// The empty mark is not tested here. An empty place would pass the level -999 on to MakeItem, so
// the caller rules such places out first.
ItemPtr ItemKeys::Read(Asset<InvBaseItem> savedBaseItem) const {
    return MakeItem(savedBaseItem, SavedQuality(Prefs().GetString(quality)), Prefs().GetInt(level));
}

void ItemKeys::CopyTo(const ItemKeys& other) const {
    // The template entry is copied as text, which fits places filled by Write; WriteByID leaves a
    // number there.
    Prefs().SetString(other.baseItem, Prefs().GetString(baseItem));
    Prefs().SetInt(other.level, Prefs().GetInt(level));
    Prefs().SetString(other.quality, Prefs().GetString(quality));
}

HeroItemKeys HeroItemKeys::InActiveSlot(int hero) { return HeroItemKeys(HeroItemKey(hero, "")); }

// Hero 2 gets the prefix "u2", so the size of that backpack is kept under
// "u2BackPackItemQuantity".
HeroItemKeys HeroItemKeys::InShopStore(int hero) { return HeroItemKeys("u" + std::to_string(hero)); }

std::string HeroItemKeys::Quantity() const { return prefix_ + "BackPackItemQuantity"; }

int HeroItemKeys::SavedQuantity() const {
    // Far more than six full backpacks and all that their heroes wear, which is what can lie beyond the end of one.
    constexpr int kMostCells = 1000;
    return Prefs().GetCount(Quantity(), kMostCells);
}

// With the prefix "u2", cell 3 has its template under "u2BackPackItem_BaseItemID_3".
ItemKeys HeroItemKeys::Cell(int index) const {
    const std::string stem = prefix_ + "BackPackItem_";
    const std::string number = std::to_string(index);
    return {stem + "BaseItemID_" + number, stem + "ItemLevel_" + number, stem + "Quality_" + number};
}

// Gear keys have no number, as a hero has one slot of each name: "u2" and Amulet give
// "u2AmuletSlotBaseItemID".
ItemKeys HeroItemKeys::Gear(GearSlot slot) const {
    const std::string stem = prefix_ + std::string(EnumName(slot)) + "Slot";
    return {stem + "BaseItemID", stem + "ItemLevel", stem + "Quality"};
}

} // namespace sixfold
