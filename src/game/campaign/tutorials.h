#pragma once

#include "engine/core/component.h"

namespace sixfold {

class Label;
class UIConfirmDialog;
class UILeaderboards;

/// A button that offers the tutorial the first time it is ever pressed, and opens the slot list after that.
class ChooseToOpenTutorial final : public Component {
public:
    static void Describe(Schema<ChooseToOpenTutorial>& schema);

    void ChooseWindowToOpen() const;

    Ref<UILeaderboards> saveMenu;
    Ref<UIConfirmDialog> tutorialMenu;
};

/// Opens a prompt shortly after its scene starts, once for the installation.
class TutorialWindowMgr final : public Component {
public:
    static void Describe(Schema<TutorialWindowMgr>& schema);

    static constexpr float kDelay = 2.5F;

    Ref<UIConfirmDialog> tutorialDialogWindow;

private:
    void OnStart() override { StartRoutine(Prompt()); }
    Routine Prompt();
};

/// The help pages of the scene "LearnerBattle".
class TutorialManager final : public Component {
public:
    static void Describe(Schema<TutorialManager>& schema);

    void OnNext();
    void OnPrev();
    void OnClose() const { tutorialWindow->SetActive(false); }
    void UpdateText() const;

    /// Its own text is page 0.
    Ref<Label> tutLbl;
    /// From page 1 on.
    std::vector<std::string> pages;
    Ref<Object> tutorialAnchor, tutorialWindow;
    int progress = 0;

private:
    void OnStart() override;

    std::string origText_;
};

/// Pointer markers in steps, which the scene's controls walk through in order.
class TutorialMgr final : public Component {
public:
    static void Describe(Schema<TutorialMgr>& schema);

    /// Shows this step's markers, counted from 1, in place of those of the step before.
    void ShowTutorialPoints(int step) const;
    /// Hides the last step's.
    void CloseTutorialPoints() const;

    std::vector<std::vector<Ref<Object>>> tutorialPoints;

private:
    void SetShown(int step, bool shown) const;
};

} // namespace sixfold
