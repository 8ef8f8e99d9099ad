#pragma once

#include "engine/core/component.h"
#include "engine/core/scenes.h"

// The loading scenes' own component, and the small buttons and forwarders that change scene in one fixed way.
namespace sixfold {

class Label;
class Slider;

/// Loads the scene that the last screen asked for, behind a progress bar.
class LevelLoaderAsynch final : public Component {
public:
    static void Describe(Schema<LevelLoaderAsynch>& schema);

    bool isBonusLoader = false;
    Ref<Slider> progressBar;
    /// Tells the player when the stored name is not a scene's.
    Ref<Label> messageLbl;

private:
    void OnStart() override;
    void OnFrame() override;
    Routine GiveUp();

    std::shared_ptr<SceneLoad> asynch_;
};

/// Leaves a splash screen at any key or touch, or after a time.
class LevelSkipper final : public Component {
public:
    static void Describe(Schema<LevelSkipper>& schema);
    void Check(Problems& problems) const override;

    /// The scene that is entered, a loading scene or one that the splash covers while it loads, and what a loading
    /// scene is to load.
    std::string levelToLoad;
    std::string levelDestination;
    float autoLoadTime = 0;
    Ref<Object> fadeOutScreen;

private:
    void OnFrame() override;
    Routine WaitForFadeOutAndChangeLevel();

    float counter_ = 0;
    bool levelSkipStarted_ = false;
};

/// Goes on to another scene as soon as it starts.
class LevelToLoad final : public Component {
public:
    static void Describe(Schema<LevelToLoad>& schema);
    void Check(Problems& problems) const override;

    std::string levelToLoad;

private:
    void OnStart() override { Scenes::LoadInBackground(levelToLoad); }
};

/// The first campaign's way on from camp: a pending story scene, or else the level in progress.
class LoadQuestButton final : public Component {
public:
    static void Describe(Schema<LoadQuestButton>& schema);

    void Check(Problems& problems) const override;

    void OnQuestClicked() const;

    Ref<Object> fadeOutScreen;
};

/// Returns to a quest level that was left unfinished.
class ResumeLastLevel final : public Component {
public:
    static void Describe(Schema<ResumeLastLevel>& schema);

    void OnPlayerClick() const;

    Ref<Label> instructionLabel;

private:
    void OnStart() override;

    std::string origInstructions_;
};

} // namespace sixfold
