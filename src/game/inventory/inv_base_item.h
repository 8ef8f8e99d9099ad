#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "game/inventory/inv_stat.h"

namespace sixfold {

/// An item template (`item Name:`). Items refer to it and never copy it.
struct InvBaseItem {
    static constexpr std::string_view kKind = "item";
    static void Describe(Schema<InvBaseItem>& schema);

    enum class Slot {
        None,
        Weapon,
        OffHand,
        Armour,
        Cloak,
        Shoulders,
        Bracers,
        Boots,
        Gloves,
        Amulet,
        Ring,
        Legging,
        Helmet,
        Staff,
        GreatWeapon,
        DualWeapon,
        Tome,
        Crossbow,
        Bow,
        Polearm,
        Ammo,
        Belt,
        Handgun,
        Arrow,
        GunBarrel,
        GunPowder,
        ThrowingKnife,
        Pistol,
        Sword,
        Rifle,
        Flamer,
        MissileLauncher,
        Shotgun,
        Potion,
        Bomb,
        Spear,
        Greatsword,
        GreatAxe,
        Shield,
        MachineGun,
        SniperRifle,
        LightningGun,
        LastDoNotUse,
    };

    std::string_view GetSlotFullName() const;

    int id16 = 0;
    /// Saved inventories find the template by this name: it must never change.
    std::string name;
    std::string description;
    Slot slot = Slot::None;
    int minItemLevel = 1;
    int maxItemLevel = 50;
    /// What a Sturdy item of level 50 gives.
    std::vector<InvStat> stats;
    /// A model to hang on the wearer's attachment points of the same slot kind.
    Ref<Object> attachment;
    /// Tints the icon and the attached model.
    Color color = kWhite;
    std::string iconName;
};

} // namespace sixfold
