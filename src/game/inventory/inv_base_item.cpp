/*
 * Loads item templates from content data and names their slot kinds for display. `Describe` ties
 * the data fields to the members, and the codec reads each entry of `stats` from one short text,
 * reporting a malformed one through its data node. The codec has to stand before `Describe`, since
 * a template specialization must be declared before its first use.
 */
#include "game/inventory/inv_base_item.h"

#include <charconv>

#include "engine/core/lists.h"
#include "engine/data/schema.h"

namespace sixfold {

/// A stat is written as its kind and amount: `HP 12`, `DodgeChance 5%`, `MovementRange -1`.
template <> struct Codec<InvStat> {
    static void Read(InvStat& stat, const DataNode& node, const ReadContext& /*context*/) {
        const std::string& text = node.Text();
        const auto blank = text.find(' ');
        const auto id = ParseEnum<InvStat::Identifier>(text.substr(0, blank));
        if (!id || blank == std::string::npos) node.Fail("expected a kind of stat and an amount, such as 'HP 12'");

        const bool isPercent = text.ends_with('%');
        // A percent sign is kept out of the number: in `DodgeChance 5%` only `5` is parsed.
        const char* const end = text.data() + text.size() - (isPercent ? 1 : 0);
        const auto parsed = std::from_chars(text.data() + blank + 1, end, stat.amount);
        // `from_chars` skips no blanks and takes no plus sign, and stopping before `end` counts as
        // an error too, so `HP +12` and `HP 12x` both fail.
        if (parsed.ec != std::errc() || parsed.ptr != end) node.Fail("expected a whole amount in '" + text + "'");
        stat.id = *id;
        stat.modifier = isPercent ? InvStat::Modifier::Percent : InvStat::Modifier::Added;
    }
};

namespace {

const RegisterAssets<InvBaseItem> registeredAssets;

// In the order of `InvBaseItem::Slot`.
constexpr std::string_view kSlotFullNames[] = {
    "None",
    "Hand Weapon",
    "Off Hand",
    "Armor",
    "Cloak",
    "Pauldrons",
    "Bracers",
    "Boots",
    "Bracers",
    "Amulet",
    "Ring",
    "Leggings",
    "Helmet",
    "Staff",
    "Great Weapon",
    "Dual Weapons",
    "Tome",
    "Crossbow",
    "Bow",
    "Polearm",
    "Ammo",
    "Belt",
    "Handgun",
    "Arrows",
    "Gun Barrel",
    "Gun Powder",
    "Throwing Knife",
    "Pistol",
    "Sword",
    "Rifle",
    "Flamer",
    "Missile Launcher",
    "Shot Gun",
    "Potion",
    "Bomb",
    "Spear",
    "Great Sword",
    "Great Axe",
    "Shield",
    "",
    "",
    "",
    "null",
};
// Stops the build when a slot kind is added or removed without its name. It only compares counts:
// a wrong order would go unnoticed and shift the names. The extra 1 is for `LastDoNotUse`, which
// has an entry too.
static_assert(std::size(kSlotFullNames) == static_cast<std::size_t>(InvBaseItem::Slot::LastDoNotUse) + 1);

} // namespace

void InvBaseItem::Describe(Schema<InvBaseItem>& schema) {
    schema.Field("id16", &InvBaseItem::id16)
        .Field("description", &InvBaseItem::description)
        .Field("slot", &InvBaseItem::slot)
        .Field("minItemLevel", &InvBaseItem::minItemLevel)
        .Field("maxItemLevel", &InvBaseItem::maxItemLevel)
        .Field("stats", &InvBaseItem::stats)
        .Field("attachment", &InvBaseItem::attachment)
        .Field("color", &InvBaseItem::color)
        .Field("iconName", &InvBaseItem::iconName);
}

// A slot value outside the table gives an empty text instead of a read past its end.
std::string_view InvBaseItem::GetSlotFullName() const {
    const int index = static_cast<int>(slot);
    return HasIndex(kSlotFullNames, index) ? kSlotFullNames[index] : "";
}

} // namespace sixfold
