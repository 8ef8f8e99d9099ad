#pragma once

#include "engine/core/component.h"

namespace sixfold {

class Animator;
class Label;
class Slider;
class UIConfirmDialog;

/// A button that changes the scene. Its flags say where to and by which road.
class LoadSpecifiedLevel final : public Component {
public:
    static void Describe(Schema<LoadSpecifiedLevel>& schema);
    void Check(Problems& problems) const override;

    void OnClick();
    /// `OnClick`, the first time only.
    void CallClickButton();
    static void DoManualAnimationCleanup();

    std::string levelName;
    Ref<Object> fadeOutScreen;

    /// Goes to `levelName` by itself, without a loading scene, `timeToWait` seconds after it starts.
    bool autoLoad = false;
    float timeToWait = 0;

    /// While set, a click does not follow `levelName`. The story book clears it when it has chosen the target.
    bool adjustStoryStats = false;
    bool isLoadToTutorial = false;
    bool isLoadToCharSelect = false;
    bool isLoadToMainMenu = false;
    bool isQV = false;

    /// The target is the screen of the warband that `warbandName` shows.
    bool isLoadToWarbandReview = false;
    Ref<Label> warbandName;
    bool isBetaTestForBugFix = false;

    /// The target is drawn from the bonus battles, or from one half of the second campaign's quick battles.
    bool isLoadToBonus = false;
    bool isQVQuickBattle1 = false;
    bool isQVQuickBattle2 = false;

    /// Offers the tutorial the first time ever.
    bool isNewGameLoad = false;
    Ref<UIConfirmDialog> confirmTutorialPlay;
    Ref<Animator> anim;

    /// Stores the difficulty before leaving.
    bool isLoadFromCampaign = false;
    Ref<Slider> diffSlider;
    Ref<Label> diffSliderLabel;

    bool buttonClicked = false;

private:
    void OnStart() override;
    Routine WaitForSomeTimeAndLoadToLogo();
    void StoreDifficulty() const;
    void ChooseTarget();
    void StartNewGame() const;
    std::string DrawBonusBattle() const;
};

} // namespace sixfold
