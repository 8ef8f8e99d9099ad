/*
 * Draws the perk window: the points, a grid of perk icons, and the details of the selected perk
 * with a button to unlock it. The icons are rebuilt from the state of the perks on each draw, so
 * an unlock shows by itself on the next one. Points come from the set-up screen's pool while that
 * screen exists and from the perk manager otherwise, and an unlock is paid from the same source.
 */
#include "game/battle_ui/immediate/ui_perk_menu.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/data/schema.h"
#include "game/battle_ui/immediate/screen_parts.h"
#include "game/battle_ui/immediate/ui.h"
#include "game/battle_ui/immediate/ui_setup.h"
#include "game/units/perk_manager_qn.h"

namespace sixfold {
namespace {

const RegisterComponents<UIPerkMenu> registered;

constexpr int kColumns = 8;
constexpr Color kUnlockedTint = Color::Hex(0x8FD46A);
constexpr Color kRequirementColor = Color::Hex(0xEE6B5C);

int Availability(const PerkQN& perk) { return perk.IsAvailable(UIPerkMenu::GetPlayerPoint()); }

GuiIconButton ButtonOf(const PerkQN& perk) {
    const auto shownAs = [&perk](const std::string& icon, Color tint) {
        // A perk without an icon for its state falls back on its ordinary one; the tint still
        // tells the states apart.
        return GuiIconButton{perk.name, icon.empty() ? perk.iconName : icon, tint};
    };
    // This is tested first, so that a perk already unlocked is not shown as unavailable, whatever
    // points are left.
    if (perk.unlocked) return shownAs(perk.iconUnlockedName, kUnlockedTint);
    if (Availability(perk) != kPerkAvailable) return shownAs(perk.iconUnavailableName, kUnavailableIconTint);
    return shownAs(perk.iconName, kIconTint);
}

std::string RequirementText(const PerkQN& perk) {
    switch (Availability(perk)) {
    case kPerkLacksPoints: return fmt::format("Require {}point", perk.cost);
    case kPerkNeedsMorePerks: return fmt::format("Require {} perk points", perk.pointReq);
    case kPerkNeedsPrerequisite: return "Require: " + perk.PrerequisiteNames();
    default: return "";
    }
}

} // namespace

int UIPerkMenu::GetPlayerPoint() { return UISetup::instance ? UISetup::playerPoint : PerkManagerQN::SpendablePoints(); }

void UIPerkMenu::DrawPerkMenu(bool preBattle) {
    Gui::Window(FromCenter(-302, -245, 605, 485));
    Gui::Text(FromCenter(-150, -228, 300, 28), "Perk Menu", Title());
    if (!preBattle) {
        Gui::Text(FromCenter(-285, -232, 150, 25), fmt::format("Point: {}", GetPlayerPoint()), Highlighted(14));
        if (Gui::Button(FromCenter(258, -231, 30, 30), "X", UI::buttonStyle)) OnPerkmenu();
    }
    Gui::Text(FromCenter(-285, -216, 150, 25), fmt::format("PerkPoint: {}", PerkManagerQN::perkPoint), Highlighted(14));

    const std::vector<PerkPtr>& perks = PerkManagerQN::perkList;
    // With no perks even position 0 is out of range, and the at() calls below would throw.
    if (perks.empty()) return;
    std::vector<GuiIconButton> icons;
    icons.reserve(perks.size());
    for (const PerkPtr& perk : perks) icons.push_back(ButtonOf(*perk));
    icons.at(selectedID).isChosen = true;
    // The grid gives a position only when an icon was clicked; otherwise the selection stays. The
    // details drawn next already follow the new one.
    selectedID = IconGrid(FromCenter(-287, -195, 575, 280), "Perks", kColumns, icons).value_or(selectedID);
    DrawDetails(*perks.at(selectedID));
}

void UIPerkMenu::DrawDetails(const PerkQN& perk) const {
    const bool isAvailable = Availability(perk) == kPerkAvailable;
    std::string name = perk.name;
    if (perk.unlocked) name += " (Unlocked)";
    else if (!isAvailable) name += " (Unavailable)";

    Gui::Inset(FromCenter(-287, 95, 575, 130));
    DrawColumns(FromCenter(-277, 103, 555, 26), name, fmt::format("Cost: {}", perk.cost), Highlighted(17));
    Gui::Text(FromCenter(-277, 130, 555, 58), perk.desp, Paragraph(16, Anchor::TopLeft));
    if (perk.unlocked) return;
    Gui::Text(FromCenter(-277, 200, 555, 20), RequirementText(perk), {.color = kRequirementColor});
    if (isAvailable && Gui::Button(FromCenter(160, 188, 120, 30), "Unlock", UI::buttonStyle)) OnUnlockPerkButton(perk);
}

void UIPerkMenu::OnUnlockPerkButton(const PerkQN& perk) const {
    if (GetPlayerPoint() < perk.cost) {
        Log::Info("Insufficient Points!");
        return;
    }
    // Exactly one side pays. On a set-up screen the manager is told not to charge, and
    // UpdatePoints takes the cost from the pool: 10 points less a cost of 3 leave 7. In battle the
    // manager charges, and UpdatePoints does nothing.
    const bool managerPays = !UISetup::instance;
    if (!PerkManagerQN::UnlockPerk(selectedID, managerPays)) return;
    UISetup::UpdatePoints(-perk.cost);
    Log::Info(perk.name + " has been unlocked");
}

} // namespace sixfold
