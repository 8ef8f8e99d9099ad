/*
 * Translates a hero's class string into the two hand slots of the inventory screen. The constants
 * pair a slot kind with a caption, the table joins them into rows by class and sometimes gender,
 * and the lookup returns the first row that fits. A row that names the same constant twice
 * describes a two-handed class, since `IsTwoHanded` compares the kinds. The captions are views of
 * string literals, so a returned one stays valid for the whole run.
 */
#include "game/inventory/hand_slots.h"

namespace sixfold {
namespace {

using Slot = InvBaseItem::Slot;

// Has the same kind as `kHandWeapon` and differs in its caption alone; the fallback uses it.
constexpr HandSlot kAnyWeapon{Slot::Weapon, "Weapon"};
constexpr HandSlot kArrow{Slot::Arrow, "Arrow"};
constexpr HandSlot kBow{Slot::Bow, "Bow"};
constexpr HandSlot kCrossbow{Slot::Crossbow, "Crossbow"};
constexpr HandSlot kDualWeapons{Slot::DualWeapon, "Dual Weapons"};
constexpr HandSlot kFlamer{Slot::Flamer, "Flamer"};
constexpr HandSlot kGreatAxe{Slot::GreatAxe, "Great Axe"};
constexpr HandSlot kGreatSword{Slot::Greatsword, "Great Sword"};
constexpr HandSlot kHandGun{Slot::Handgun, "Hand Gun"};
constexpr HandSlot kHandWeapon{Slot::Weapon, "Hand Weapon"};
constexpr HandSlot kLauncher{Slot::MissileLauncher, "Missile Launcher"};
constexpr HandSlot kLightningGun{Slot::LightningGun, "Lightning Gun"};
constexpr HandSlot kMachineGun{Slot::MachineGun, "Machine Gun"};
constexpr HandSlot kPistol{Slot::Pistol, "Pistol"};
constexpr HandSlot kPoleArm{Slot::Polearm, "Pole Arm"};
constexpr HandSlot kRifle{Slot::Rifle, "Rifle"};
constexpr HandSlot kShield{Slot::Shield, "Shield"};
constexpr HandSlot kShotgun{Slot::Shotgun, "Shotgun"};
constexpr HandSlot kSniperRifle{Slot::SniperRifle, "Sniper Rifle"};
constexpr HandSlot kSpear{Slot::Spear, "Spear"};
constexpr HandSlot kStaff{Slot::Staff, "Staff"};
constexpr HandSlot kSword{Slot::Sword, "Sword"};
constexpr HandSlot kTome{Slot::Tome, "Tome"};

struct ClassHands {
    std::string_view className;
    HandSlots hands;
    /// Empty when the row holds for both genders.
    std::string_view onlyGender;
};

// Searched from the top, so a row without a gender would hide later rows of the same class. A
// class whose hands differ by gender needs a row for each, as with Dwarf Bombardier.
constexpr ClassHands kClassHands[] = {
    {"Silver Elf", {kGreatSword, kGreatSword}},
    {"Huscarle", {kGreatAxe, kGreatAxe}},
    {"Tree Spirit", {kGreatAxe, kGreatAxe}},
    {"Hunter", {kBow, kArrow}},
    {"Shadow Elf", {kCrossbow, kArrow}},
    {"Assassin", {kDualWeapons, kDualWeapons}},
    {"Cleric", {kPoleArm, kPoleArm}},
    {"Celestial Mage", {kStaff, kTome}},
    {"Winter Mage", {kStaff, kTome}},
    {"Warlock", {kStaff, kTome}},
    {"Spear Warden", {kSpear, kShield}},
    {"Templar", {kHandWeapon, kShield}},
    {"Dwarf", {kHandWeapon, kShield}},
    {"Ulfhednar", {kHandWeapon, kShield}},
    {"Bard", {kHandWeapon, kShield}},
    {"Centaur", {kHandWeapon, kBow}},
    {"Dwarf Bombardier", {kHandGun, kShield}, "Male"},
    {"Dwarf Bombardier", {kHandGun, kHandWeapon}, "Female"},

    {"Bastion", {kShotgun, kShield}},
    {"Chem Trooper", {kFlamer, kFlamer}},
    {"Flamethrower", {kFlamer, kFlamer}, "Male"},
    {"Combat Droid", {kSword, kSword}},
    {"Devastator", {kLauncher, kLauncher}},
    {"Nano Surgeon", {kRifle, kRifle}},
    {"Recon", {kRifle, kRifle}},
    {"Tactical", {kRifle, kRifle}},
    {"Officer", {kRifle, kRifle}},
    {"Observer", {kRifle, kRifle}},
    {"Suppressor", {kMachineGun, kMachineGun}},
    {"Grenadier", {kMachineGun, kMachineGun}},
    {"Tesla Trooper", {kLightningGun, kLightningGun}},
    {"Technomancer", {kPistol, kPistol}},
    {"Psychic", {kPistol, kPistol}},
    {"Sniper", {kSniperRifle, kSniperRifle}},
    {"Breacher", {kLauncher, kSword}},
};

} // namespace

// Splits at the last blank, because class names can contain blanks themselves: `Spear Warden Male`
// gives `Spear Warden` and `Male`. Both parts are compared exactly, case included.
HandSlots HandSlotsOf(std::string_view heroClass) {
    // Without a blank this is `npos`: the class name is then the whole string, and `npos + 1`
    // wraps to 0, so the gender is the whole string as well. `Recon` alone thus fails the gender
    // test.
    const auto blank = heroClass.rfind(' ');
    const std::string_view className = heroClass.substr(0, blank);
    const std::string_view gender = heroClass.substr(blank + 1);
    if (gender == "Male" || gender == "Female") {
        for (const ClassHands& row : kClassHands) {
            if (row.className == className && (row.onlyGender.empty() || row.onlyGender == gender)) return row.hands;
        }
    }
    // Reached by an unknown class, a missing gender or a class listed for the other gender only.
    // Both kinds are equal, so `IsTwoHanded` holds here too.
    return {kAnyWeapon, kAnyWeapon};
}

} // namespace sixfold
