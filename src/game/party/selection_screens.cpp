/*
 * Handles the back key, the greeting dialog and the warband texts on the screens that form a
 * party. The three components do not call one another. BackHandlerTeamSelect goes by a flag that
 * has to be kept in step with the dialog through its handlers, while the other two act at the
 * start, and WarbandStoryUpdater again on a click.
 */
#include "game/party/selection_screens.h"

#include "engine/data/schema.h"
#include "engine/input/input.h"
#include "engine/widgets/label.h"
#include "game/campaign/load_specified_level.h"
#include "game/frontend/window_kit.h"

namespace sixfold {
namespace {

const RegisterComponents<BackHandlerTeamSelect, TeamSelectPrompt, WarbandStoryUpdater> registered;

} // namespace

void BackHandlerTeamSelect::Describe(Schema<BackHandlerTeamSelect>& schema) {
    schema.Field("backLoader", &BackHandlerTeamSelect::backLoader)
        .Field("confirmDialog", &BackHandlerTeamSelect::confirmDialog)
        .Field("shuttersUI", &BackHandlerTeamSelect::shuttersUI)
        .Field("isDialogWindowOpen", &BackHandlerTeamSelect::isDialogWindowOpen)
        .Handler("EnableDialogWindowFlag", &BackHandlerTeamSelect::EnableDialogWindowFlag)
        .Handler("DisableDialogWindowFlag", &BackHandlerTeamSelect::DisableDialogWindowFlag)
        .Handler("CloseDialog", &BackHandlerTeamSelect::CloseDialog);
}

void BackHandlerTeamSelect::OnFrame() {
    if (!Input::Of(Key::Escape).pressed) return;
    // The flag decides, not the dialog itself: with a dialog open but the flag unset, this key
    // would leave the screen.
    if (isDialogWindowOpen) {
        CloseDialog();
    } else {
        backLoader->CallClickButton();
    }
}

void BackHandlerTeamSelect::CloseDialog() {
    confirmDialog->CloseUI();
    shuttersUI->CloseShutters();
    // Cleared here too, so that the next press leaves the screen instead of closing the dialog
    // again.
    isDialogWindowOpen = false;
}

void TeamSelectPrompt::Describe(Schema<TeamSelectPrompt>& schema) {
    schema.Field("teamPrompt", &TeamSelectPrompt::teamPrompt)
        .Field("shutters", &TeamSelectPrompt::shutters)
        .Field("startDelay", &TeamSelectPrompt::startDelay);
}

void TeamSelectPrompt::OnStart() {
    shutters->OpenShutters();
    // The shutters open at once; only the dialog waits for startDelay, in a routine that does not
    // hold up the start.
    StartRoutine(OpenPrompt());
}

Routine TeamSelectPrompt::OpenPrompt() {
    co_await Seconds(startDelay);
    if (teamPrompt) teamPrompt->OpenUI();
}

void WarbandStoryUpdater::Describe(Schema<WarbandStoryUpdater>& schema) {
    schema.Field("warbandNum", &WarbandStoryUpdater::warbandNum)
        .Field("name", &WarbandStoryUpdater::name)
        .Field("story", &WarbandStoryUpdater::story)
        .Field("warbandName", &WarbandStoryUpdater::warbandName)
        .Field("storyLbl", &WarbandStoryUpdater::storyLbl)
        .Handler("OnClick", &WarbandStoryUpdater::OnClick);
}

void WarbandStoryUpdater::OnStart() {
    // Only number 0 fills the labels at the start, since buttons sharing them would overwrite one
    // another.
    if (warbandNum == 0) OnClick();
}

void WarbandStoryUpdater::OnClick() {
    warbandName->text = name;
    storyLbl->text = story;
}

} // namespace sixfold
