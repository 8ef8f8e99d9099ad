#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/battle/battle_types.h"
#include "game/battle_ui/widgets/widgets_item.h"

namespace sixfold {

class CharacterViewer;
class ClipPlayer;
class TextInput;
class TouchArea;
class UIWidgetsUnitSelectInfo;

/// The unit tab of a team selection screen: the units on offer, those chosen, and the names the chosen will bear.
class UIWidgetsUnitSelection final : public Component {
public:
    enum class CurrentTab { None, Available, Selected };

    static void Describe(Schema<UIWidgetsUnitSelection>& schema);

    /// Empty without such a screen.
    static UnitList GetAvailableUnit() { return instance ? instance->availableUnitList : UnitList(); }
    /// The least that the places still open would cost, which the screen's perks may not spend, so that a team can
    /// always be completed; 0 without such a screen.
    static int PointsKeptForTheTeam();
    /// The places of the team still to be filled; 0 without such a screen or with nobody left to choose.
    static int OpenPlaces();

    /// Builds both grids, with nobody chosen.
    void Init();
    void Show();
    void Hide();

    void OnAvailableUnitButton(int position);
    void OnSelectedUnitButton(int position);
    /// Adds or removes the unit under the cursor, by the grid that it is on.
    void OnSwitchButton();
    void OnAddToSelectedUnit();
    void OnRemoveFromSelectedUnit();
    /// Names the chosen unit that was last looked at or added.
    void RenameCurrentHero(const std::string& name);

    static inline Ref<UIWidgetsUnitSelection> instance;

    /// Templates. One may be chosen more than once.
    UnitList availableUnitList;
    UnitList selectedUnitList;
    /// One for each chosen unit.
    std::vector<std::string> heroNames;
    int maxSelectedUnitCount = 6;

    CurrentTab currentTab = CurrentTab::None;
    /// The cursor's position in the grid of `currentTab`.
    int selectedID = 0;
    int currentSelectedUnitIndex = 0;

    /// Content gives the first button of each grid; the rest are copied from it.
    std::vector<WidgetsButton> availableButtonList, selectedButtonList;
    int buttonHorizontalOffset = 0;
    WidgetsButton buttonSwitch;
    Ref<Object> selectHighlight;
    Ref<UIWidgetsUnitSelectInfo> uiUnitInfo;
    Ref<CharacterViewer> cViewer;
    Ref<ClipPlayer> voicePlayer;
    /// Can be pressed only with a full team.
    Ref<TouchArea> NextButton;
    Ref<Tween> nextButtonTween;
    Ref<Label> currentHeroName;
    Ref<TweenPosition> nameChangePosTween;
    Ref<TweenAlpha> nameChangeAlphaTween;

private:
    void OnWake() override { instance = this; }

    void InitAvailableButtons();
    void InitSelectedButtons();
    void MoveCursor(CurrentTab tab, int position);
    void OfferRenaming(bool offer) const;
    void ShowSelection();
    void Greet(int position) const;
    bool IsFull() const;
};

/// The input by which the player names a chosen hero.
class HeroNameManager final : public Component {
public:
    static void Describe(Schema<HeroNameManager>& schema);

    void SaveHeroName();

    Ref<TextInput> nameInput;
    Ref<UIWidgetsUnitSelection> teamSelecter;
};

} // namespace sixfold
