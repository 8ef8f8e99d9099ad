#pragma once

#include "engine/core/component.h"

namespace sixfold {

class BackButtonHandlerSaveLoad;
class Label;
class LoadSpecifiedLevel;
class SaveManager;
class Sprite;
class Tween;
class UIConfirmDialog;
class UILeaderboards;
class UIStatistics;

/// Asks before a slot is loaded or overwritten, and shows the party that is in it.
class SaveDialog final : public Component {
public:
    struct HeroSummary {
        static void Describe(Schema<HeroSummary>& schema);
        Ref<Sprite> portrait;
        Ref<Label> levelText;
        Ref<Label> heroName;
    };

    static void Describe(Schema<SaveDialog>& schema);

    void ConfirmOverwrite(int slotNum);
    void ConfirmLoad(int slotNum);
    void InstructUserToLoadExistingSave() const;

    /// Loads on the load screen and overwrites on the new-game screen.
    void OverwriteActiveSlot() const;
    void ReallyOverwriteSlot() const;
    void ReturnToBaseInstructions() { CloseQuestion(saveWindowUI); }
    void ReturnToBaseCreateInstructions() { CloseQuestion(saveWindowOverwriteUI); }

    /// The dialog has a screen to itself, with buttons and a sliding box of its own.
    bool StandAloneSaveScene = false;
    Ref<SaveManager> sManager;
    Ref<SaveManager> oManager;
    Ref<Label> dialogText;
    Ref<UIConfirmDialog> instructionUI, overwriteInstructionsUI;
    Ref<UILeaderboards> saveWindowUI, saveWindowOverwriteUI;
    Ref<UIStatistics> saveSlotDetailsUI;
    Ref<Object> confirmButton, rejectButton, warningLabel;
    Ref<Tween> confirmBoxAlpha, confirmBoxTween;
    Ref<Label> goldTeamAmtLbl;
    std::vector<HeroSummary> heroes;

    int activeSlotNum = 0;
    /// A question is open.
    bool lockSaveSlotInput = false;

private:
    void OnStart() override;
    void OpenQuestion(int slotNum, const std::string& text, Ref<UIConfirmDialog> window);
    void CloseQuestion(Ref<UILeaderboards> list);
    void PlayBox(bool forward) const;
    void ShowSummary(int slotNum) const;

    std::string startText_;
};

/// The button of one save slot.
class SaveSlot final : public Component {
public:
    static void Describe(Schema<SaveSlot>& schema);

    void selectSlot() const;

    int slotNum = 0;
    Ref<Label> slotText;
    Ref<SaveManager> sManager;
    Ref<SaveDialog> sDialog;
    Ref<BackButtonHandlerSaveLoad> backButtonMgr;

private:
    void OnStart() override;
    bool IsInUse() const;
};

/// The back key closes an open question, and otherwise leaves the screen.
class BackButtonHandlerSaveLoad final : public Component {
public:
    static void Describe(Schema<BackButtonHandlerSaveLoad>& schema);

    void EnableTeamWindowFlag() { isTeamWindowOpen = true; }
    void DisableTeamWindowFlag() { isTeamWindowOpen = false; }

    Ref<LoadSpecifiedLevel> backLoader;
    Ref<SaveDialog> instructionsMgr;
    bool isTeamWindowOpen = false;

private:
    void OnFrame() override;
};

} // namespace sixfold
