#pragma once

#include <string>

#include "engine/core/component.h"

// The small components around the screens that form a party.
namespace sixfold {

class Label;
class LoadSpecifiedLevel;
class UIConfirmDialog;
class UIFXShutters;

/// The back key closes the screen's dialog while that is open, and otherwise leaves.
class BackHandlerTeamSelect final : public Component {
public:
    static void Describe(Schema<BackHandlerTeamSelect>& schema);

    void EnableDialogWindowFlag() { isDialogWindowOpen = true; }
    void DisableDialogWindowFlag() { isDialogWindowOpen = false; }
    void CloseDialog();

    Ref<LoadSpecifiedLevel> backLoader;
    Ref<UIConfirmDialog> confirmDialog;
    Ref<UIFXShutters> shuttersUI;
    bool isDialogWindowOpen = false;

private:
    void OnFrame() override;
};

/// Greets the player with a dialog, a little after the screen starts.
class TeamSelectPrompt final : public Component {
public:
    static void Describe(Schema<TeamSelectPrompt>& schema);

    Ref<UIConfirmDialog> teamPrompt;
    Ref<UIFXShutters> shutters;
    float startDelay = 0;

private:
    void OnStart() override;
    Routine OpenPrompt();
};

/// A warband's button: shows its name and story. The first warband's are shown at the start.
class WarbandStoryUpdater final : public Component {
public:
    static void Describe(Schema<WarbandStoryUpdater>& schema);

    void OnClick();

    int warbandNum = 0;
    std::string name;
    std::string story;
    Ref<Label> warbandName, storyLbl;

private:
    void OnStart() override;
};

} // namespace sixfold
