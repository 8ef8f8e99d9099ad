/*
 * Writes the player's choice on a selection screen into the save slot. UpdateTeamSaveInfo serves
 * three kinds of screen, told apart by two flags: one replaces a single hero, one picks a
 * mercenary and the last saves a whole party. Heroes go through SaveHero, which touches only class
 * and name, so the other values saved for that position stay. Only the mercenary's branch changes
 * the scene itself.
 */
#include "game/party/team_saver.h"

#include "engine/core/lists.h"
#include "engine/core/scenes.h"
#include "engine/data/content_check.h"
#include "engine/data/schema.h"
#include "engine/prefs/prefs.h"
#include "engine/widgets/text_input.h"
#include "game/campaign/scene_flow.h"
#include "game/party/hero_classes.h"
#include "game/party/merc_manager.h"
#include "game/party/ui_widgets_unit_selection.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

const RegisterComponents<TeamSaver, ChangeHeroName> registered;

/// By saved id; any other mercenary has the id after these.
constexpr std::string_view kNamedMercenaries[] = {"Rogue Mage", "Freeblade"};

/// Only the second campaign's mercenary selector, which alone has "Ritual" in its name, returns to its camp.
std::string_view MercenaryReturn(std::string_view selector) {
    // The test is on the selector's own scene name, so renaming that scene changes where the
    // player returns to.
    return selector.find("Ritual") != std::string_view::npos ? "QV-CampSite" : "Tavern";
}

void SaveHero(int position, std::string_view heroClass, std::string_view heroName) {
    // The position can come straight from a saved number, so one outside the party is dropped
    // without writing a key.
    if (!IsPartyPosition(position)) return;
    Prefs().SetString(HeroKey(position, " Class"), heroClass);
    Prefs().SetString(HeroKey(position, " Hero Name"), heroName);
}

} // namespace

void TeamSaver::Describe(Schema<TeamSaver>& schema) {
    schema.Field("uiUnitSelection", &TeamSaver::uiUnitSelection)
        .Field("isReselectHeroScreen", &TeamSaver::isReselectHeroScreen)
        .Field("isMercSelector", &TeamSaver::isMercSelector)
        .Handler("QuickTeamSelect", &TeamSaver::QuickTeamSelect)
        .Handler("UpdateTeamSaveInfo", &TeamSaver::UpdateTeamSaveInfo);
}

void TeamSaver::Check(Problems& problems) const {
    if (isMercSelector) CheckSceneLink(problems, MercenaryReturn(problems.scene));
}

void TeamSaver::QuickTeamSelect() {
    if (IsLeavingScene()) return;
    for (int position = 0; position < kPartySize; ++position) {
        SaveHero(position, kQuickTeam[position].heroClass, kQuickTeam[position].heroName);
    }
    Prefs().SetFlag(SlotKey(kOccupiedKey), true);
}

void TeamSaver::UpdateTeamSaveInfo() {
    const int selectedCount = Count(uiUnitSelection->selectedUnitList);
    // An empty selection saves nothing, which also keeps the front() and at(0) reads further on
    // within the list.
    if (selectedCount == 0 || IsLeavingScene()) return;

    if (isReselectHeroScreen) {
        // Only the first selected unit counts here, and it goes to the position that
        // CharacterSwitchButton saved in the tavern.
        SaveSelected(0, Prefs().GetInt(SlotKey(kHeroToSwapKey)));
    } else if (isMercSelector) {
        HireMercenary();
    } else {
        // Heroes take their positions in the order of selection: with three selected, entries 0, 1
        // and 2 go to positions 0, 1 and 2.
        for (int position = 0; position < selectedCount; ++position) SaveSelected(position, position);
        Prefs().SetFlag(SlotKey(kOccupiedKey), true);
    }
}

void TeamSaver::SaveSelected(int selected, int position) const {
    // Unit and name are read with the same index, so the two lists must stay in the same order.
    // The unit's unitName is what gets saved as the class.
    SaveHero(position, uiUnitSelection->selectedUnitList.at(selected)->unitName,
             uiUnitSelection->heroNames.at(selected));
}

void TeamSaver::HireMercenary() const {
    const int id = IndexOf(kNamedMercenaries, uiUnitSelection->selectedUnitList.front()->unitName);
    // "Rogue Mage" gives 0, "Freeblade" 1 and any other name 2. MercManager uses the id as an
    // index into mercsList, so the names here and the templates there must keep the same order.
    Prefs().SetInt(SlotKey(kMercIDKey), id >= 0 ? id : Count(kNamedMercenaries));
    ChangeScene({.target = std::string(MercenaryReturn(Scenes::ActiveName()))});
}

void ChangeHeroName::Describe(Schema<ChangeHeroName>& schema) {
    schema.Field("heroIndex", &ChangeHeroName::heroIndex)
        .Field("heroNameInput", &ChangeHeroName::heroNameInput)
        .Handler("UpdateHeroName", &ChangeHeroName::UpdateHeroName);
}

void ChangeHeroName::UpdateHeroName() {
    // Writes to the same key as SaveHero, so whichever runs last decides the name.
    if (IsPartyPosition(heroIndex)) Prefs().SetString(HeroKey(heroIndex, " Hero Name"), heroNameInput->Value());
}

} // namespace sixfold
