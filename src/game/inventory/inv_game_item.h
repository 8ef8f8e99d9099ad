#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/data/asset.h"
#include "game/inventory/inv_base_item.h"

namespace sixfold {

/// One template at one quality and level. Its stats are worked out from the three whenever they are needed.
class InvGameItem {
public:
    /// Saves hold these names.
    enum class Quality {
        Cursed,
        Broken,
        Crude,
        Damaged,
        Worn,
        Sturdy,
        Polished,
        Improved,
        Enhanced,
        Superior,
        Blessed,
        Epic,
        Legendary,
    };

    /// `id` is used to find the template only while none is given.
    explicit InvGameItem(int id, Asset<InvBaseItem> baseItem = nullptr) : baseItemID_(id), baseItem_(baseItem) {}

    int BaseItemID() const { return baseItemID_; }
    /// None when the id matches no template.
    Asset<InvBaseItem> BaseItem() const;
    /// "Polished Service Rifle"; empty without a template.
    std::string Name() const;
    float StatMultiplier() const;
    Color QualityColor() const;
    /// Scaled, merged by kind and sorted; stats that round to nothing are left out.
    std::vector<InvStat> CalculateStats() const;

    Quality quality = Quality::Sturdy;
    int itemLevel = 1;

private:
    int baseItemID_;
    mutable Asset<InvBaseItem> baseItem_;
};

/// An item lies in one place at a time: moving it passes the same instance on.
using ItemPtr = std::shared_ptr<InvGameItem>;

ItemPtr MakeItem(Asset<InvBaseItem> baseItem, InvGameItem::Quality quality, int itemLevel);

/// Whole numbers to draw from, both ends included. Crossed bounds give `lowest`.
struct DrawRange {
    int lowest;
    int highest;
};

/// Draws the quality, which stops at `Legendary`, and then the level.
ItemPtr DrawItem(Asset<InvBaseItem> baseItem, DrawRange qualities, DrawRange levels);
/// From `Crude` to `Legendary`, at any level of the template's range.
ItemPtr DrawItem(Asset<InvBaseItem> baseItem);

constexpr int Rank(InvGameItem::Quality quality) { return static_cast<int>(quality); }

} // namespace sixfold
