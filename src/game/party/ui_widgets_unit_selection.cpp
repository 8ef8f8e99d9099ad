/*
 * Manages the two grids of a team selection screen, the units on offer and the units chosen.
 * MoveCursor records which grid and place are current, and the switch button adds or removes the
 * unit there. Adding and removing move points through UIWidgetsSetup and keep selectedUnitList and
 * heroNames in step, index by index. UIWidgetsSetup has to set its pool before it calls Init.
 * HeroNameManager passes typed names to the current hero.
 */
#include "game/party/ui_widgets_unit_selection.h"

#include <algorithm>
#include <ranges>

#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/core/scenes.h"
#include "engine/data/schema.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/text_input.h"
#include "engine/widgets/tween.h"
#include "game/battle_ui/widgets/screen_support.h"
#include "game/battle_ui/widgets/widgets_item_codec.h"
#include "game/frontend/clip_player.h"
#include "game/party/character_viewer.h"
#include "game/party/ui_widgets_setup.h"
#include "game/party/ui_widgets_unit_select_info.h"
#include "game/units/unit_qn.h"
#include "game/units/unit_qn_audio.h"

namespace sixfold {
namespace {

const RegisterComponents<UIWidgetsUnitSelection, HeroNameManager> registered;

/// More places for chosen units than any screen holds.
constexpr int kMostSelected = 100;

// The pitch is the distance between neighbouring buttons. Both parts are given as positive
// numbers; GrowGrid negates the vertical one so that rows run downwards.
struct GridShape {
    int columns;
    Vec2 pitch;
};

// InitAvailableButtons adds the screen's buttonHorizontalOffset to this horizontal pitch: an
// offset of 10 turns 74 into 84.
constexpr GridShape kAvailableGrid{4, {74, 80}};
constexpr GridShape kSelectedGrid{6, {70, 70}};

/// The second campaign's party is given: its screen opens with everyone chosen.
constexpr std::string_view kGivenPartyScene = "QV-TeamSelectorFinal";
// Doubles as the mark of an untouched input in SaveHeroName, so a hero cannot be given this very
// text as a name.
constexpr const char* kRenamePrompt = "CHANGE NAME";

// The first button is the pattern for the copies, so the list must hold at least one; at() throws
// otherwise. Buttons already in the list stay, and copies are added up to the count.
void GrowGrid(std::vector<WidgetsButton>& buttons, int count, GridShape shape) {
    buttons.at(0).Init();
    for (int position = Count(buttons); position < count; ++position) {
        // Places fill row by row. With 4 columns and a pitch of 74 by 80, position 5 lies in row
        // 1, column 1, at an offset of (74, -80), and is named "ButtonUnit6".
        const int row = position / shape.columns;
        const Vec3 offset{static_cast<float>(position % shape.columns) * shape.pitch.x,
                          static_cast<float>(-row) * shape.pitch.y, 0};
        buttons.push_back(buttons[0].CloneItem("ButtonUnit" + std::to_string(position + 1), offset));
    }
}

// Buttons past the end of the unit list are hidden, so the same call serves after a unit was added
// and after one was removed. The label shows the unit's point cost.
void ShowUnits(const std::vector<WidgetsButton>& buttons, const UnitList& units) {
    for (int position = 0; position < Count(buttons); ++position) {
        const WidgetsButton& button = buttons[position];
        button.rootObj->SetActive(HasIndex(units, position));
        if (!HasIndex(units, position)) continue;
        button.spriteIcon->spriteName = units[position]->iconName;
        button.label->text = std::to_string(units[position]->pointCost);
    }
}

} // namespace

void UIWidgetsUnitSelection::Describe(Schema<UIWidgetsUnitSelection>& schema) {
    using Self = UIWidgetsUnitSelection;
    schema.Field("availableUnitList", &Self::availableUnitList)
        .Field("maxSelectedUnitCount", &Self::maxSelectedUnitCount, 0, kMostSelected)
        .Field("availableButtonList", &Self::availableButtonList)
        .Field("selectedButtonList", &Self::selectedButtonList)
        .Field("buttonHorizontalOffset", &Self::buttonHorizontalOffset)
        .Field("buttonSwitch", &Self::buttonSwitch)
        .Field("selectHighlight", &Self::selectHighlight)
        .Field("uiUnitInfo", &Self::uiUnitInfo)
        .Field("cViewer", &Self::cViewer)
        .Field("voicePlayer", &Self::voicePlayer)
        .Field("NextButton", &Self::NextButton)
        .Field("nextButtonTween", &Self::nextButtonTween)
        .Field("currentHeroName", &Self::currentHeroName)
        .Field("nameChangePosTween", &Self::nameChangePosTween)
        .Field("nameChangeAlphaTween", &Self::nameChangeAlphaTween)
        .Handler("OnSwitchButton", &Self::OnSwitchButton);
}

void UIWidgetsUnitSelection::Init() {
    // Both lists are cleared together, since a name belongs to the unit at the same index.
    selectedUnitList.clear();
    heroNames.clear();
    InitAvailableButtons();
    InitSelectedButtons();
    buttonSwitch.Init();
    buttonSwitch.rootObj->SetActive(!availableUnitList.empty());
    // The viewer gets its cast before the first unit is opened below, because opening a unit
    // switches the viewer to that unit's position.
    cViewer->CastCharacters(availableUnitList);
    OnAvailableUnitButton(selectedID);

    if (Scenes::ActiveName() != kGivenPartyScene) return;
    // The member itself counts the loop, because OnAddToSelectedUnit reads the unit to add from
    // selectedID. Each unit pays its points and obeys the team limit as if it had been clicked.
    for (selectedID = 0; selectedID < Count(availableUnitList); ++selectedID) OnAddToSelectedUnit();
    // The loop leaves selectedID one past the last unit; opening the first chosen unit puts the
    // cursor back on a real place.
    OnSelectedUnitButton(0);
}

void UIWidgetsUnitSelection::InitAvailableButtons() {
    GridShape shape = kAvailableGrid;
    shape.pitch.x += static_cast<float>(buttonHorizontalOffset);
    GrowGrid(availableButtonList, Count(availableUnitList), shape);
    ShowUnits(availableButtonList, availableUnitList);
    // Handlers are added after the grid has grown, so the copies get theirs too, each with its own
    // position.
    for (int position = 0; position < Count(availableButtonList); ++position) {
        availableButtonList[position].uiButton->onClick.Add(this,
                                                            [this, position] { OnAvailableUnitButton(position); });
    }
}

void UIWidgetsUnitSelection::InitSelectedButtons() {
    GrowGrid(selectedButtonList, maxSelectedUnitCount, kSelectedGrid);
    ShowSelection();
    for (int position = 0; position < Count(selectedButtonList); ++position) {
        selectedButtonList[position].uiButton->onClick.Add(this, [this, position] { OnSelectedUnitButton(position); });
    }
}

// The card opens and closes with the lists, so the perk tab does not leave it on the screen.
void UIWidgetsUnitSelection::Show() {
    object().SetActive(true);
    uiUnitInfo->Show();
}

void UIWidgetsUnitSelection::Hide() {
    object().SetActive(false);
    uiUnitInfo->Hide();
}

// selectedID counts into the list that currentTab names, so the two must change together;
// otherwise the switch button would act on the wrong unit. The position must have a button in that
// grid, as at() throws past its end.
void UIWidgetsUnitSelection::MoveCursor(CurrentTab tab, int position) {
    const bool onSelected = tab == CurrentTab::Selected;
    currentTab = tab;
    selectedID = position;
    currentSelectedUnitIndex = onSelected ? position : 0;
    buttonSwitch.label->text = onSelected ? "Remove" : "Select";
    OfferRenaming(onSelected);
    // As a child of the button, the frame scrolls with the grid.
    selectHighlight->SetParent((onSelected ? selectedButtonList : availableButtonList).at(position).rootObj,
                               Object::Keep::LocalPose);
}

void UIWidgetsUnitSelection::OfferRenaming(bool offer) const {
    nameChangePosTween->Play(offer);
    nameChangeAlphaTween->Play(offer);
}

void UIWidgetsUnitSelection::OnAvailableUnitButton(int position) {
    // Init and the removal of the last chosen unit call this without checking the list, so a
    // missing position has to be harmless.
    if (!HasIndex(availableUnitList, position)) return;
    MoveCursor(CurrentTab::Available, position);
    uiUnitInfo->Show(availableUnitList[position]);
    cViewer->SwitchCharacter(position);
    currentHeroName->text = ShownName(*availableUnitList[position]);
}

void UIWidgetsUnitSelection::OnSelectedUnitButton(int position) {
    if (!HasIndex(selectedUnitList, position)) return;
    MoveCursor(CurrentTab::Selected, position);
    uiUnitInfo->Show(selectedUnitList[position]);
    // The viewer's characters stand in the order of the available list, so the unit is looked up
    // there: with A, B, C on offer and C, A chosen, place 0 shows character 2.
    cViewer->SwitchCharacter(IndexOf(availableUnitList, selectedUnitList[position]));
    // The name comes from heroNames and not from the unit, so a name the player typed is shown
    // again.
    currentHeroName->text = heroNames[position];
}

void UIWidgetsUnitSelection::OnSwitchButton() {
    if (currentTab == CurrentTab::Selected) {
        OnRemoveFromSelectedUnit();
    } else if (currentTab == CurrentTab::Available) {
        OnAddToSelectedUnit();
    }
}

bool UIWidgetsUnitSelection::IsFull() const { return Count(selectedUnitList) >= maxSelectedUnitCount; }

// Besides a full team, a missing screen and an empty offer also count as no open place.
// PointsKeptForTheTeam relies on this before it looks for the cheapest unit.
int UIWidgetsUnitSelection::OpenPlaces() {
    if (!instance || instance->IsFull() || instance->availableUnitList.empty()) return 0;
    return instance->maxSelectedUnitCount - Count(instance->selectedUnitList);
}

// Gives the least that filling the open places can cost. The same unit may be chosen more than
// once, so the cheapest one counts for every place: six places, four chosen and a lowest cost of 3
// give 2 * 3 = 6.
int UIWidgetsUnitSelection::PointsKeptForTheTeam() {
    // Taking the minimum of an empty range is undefined; no open places covers an empty offer as
    // well.
    if (OpenPlaces() == 0) return 0;
    const auto cost = [](const Ref<UnitQN>& unit) { return unit->pointCost; };
    return OpenPlaces() * std::ranges::min(instance->availableUnitList | std::views::transform(cost));
}

void UIWidgetsUnitSelection::ShowSelection() {
    ShowUnits(selectedButtonList, selectedUnitList);
    // The way on opens with a full team and closes again as soon as a unit is removed.
    NextButton->SetInteractable(IsFull());
    if (nextButtonTween) nextButtonTween->Play(IsFull());
}

void UIWidgetsUnitSelection::OnAddToSelectedUnit() {
    if (IsFull()) {
        UIWidgetsSetup::DisplayMessage("Maximum Team Selected");
        return;
    }
    const Ref<UnitQN> unit = availableUnitList.at(selectedID);
    // A unit that costs exactly the remaining points can still be chosen. Both refusals come
    // before any change, so the points and the lists stay as they were.
    if (UIWidgetsSetup::playerPoint < unit->pointCost) {
        UIWidgetsSetup::DisplayMessage("Insufficient Points!");
        return;
    }

    UIWidgetsSetup::UpdatePoints(-unit->pointCost);
    // Taken before push_back, so it is the index of the new unit: with two units chosen, the third
    // gets 2. RenameCurrentHero then applies to the hero just added.
    currentSelectedUnitIndex = Count(selectedUnitList);
    selectedUnitList.push_back(unit);
    heroNames.push_back(unit->heroName);
    currentHeroName->text = ShownName(*unit);
    ShowSelection();
    Greet(selectedID);
}

void UIWidgetsUnitSelection::Greet(int position) const {
    // The voice is searched for in the unit's whole tree, inactive objects included.
    const auto voice = availableUnitList[position]->object().GetInTree<UnitQNAudio>(Include::Inactive);
    // A unit without selection sounds gets neither voice nor animation, but it stays chosen: the
    // greeting comes last in OnAddToSelectedUnit.
    if (!voice || voice->selectSounds.empty()) {
        Log::Warning("Error - No Selection Sound to Play");
        return;
    }
    voicePlayer->PlaySound(PickSound(voice->selectSounds));
    cViewer->PlaySelectionAnimation(position);
}

void UIWidgetsUnitSelection::OnRemoveFromSelectedUnit() {
    if (!HasIndex(selectedUnitList, selectedID)) return;
    // The refund reads the cost through the list, so it has to come before the erase.
    UIWidgetsSetup::UpdatePoints(selectedUnitList[selectedID]->pointCost);
    selectedUnitList.erase(selectedUnitList.begin() + selectedID);
    heroNames.erase(heroNames.begin() + selectedID);
    ShowSelection();

    if (selectedUnitList.empty()) {
        OnAvailableUnitButton(0);
    } else {
        // The cursor keeps its place, which now holds the next unit, or steps back at the end:
        // removing place 2 of three gives min(2, 1) = 1, so repeated presses can empty the team.
        OnSelectedUnitButton(std::min(selectedID, Count(selectedUnitList) - 1));
    }
}

void UIWidgetsUnitSelection::RenameCurrentHero(const std::string& name) {
    // With no unit chosen there is no name to change, and the call does nothing.
    if (!HasIndex(heroNames, currentSelectedUnitIndex)) return;
    heroNames[currentSelectedUnitIndex] = name;
    currentHeroName->text = name;
}

void HeroNameManager::Describe(Schema<HeroNameManager>& schema) {
    schema.Field("nameInput", &HeroNameManager::nameInput)
        .Field("teamSelecter", &HeroNameManager::teamSelecter)
        .Handler("SaveHeroName", &HeroNameManager::SaveHeroName);
}

void HeroNameManager::SaveHeroName() {
    // Leaving the input untouched must not name the hero after the prompt.
    if (nameInput->Value() != kRenamePrompt) teamSelecter->RenameCurrentHero(nameInput->Value());
    // Putting the prompt back lets the next save tell an untouched input from a typed name.
    nameInput->SetValue(kRenamePrompt);
}

} // namespace sixfold
