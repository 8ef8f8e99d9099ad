/*
 * Derives an item's name, colour and stats from its template, quality and level, and creates
 * random items. Of all this only the template is remembered once found, so a change of `quality`
 * or `itemLevel` shows in the next call. The drawing functions choose a quality and a level and
 * end in `MakeItem`.
 */
#include "game/inventory/inv_game_item.h"

#include "engine/core/lists.h"
#include "engine/core/random.h"
#include "engine/core/reflection.h"
#include "game/inventory/inv_database.h"

namespace sixfold {
namespace {

using Quality = InvGameItem::Quality;

/// The item level at which a Sturdy item has exactly its template's stats.
constexpr float kFullItemLevel = 50;

struct QualityGrade {
    float multiplier;
    Color color;
};

constexpr QualityGrade kGrades[] = {
    {0.1F, kRed},                   // Cursed
    {0.2F, {0.4F, 0.2F, 0.2F, 1}},  // Broken
    {0, kWhite},                    // Crude
    {0.25F, {0.4F, 0.4F, 0.4F, 1}}, // Damaged
    {0.5F, {0.7F, 0.7F, 0.7F, 1}},  // Worn
    {1, kWhite},                    // Sturdy
    {1.5F, Color::Hex(0xE0FFBE)},   // Polished
    {2, Color::Hex(0x93D749)},      // Improved
    {2.5F, Color::Hex(0x4EFF00)},   // Enhanced
    {3, Color::Hex(0x00BAFF)},      // Superior
    {3.5F, Color::Hex(0x7376FD)},   // Blessed
    {4, Color::Hex(0x9600FF)},      // Epic
    {4.5F, Color::Hex(0xFF9000)},   // Legendary
};

// `kGrades` is indexed by rank, so its rows must follow the order of `Quality`. A rank outside the
// table counts as multiplier 0 and white.
QualityGrade GradeOf(Quality quality) {
    return HasIndex(kGrades, Rank(quality)) ? kGrades[Rank(quality)] : QualityGrade{0, kWhite};
}

// `HP 5` and `HP 3` become `HP 8`, while `HP 5%` stays a separate entry because its modifier
// differs.
void Merge(std::vector<InvStat>& stats, const InvStat& stat) {
    const auto same = std::ranges::find_if(
        stats, [&](const InvStat& other) { return other.id == stat.id && other.modifier == stat.modifier; });
    if (same == stats.end()) {
        stats.push_back(stat);
    } else {
        same->amount += stat.amount;
    }
}

// The 1 is added because `Range` leaves out its upper end.
int Draw(DrawRange range) { return Random::Range(range.lowest, range.highest + 1); }

} // namespace

Asset<InvBaseItem> InvGameItem::BaseItem() const {
    // A failed search isn't remembered, so an item made before its database is active can find the
    // template on a later call.
    if (!baseItem_) baseItem_ = InvDatabase::FindByID(baseItemID_);
    return baseItem_;
}

std::string InvGameItem::Name() const {
    return BaseItem() ? std::string(EnumName(quality)) + " " + BaseItem()->name : "";
}

// Low levels give less than their share: Sturdy at level 25 has (0.5 + 0.25) / 2 = 0.375, and at
// level 50 exactly 1. Levels above 50 exceed the template's stats.
float InvGameItem::StatMultiplier() const {
    const float share = static_cast<float>(itemLevel) / kFullItemLevel;
    return GradeOf(quality).multiplier * ((share + share * share) / 2);
}

Color InvGameItem::QualityColor() const { return GradeOf(quality).color; }

std::vector<InvStat> InvGameItem::CalculateStats() const {
    std::vector<InvStat> stats;
    if (!BaseItem()) return stats;

    const float multiplier = StatMultiplier();
    // Taken by value, so that scaling leaves the shared template untouched.
    for (InvStat stat : BaseItem()->stats) {
        // Rounding comes before merging: at 0.375 an amount of 10 gives 3.75 and so 4, while an
        // amount of 1 gives 0 and is dropped, even if the template lists it twice.
        stat.amount = RoundToInt(multiplier * static_cast<float>(stat.amount));
        if (stat.amount != 0) Merge(stats, stat);
    }
    std::ranges::sort(stats, [](const InvStat& a, const InvStat& b) { return InvStat::CompareArmor(a, b) < 0; });
    return stats;
}

// `baseItem` must not be null. Handing it over with the id spares the item a search.
ItemPtr MakeItem(Asset<InvBaseItem> baseItem, Quality quality, int itemLevel) {
    auto item = std::make_shared<InvGameItem>(baseItem->id16, baseItem);
    item->quality = quality;
    item->itemLevel = itemLevel;
    return item;
}

ItemPtr DrawItem(Asset<InvBaseItem> baseItem, DrawRange qualities, DrawRange levels) {
    // A range of 10 to 15 turns 13, 14 and 15 into 12, which makes `Legendary` more likely than
    // its neighbours. The level gets no such limit.
    const auto quality = static_cast<Quality>(Clamp(Draw(qualities), 0, Rank(Quality::Legendary)));
    return MakeItem(baseItem, quality, Draw(levels));
}

// `Cursed` and `Broken` rank below `Crude` and so are never drawn here. `Crude` has multiplier 0,
// so such an item has no stats.
ItemPtr DrawItem(Asset<InvBaseItem> baseItem) {
    return DrawItem(baseItem, {Rank(Quality::Crude), Rank(Quality::Legendary)},
                    {baseItem->minItemLevel, baseItem->maxItemLevel});
}

} // namespace sixfold
