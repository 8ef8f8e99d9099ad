/*
 * Runs a screen of save slots in one of two modes, chosen by `sManager->isLoadMenu`: loading a
 * game or beginning a new one. A click reaches `selectSlot`, which saves into an empty slot at
 * once on the new-game screen and otherwise hands over to `SaveDialog`. The dialog opens a
 * question in place of the slot list. Yes passes `activeSlotNum` on to a `SaveManager`; no closes
 * the question and brings the list back. `lockSaveSlotInput` ties the two together: while it is
 * true, slots ignore clicks and the yes handlers act. The Escape handler keeps a flag of its own
 * to choose between closing the question and leaving.
 */
#include "game/campaign/save_slot_screen.h"

#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/data/schema.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/tween.h"
#include "game/battle_ui/widgets/screen_support.h"
#include "game/campaign/load_specified_level.h"
#include "game/campaign/save_manager.h"
#include "game/campaign/scene_flow.h"
#include "game/campaign/slot_keys.h"
#include "game/frontend/window_kit.h"

#include <fmt/format.h>

namespace sixfold {
namespace {

const RegisterComponents<SaveDialog, SaveSlot, BackButtonHandlerSaveLoad> registered;

// An empty reference is skipped, so a screen may leave out windows that it does not have.
void Open(Ref<KitWindow> window) {
    if (window) window->OpenUI();
}

void Close(Ref<KitWindow> window) {
    if (window && window->IsOpen()) window->CloseUI();
}

} // namespace

void SaveDialog::HeroSummary::Describe(Schema<HeroSummary>& schema) {
    schema.Field("portrait", &HeroSummary::portrait)
        .Field("levelText", &HeroSummary::levelText)
        .Field("heroName", &HeroSummary::heroName);
}

void SaveDialog::Describe(Schema<SaveDialog>& schema) {
    schema.Field("StandAloneSaveScene", &SaveDialog::StandAloneSaveScene)
        .Field("sManager", &SaveDialog::sManager)
        .Field("oManager", &SaveDialog::oManager)
        .Field("dialogText", &SaveDialog::dialogText)
        .Field("instructionUI", &SaveDialog::instructionUI)
        .Field("overwriteInstructionsUI", &SaveDialog::overwriteInstructionsUI)
        .Field("saveWindowUI", &SaveDialog::saveWindowUI)
        .Field("saveWindowOverwriteUI", &SaveDialog::saveWindowOverwriteUI)
        .Field("saveSlotDetailsUI", &SaveDialog::saveSlotDetailsUI)
        .Field("confirmButton", &SaveDialog::confirmButton)
        .Field("rejectButton", &SaveDialog::rejectButton)
        .Field("warningLabel", &SaveDialog::warningLabel)
        .Field("confirmBoxAlpha", &SaveDialog::confirmBoxAlpha)
        .Field("confirmBoxTween", &SaveDialog::confirmBoxTween)
        .Field("goldTeamAmtLbl", &SaveDialog::goldTeamAmtLbl)
        .Field("heroes", &SaveDialog::heroes)
        .Handler("OverwriteActiveSlot", &SaveDialog::OverwriteActiveSlot)
        .Handler("ReallyOverwriteSlot", &SaveDialog::ReallyOverwriteSlot)
        .Handler("ReturnToBaseInstructions", &SaveDialog::ReturnToBaseInstructions)
        .Handler("ReturnToBaseCreateInstructions", &SaveDialog::ReturnToBaseCreateInstructions);
}

// `CloseQuestion` puts this text back, so it has to be taken before a question or message replaces
// it. `dialogText` must be set.
void SaveDialog::OnStart() { startText_ = dialogText->text; }

// Only this question shows the warning label. The yes handlers and `CloseQuestion` hide it again.
void SaveDialog::ConfirmOverwrite(int slotNum) {
    Log::Debug("Overwrite CALLED");
    SetShown(warningLabel, true);
    OpenQuestion(slotNum, "Delete Existing Save?", overwriteInstructionsUI);
}

void SaveDialog::ConfirmLoad(int slotNum) {
    OpenQuestion(slotNum, "Are you sure you want to Load this saved game?", instructionUI);
}

// Takes no lock and opens no window, so another slot can be clicked straight away. The message
// stays until a question, or the closing of one, changes the text.
void SaveDialog::InstructUserToLoadExistingSave() const {
    dialogText->text = "Selected slot is empty. Choose a slot with a game saved in it.";
}

// The lock and the slot number are set together: the yes handlers act only under the lock, and
// then use `activeSlotNum`. `window` is the one part that differs between loading and overwriting,
// apart from the text and the warning.
void SaveDialog::OpenQuestion(int slotNum, const std::string& text, Ref<UIConfirmDialog> window) {
    lockSaveSlotInput = true;
    activeSlotNum = slotNum;
    dialogText->text = text;
    PlayBox(true);
    if (StandAloneSaveScene) {
        SetShown(confirmButton, true);
        SetShown(rejectButton, true);
    }
    Open(window);
    Log::Debug("Calling open UI");
    Open(saveSlotDetailsUI);
    // Both lists are closed without asking which one this screen uses, because `Close` passes over
    // one that is empty or not open.
    Close(saveWindowUI);
    Close(saveWindowOverwriteUI);
    ShowSummary(slotNum);
}

// `list` is the slot list to return to: `saveWindowUI` when loading, `saveWindowOverwriteUI` when
// beginning a new game.
void SaveDialog::CloseQuestion(Ref<UILeaderboards> list) {
    // Once the scene is being left, the question stays as it is and the lock stays on, so no slot
    // can be chosen during the fade.
    if (IsLeavingScene()) return;
    SetShown(warningLabel, false);
    lockSaveSlotInput = false;
    dialogText->text = startText_;
    PlayBox(false);
    Close(instructionUI);
    Close(overwriteInstructionsUI);
    Close(saveSlotDetailsUI);
    if (list && !list->IsOpen()) list->OpenUI();
}

// The two tweens work as a pair: if either is missing, neither plays.
void SaveDialog::PlayBox(bool forward) const {
    if (!confirmBoxAlpha || !confirmBoxTween) return;
    confirmBoxTween->Play(forward);
    confirmBoxAlpha->Play(forward);
}

// The slot is passed to every read, since the slot asked about need not be the active one. For
// hero 0 of slot 2 the portrait's key is "Slot 2 Unit0 Class", and the stored class name serves
// directly as the sprite name. The length of `heroes` decides how many are shown, and each entry
// needs all three of its widgets.
void SaveDialog::ShowSummary(int slotNum) const {
    goldTeamAmtLbl->text = fmt::format("Team Gold: {}", SlotGold(slotNum));
    for (int hero = 0; hero < Count(heroes); ++hero) {
        const HeroSummary& summary = heroes[hero];
        summary.portrait->spriteName = Prefs().GetString(HeroKey(hero, " Class", slotNum));
        summary.levelText->text = fmt::format("Level {}", SavedHeroLevel(hero, slotNum));
        summary.heroName->text = SavedHeroName(hero, slotNum);
    }
}

void SaveDialog::OverwriteActiveSlot() const {
    if (!lockSaveSlotInput) return; // The question is already fading away, answered with no.
    SetShown(warningLabel, false);
    if (sManager->isLoadMenu) sManager->LoadDataFromSave(activeSlotNum);
    else sManager->SaveNewSlot(activeSlotNum);
}

// Unlike `OverwriteActiveSlot`, this always saves, and does so through `oManager`, whatever mode
// `sManager` is in.
void SaveDialog::ReallyOverwriteSlot() const {
    if (!lockSaveSlotInput) return;
    SetShown(warningLabel, false);
    oManager->SaveNewSlot(activeSlotNum);
}

void SaveSlot::Describe(Schema<SaveSlot>& schema) {
    schema.Field("slotNum", &SaveSlot::slotNum)
        .Field("slotText", &SaveSlot::slotText)
        .Field("sManager", &SaveSlot::sManager)
        .Field("sDialog", &SaveSlot::sDialog)
        .Field("backButtonMgr", &SaveSlot::backButtonMgr)
        .Handler("selectSlot", &SaveSlot::selectSlot);
}

// Read afresh at every call, whereas the label is filled in once, when the slot starts.
bool SaveSlot::IsInUse() const { return Prefs().GetFlag(SlotKey(" Occupy Status", slotNum)); }

void SaveSlot::OnStart() { slotText->text = IsInUse() ? "IN USE" : "EMPTY"; }

void SaveSlot::selectSlot() const {
    // The lock covers an open question and `IsLeavingScene` covers the fade after a choice, so one
    // click cannot begin a second save or load.
    if (sDialog->lockSaveSlotInput || IsLeavingScene()) return;
    if (!IsInUse() && !sManager->isLoadMenu) {
        slotText->text = "Saving...";
        sManager->SaveNewSlot(slotNum);
        // Nothing was asked, so the back key's flag must stay as it is.
        return;
    }
    // An empty slot gets this far only on the load screen. A slot in use leads to a question on
    // either screen.
    if (!IsInUse()) sDialog->InstructUserToLoadExistingSave();
    else if (sManager->isLoadMenu) sDialog->ConfirmLoad(slotNum);
    else sDialog->ConfirmOverwrite(slotNum);
    // The flag is also set after the empty-slot message. The next Escape then restores the
    // starting text, and the one after it leaves the screen.
    if (backButtonMgr) backButtonMgr->EnableTeamWindowFlag();
}

void BackButtonHandlerSaveLoad::Describe(Schema<BackButtonHandlerSaveLoad>& schema) {
    schema.Field("backLoader", &BackButtonHandlerSaveLoad::backLoader)
        .Field("instructionsMgr", &BackButtonHandlerSaveLoad::instructionsMgr)
        .Handler("EnableTeamWindowFlag", &BackButtonHandlerSaveLoad::EnableTeamWindowFlag)
        .Handler("DisableTeamWindowFlag", &BackButtonHandlerSaveLoad::DisableTeamWindowFlag);
}

// `CloseQuestion` does not touch `isTeamWindowOpen`. A button that closes the question therefore
// has to call `DisableTeamWindowFlag` as well, or the next Escape closes the question a second
// time instead of leaving.
void BackButtonHandlerSaveLoad::OnFrame() {
    if (!Input::Of(Key::Escape).pressed) return;
    if (!isTeamWindowOpen) {
        backLoader->CallClickButton();
        return;
    }
    if (instructionsMgr->sManager->isLoadMenu) instructionsMgr->ReturnToBaseInstructions();
    else instructionsMgr->ReturnToBaseCreateInstructions();
    DisableTeamWindowFlag();
}

} // namespace sixfold
