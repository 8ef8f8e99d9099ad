#pragma once

#include "engine/core/component.h"

namespace sixfold {

/// The small scenes that stand between two others.
enum class LoadingScene { Ordinary, Bonus, StartMusic, QVStartMusic };
/// Their names, in that order. The second loads "BonusLevelToLoad", and the others "LevelToLoad".
inline constexpr const char* kLoadingScenes[] = {"Loading Scene", "Loading Scene Bonus", "Loading Scene Start Music",
                                                 "QV-Loading Scene Start Music"};

/// Where the game begins.
inline constexpr const char* kFirstScene = "Start Screen";
inline constexpr const char* kMainMenuScene = "Main Menu";
/// Where the first campaign begins.
inline constexpr const char* kFirstQuestScene = "StoryQ1";
inline constexpr float kFadeOutTime = 2;

struct SceneChange {
    std::string target;
    /// When set it is shown, and the loading scene follows `fadeTime` seconds later.
    Ref<Object> fadeScreen;
    LoadingScene via = LoadingScene::Ordinary;
    float fadeTime = kFadeOutTime;
    /// Waits even without a fade screen.
    bool alwaysWaits = false;
};

/// How every screen leaves: stores the target, fades, and enters the loading scene, which loads the target.
/// The first call in a scene wins. The wait depends neither on the caller staying active nor on the time scale.
void ChangeScene(const SceneChange& change);

/// True from the first `ChangeScene` until the scene is left. A handler that pays, draws or writes something before it
/// leaves asks this first, so that a second click during the fade does nothing.
bool IsLeavingScene();

/// For a `Component::Check`: the scene being checked leads to `target`, which must exist.
void CheckSceneLink(Problems& problems, std::string_view target);

} // namespace sixfold
