#pragma once

#include "engine/core/component.h"

namespace sixfold {

class Animator;
class KitWindow;
class Label;
class UIConfirmDialog;
class UICredits;
class UIFXShutters;

/// The main menu's back key: it closes the open window, and otherwise asks whether to quit.
class BackButtonHanlderMainMenu final : public Component {
public:
    static void Describe(Schema<BackButtonHanlderMainMenu>& schema);

    void EnableOptionsUIFlag() { optionsUIOpen = true; }
    void DisableOptionsUIFlag() { optionsUIOpen = false; }
    void EnableCreditsUIFlag() { creditsUIOpen = true; }
    void DisableCreditsUIFlag() { creditsUIOpen = false; }
    /// Opens or closes the quit confirmation.
    void OnEscapeKey();

    Ref<UIConfirmDialog> quitConfirmUI;
    Ref<UIFXShutters> shuttersUI;
    Ref<KitWindow> optionsMenuUI;
    Ref<UICredits> creditsUI;
    /// Windows without a flag, which are asked whether they are open.
    std::vector<Ref<KitWindow>> otherWindows;
    bool optionsUIOpen = false;
    bool creditsUIOpen = false;

private:
    void OnFrame() override;
};

class CloseApplicationOnClick final : public Component {
public:
    static void Describe(Schema<CloseApplicationOnClick>& schema);

    /// Asks first, if it has both a dialog and shutters.
    void OnClick();
    static void CloseApplication();

    Ref<UIConfirmDialog> confirmQuitUI;
    Ref<UIFXShutters> shuttersUI;
};

/// Picks the little scene that a hero and an enemy play out; the very first start always gets the first.
class AnimationDirector final : public Component {
public:
    static void Describe(Schema<AnimationDirector>& schema);

    Ref<Animator> heroAnim;
    Ref<Animator> enemyAnim;

private:
    void OnStart() override;
};

class VersionNum final : public Component {
public:
    static void Describe(Schema<VersionNum>& schema);

    Ref<Label> verLbl;

private:
    void OnStart() override;
};

class SettingsButton final : public Component {
public:
    static void Describe(Schema<SettingsButton>& schema);

    void OnPlayerClick();

    Ref<Object> pauseMenu;
};

} // namespace sixfold
