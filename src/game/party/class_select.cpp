/*
 * Runs the screen for picking a party. The class buttons add to and remove from the one list in
 * `TeamSelectManager`, then refresh the texts from it, so the list decides what is shown. The
 * forward arrow reads the same list, saves each class under its party position and hands the unit
 * templates on before the camp is loaded.
 */
#include "game/party/class_select.h"

#include <fmt/format.h>

#include "engine/core/lists.h"
#include "engine/core/scenes.h"
#include "engine/data/schema.h"
#include "engine/prefs/prefs.h"
#include "engine/widgets/label.h"
#include "game/battle/global_stats_qn.h"
#include "game/campaign/scene_flow.h"
#include "game/party/hero_classes.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

// Used for both the loading and the check, so that the two cannot differ.
constexpr const char* kWayToCamp = "loadingToCampSite";

const RegisterComponents<TeamSelectManager, ClassSelecterButton, CompleteTeamSelect> registered;

Ref<UnitQN> TemplateOf(const std::string& heroClass) { return Templates::Find<UnitQN>("Units/" + heroClass); }

// One pick gives "1 character class selected. Choose 5 more classes", six give the text that
// points to the arrow.
std::string Instruction(int picks) {
    if (picks == kPartySize) {
        return fmt::format("{} characters selected. If satisfied, click the next arrow to begin your adventure.",
                           picks);
    }
    return fmt::format("{} character class selected. Choose {} more classes and click on the forward arrow.", picks,
                       kPartySize - picks);
}

} // namespace

void TeamSelectManager::Describe(Schema<TeamSelectManager>& schema) {
    schema.Field("instructionLabel", &TeamSelectManager::instructionLabel)
        .Field("pickLabels", &TeamSelectManager::pickLabels);
}

void TeamSelectManager::OnStart() {
    originText = instructionLabel->text;
    ShowPicks();
}

void TeamSelectManager::ShowPicks() {
    // Labels beyond the picks show their number: with two picks the third reads "Hero 3".
    for (std::size_t pick = 0; pick < pickLabels.size(); ++pick) {
        pickLabels[pick]->text =
            pick < unitChosen.size() ? WithoutGenderWord(unitChosen[pick]) : fmt::format("Hero {}", pick + 1);
    }
}

void ClassSelecterButton::Describe(Schema<ClassSelecterButton>& schema) {
    schema.Field("unitClass", &ClassSelecterButton::unitClass)
        .Field("classDescription", &ClassSelecterButton::classDescription)
        .Field("tSelect", &ClassSelecterButton::tSelect)
        .Field("spotLight", &ClassSelecterButton::spotLight)
        .Field("instructionText", &ClassSelecterButton::instructionText)
        .Field("classDescriptionLabel", &ClassSelecterButton::classDescriptionLabel)
        .Handler("OnPlayerInput", &ClassSelecterButton::OnPlayerInput);
}

void ClassSelecterButton::Selected() {
    // A refused class leaves `pressed` false, so the next click tries to pick it again. The
    // message spells out the limit and must change along with `kPartySize`.
    if (Count(tSelect->unitChosen) >= kPartySize) {
        instructionText->text = "You cannot select more than 6 characters for your party. Unselect one of your choices "
                                "first to select this class.";
        classDescriptionLabel->text = " ";
        return;
    }
    tSelect->unitChosen.push_back(unitClass);
    // With an empty description the class must have a unit template, as its `desp` is read without
    // a check.
    classDescriptionLabel->text = classDescription.empty() ? TemplateOf(unitClass)->desp : classDescription;
    ShowPicked(true);
}

void ClassSelecterButton::UnSelected() {
    // Later picks move up by one, which changes their party positions: without the first pick, the
    // second becomes Hero 1.
    RemoveFirst(tSelect->unitChosen, unitClass);
    ShowPicked(false);
}

// Call it after the list has changed, because the instruction and the labels are made from the
// list.
void ClassSelecterButton::ShowPicked(bool picked) {
    pressed = picked;
    spotLight->SetActive(picked);
    instructionText->text = Instruction(Count(tSelect->unitChosen));
    tSelect->ShowPicks();
}

void CompleteTeamSelect::Describe(Schema<CompleteTeamSelect>& schema) {
    schema.Field("tSelect", &CompleteTeamSelect::tSelect).Handler("OnNextButton", &CompleteTeamSelect::OnNextButton);
}

void CompleteTeamSelect::OnNextButton() {
    // The scene loads in the background and the button stays alive meanwhile, so a second click
    // must not save the party again.
    if (Count(tSelect->unitChosen) != kPartySize || IsLeavingScene()) return;

    UnitList party;
    for (const std::string& heroClass : tSelect->unitChosen) {
        // `Count(party)` is read before the hero is added, so the first pick is saved for position
        // 0 and the last for 5.
        Prefs().SetString(HeroKey(Count(party), " Class"), heroClass);
        party.push_back(TemplateOf(heroClass));
    }
    // Set once all six classes are written, so the slot is not marked as taken with a party half
    // saved.
    Prefs().SetFlag(SlotKey(kOccupiedKey), true);
    GlobalStatsQN::Init();
    GlobalStatsQN::SetPlayerUnitList(party);
    Scenes::LoadInBackground(kWayToCamp);
}

void CompleteTeamSelect::Check(Problems& problems) const { CheckSceneLink(problems, kWayToCamp); }

} // namespace sixfold
