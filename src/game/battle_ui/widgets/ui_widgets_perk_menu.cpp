/*
 * Lets the player browse and buy command perks, both in battle and on a team screen. Show builds a
 * button for each perk, selects the first one, fills in the texts and then fades the panel in;
 * Hide fades it out, and TogglePerkMenu deactivates it at the end. Clicks and steps both lead to
 * SelectPerk, which records the selection that OnUnlockPerkButton later buys. What a perk may cost
 * is measured against GetPlayerPoint, whose pool depends on the scene, and icons, status and
 * requirement texts all derive from that one availability check.
 */
#include "game/battle_ui/widgets/ui_widgets_perk_menu.h"

#include <fmt/format.h>

#include "engine/core/lists.h"
#include "engine/core/scenes.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/tween.h"
#include "game/battle/game_control_qn.h"
#include "game/battle_ui/widgets/screen_support.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/battle_ui/widgets/widgets_item_codec.h"
#include "game/frontend/camera_control.h"
#include "game/frontend/window_kit.h"
#include "game/party/ui_widgets_setup.h"
#include "game/party/ui_widgets_unit_selection.h"
#include "game/units/perk_manager_qn.h"

namespace sixfold {
namespace {

const RegisterComponents<UIWidgetsPerkMenu> registered;

constexpr int kColumns = 5;
constexpr float kButtonSpacing = 100;

constexpr Color kUnlockedTint{1, 0.82F, 0.35F, 1};
constexpr Color kUnavailableTint{0.45F, 0.48F, 0.54F, 1};

// UpdatePoint uses this to leave the battle display's perk count alone on a selection screen.
bool IsBetweenBattles() { return UIWidgetsSetup::IsSelectionSceneName(Scenes::ActiveName()); }

/// On a team screen the screen's pool decides, in a battle the perk manager's points.
int Availability(const PerkQN& perk) { return perk.IsAvailable(UIWidgetsPerkMenu::GetPlayerPoint()); }

/// On a team screen the pool can hold enough and still refuse: what the open places need is not for perks.
std::string LackText(const PerkQN& perk) {
    // With a cost of 3, a pool of 5 and 4 points kept for 2 open places, just 1 point can be
    // spent, and the text reads "Requires 3: 4 of the 5 points are kept for the 2 open places".
    // With nothing kept, the cost alone is named.
    const int kept = UIWidgetsSetup::IsSetupScene() ? UIWidgetsUnitSelection::PointsKeptForTheTeam() : 0;
    if (kept == 0) return fmt::format("Requires {}", perk.cost);
    const int places = UIWidgetsUnitSelection::OpenPlaces();
    return fmt::format("Requires {}: {} of the {} points are kept for the {} open place{}", perk.cost, kept,
                       UIWidgetsSetup::playerPoint, places, places == 1 ? "" : "s");
}

/// The one word over the button: short of points, or waiting on other perks, which the requirement then names.
std::string StatusText(const PerkQN& perk) {
    if (perk.unlocked) return "Activated";
    switch (Availability(perk)) {
    case kPerkAvailable: return "";
    case kPerkLacksPoints: return "Insufficient Points";
    // Both kinds of missing perks end up here; RequirementText tells them apart.
    default: return "Locked";
    }
}

std::string RequirementText(const PerkQN& perk) {
    switch (Availability(perk)) {
    case kPerkLacksPoints: return LackText(perk);
    case kPerkNeedsMorePerks: return fmt::format("Requires {} Command Perks Activated", perk.pointReq);
    case kPerkNeedsPrerequisite: return "Requires: " + perk.PrerequisiteNames();
    default: return "";
    }
}

// A perk without a picture for its state falls back to its ordinary icon, so that the tint alone
// shows the difference. An evoked perk is drawn like an unlocked one.
void ShowIcon(Sprite& icon, const PerkQN& perk) {
    const auto show = [&](const std::string& name, Color tint) {
        icon.spriteName = name.empty() ? perk.iconName : name;
        icon.color = tint;
    };
    if (perk.unlocked || perk.evoked) show(perk.iconUnlockedName, kUnlockedTint);
    else if (Availability(perk) == kPerkAvailable) show(perk.iconName, kWhite);
    else show(perk.iconUnavailableName, kUnavailableTint);
}

} // namespace

void UIWidgetsPerkMenu::Describe(Schema<UIWidgetsPerkMenu>& schema) {
    schema.Field("showPlayerPoint", &UIWidgetsPerkMenu::showPlayerPoint)
        .Field("perkUINew", &UIWidgetsPerkMenu::perkUINew)
        .Field("alTween", &UIWidgetsPerkMenu::alTween)
        .Field("perkButtons", &UIWidgetsPerkMenu::perkButtons)
        .Field("selectedHighlight", &UIWidgetsPerkMenu::selectedHighlight)
        .Field("buttonUnlock", &UIWidgetsPerkMenu::buttonUnlock)
        .Field("lbPlayerPoint", &UIWidgetsPerkMenu::lbPlayerPoint)
        .Field("lbPerkPoint", &UIWidgetsPerkMenu::lbPerkPoint)
        .Field("lbPerkName", &UIWidgetsPerkMenu::lbPerkName)
        .Field("lbPerkStatus", &UIWidgetsPerkMenu::lbPerkStatus)
        .Field("lbPerkDesp", &UIWidgetsPerkMenu::lbPerkDesp)
        .Field("lbPerkCost", &UIWidgetsPerkMenu::lbPerkCost)
        .Field("lbRequire", &UIWidgetsPerkMenu::lbRequire)
        .Handler("Show", &UIWidgetsPerkMenu::Show)
        .Handler("Hide", &UIWidgetsPerkMenu::Hide)
        .Handler("OnPerkButton", &UIWidgetsPerkMenu::OnPerkButton)
        .Handler("OnUnlockPerkButton", &UIWidgetsPerkMenu::OnUnlockPerkButton)
        .Handler("TogglePerkMenu", &UIWidgetsPerkMenu::TogglePerkMenu);
}

void UIWidgetsPerkMenu::OnWake() {
    instance = this;
    // Content must supply at least one button, or at() throws. It is the pattern for the others,
    // which InitPerkButton copies and connects; this one is connected here because that loop
    // starts after it.
    perkButtons.at(0).Init();
    perkButtons[0].uiButton->onClick.Add(this, [this] { SelectPerk(0); });
    object().SetActive(false);
}

void UIWidgetsPerkMenu::InitPerkButton() {
    // Starting at the number of existing buttons makes repeated calls harmless: they add buttons
    // just for perks that lack one.
    for (int i = Count(perkButtons); i < Count(PerkManagerQN::perkList); ++i) {
        // For i = 7 the row is 1 and the column 2, so the copy is named "ButtonAbility8" and gets
        // the offset (200, -100, 0). Rows grow downwards, hence the minus.
        const int row = i / kColumns;
        const Vec3 cell{static_cast<float>(i % kColumns), static_cast<float>(-row), 0};
        perkButtons.push_back(perkButtons[0].CloneItem(fmt::format("ButtonAbility{}", i + 1), cell * kButtonSpacing));
        // The index is captured by value, so each button keeps its own after the loop has moved
        // on.
        perkButtons.back().uiButton->onClick.Add(this, [this, i] { SelectPerk(i); });
    }
}

// InitPerkButton has to run first: it guarantees a button for every perk, which the unchecked
// indexing below depends on.
void UIWidgetsPerkMenu::UpdateAllPerkButtons() {
    InitPerkButton();
    const auto& perks = PerkManagerQN::perkList;
    for (int i = 0; i < Count(perks); ++i) ShowIcon(*perkButtons[i].spriteIcon, *perks[i]);
}

void UIWidgetsPerkMenu::Show() {
    if (!PerkManagerQN::instance || PerkManagerQN::perkList.empty()) return;
    // The hub can be absent, as the panel also opens outside a battle, so it is tested before each
    // use.
    const Ref<UIWidgets> hub = UIWidgets::instance;
    isOn = true;
    if (hub) hub->commandControllerActivated = true;
    SetMenuState(BattleMenuSelectState::CommandSelect);
    // The buttons must exist before SelectPerk places the highlight on one of them.
    UpdateAllPerkButtons();
    SelectPerk(0);
    UpdatePoint();
    object().SetActive(true);
    if (alTween) alTween->Replay();
    if (perkUINew) perkUINew->OpenUI();
    if (perkUINew && hub && hub->shutters) hub->shutters->OpenShutters();
    CameraControl::Disable();
}

void UIWidgetsPerkMenu::Hide() {
    isOn = false;
    if (UIWidgets::instance) UIWidgets::instance->commandControllerActivated = false;
    SetMenuState(BattleMenuSelectState::None);
    CameraControl::Enable();
    // With a tween, the object stays active until TogglePerkMenu finds the fade finished; without
    // one it is switched off directly.
    if (alTween) alTween->PlayReverse();
    else object().SetActive(false);
}

void UIWidgetsPerkMenu::TogglePerkMenu() {
    if (alTween && alTween->Value() == 0) object().SetActive(false);
}

int UIWidgetsPerkMenu::GetButtonID(Ref<Object> butObj) const { return IndexOfItem(perkButtons, butObj); }

void UIWidgetsPerkMenu::OnPerkButton(Ref<Object> butObj) { SelectPerk(GetButtonID(butObj)); }

void UIWidgetsPerkMenu::StepSelection(int step) {
    const int count = Count(perkButtons);
    // In C++ the remainder of a negative number is negative, hence the added count. With 10
    // buttons, stepping -1 from 0 gives -1, then 9; stepping +1 from 9 gives 10, then 0.
    SelectPerk(((selectedPerkID + step) % count + count) % count);
}

// An index outside the perk list throws from at() before the selection changes. The highlight
// copies the button's local position, so it has to share the buttons' parent space.
void UIWidgetsPerkMenu::SelectPerk(int index) {
    selectedPerk = PerkManagerQN::perkList.at(index);
    selectedPerkID = index;
    selectedHighlight->SetLocalPosition(perkButtons.at(index).rootObj->LocalPosition());
    UpdatePerkInfo();
}

void UIWidgetsPerkMenu::UpdatePerkInfo() {
    if (!selectedPerk) return;
    const PerkQN& perk = *selectedPerk;
    const bool isAvailable = Availability(perk) == kPerkAvailable;
    lbPerkName->text = perk.name;
    SetText(lbPerkStatus, StatusText(perk));
    lbPerkDesp->text = perk.desp;
    lbPerkCost->text = fmt::format("Cost: {}", perk.cost);
    lbRequire->text = perk.unlocked ? "" : RequirementText(perk);
    // Both tests are made, so a perk that is already unlocked does not offer the button again.
    buttonUnlock->SetActive(isAvailable && !perk.unlocked);
}

void UIWidgetsPerkMenu::UpdatePoint() {
    // Switching the points off blanks the label rather than hiding its object.
    SetText(lbPlayerPoint, showPlayerPoint ? fmt::format("Points: {}", PerkManagerQN::SpendablePoints()) : "");
    SetText(lbPerkPoint, fmt::format("Command Skills Earned: {}", PerkManagerQN::perkPoint));
    if (UIWidgets::instance && !IsBetweenBattles())
        SetNumber(UIWidgets::instance->perkPointNum, PerkManagerQN::GetPoint());
}

void UIWidgetsPerkMenu::SetShowPlayerPoint(bool flag) {
    showPlayerPoint = flag;
    UpdatePoint();
}

int UIWidgetsPerkMenu::GetPlayerPoint() {
    // In a battle, or anywhere else but the setup scene, the perk manager's spendable points
    // count.
    if (!UIWidgetsSetup::IsSetupScene()) return PerkManagerQN::SpendablePoints();
    // A team screen without a way back (a newcomer at the tavern, a mercenary) must still be able to fill its team.
    return UIWidgetsSetup::playerPoint - UIWidgetsUnitSelection::PointsKeptForTheTeam();
}

void UIWidgetsPerkMenu::OnUnlockPerkButton() {
    if (!selectedPerk) return;
    // While a saved battle is being restored, its perks are unlocked again without payment: the
    // point check, the messages and the point updates are skipped.
    const bool isRestoring = GameControlQN::instance && GameControlQN::instance->battleLoadedFromSave;
    if (!isRestoring && GetPlayerPoint() < selectedPerk->cost) {
        const std::string refusal = "Insufficient Command Points";
        // The refusal goes to both screens' message displays, since the panel is used on either.
        UIWidgets::DisplayMessage(refusal);
        UIWidgetsSetup::DisplayMessage(refusal);
        return;
    }
    // If the manager refuses, nothing is marked, charged or announced.
    if (!PerkManagerQN::UnlockPerk(selectedPerkID)) return;
    selectedPerk->evoked = true;
    UpdatePerkInfo();
    UpdateAllPerkButtons();
    if (isRestoring) return;

    UpdatePoint();
    const std::string news = selectedPerk->name + " Activated";
    if (UIWidgetsSetup::IsSetupScene()) {
        // The setup screen's pool is separate from the perk manager, so the price is taken from it
        // here; the battle branch deducts nothing itself.
        UIWidgetsSetup::UpdatePoints(-selectedPerk->cost);
        // What the screen's pool can still pay for has changed.
        UpdatePerkInfo();
        UpdateAllPerkButtons();
        UIWidgetsSetup::DisplayMessage(news);
    } else {
        UIWidgets::DisplayMessage(news);
    }
    if (!UIWidgets::instance) return;
    // After a perk is activated, the last move can no longer be taken back with the button.
    UIWidgets::instance->HideUndoMoveButton();
    UIWidgets::instance->RefreshPlayerUnitHUDSummaryAuto();
}

} // namespace sixfold
