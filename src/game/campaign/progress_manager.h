#pragma once

#include "engine/core/component.h"

namespace sixfold {

/// Places a level in its campaign and records in the active slot that it was won. Every battle and shop has one, on
/// an object named "ProgressManager".
class ProgressManager final : public Component {
public:
    static void Describe(Schema<ProgressManager>& schema);
    /// Null in a scene without one.
    static Ref<ProgressManager> Find();

    void Check(Problems& problems) const override;

    /// Only a level's first completion is recorded.
    void UpdateLevelCompleted() const;
    /// After a quest's final level, steers the first campaign to its next story scene and quest.
    void OverrideNextLevel() const;
    /// Stores where the first campaign goes on, and saves.
    void UpdateLevelProgress() const;

    // None of these three records a completion.
    bool isTutorial = false;
    bool isRandomEncounter = false;
    bool isShopLevel = false;
    /// Which extra mission this is.
    int bonusNum = 0;

    bool isFinalQuestLevel = false;
    std::string questID;

    bool isQV = false;
    int questNumQV = 0;
    bool releasesUlfOnComplete = false;
    bool sideWithElves = false;
    bool sideWithCrusaders = false;
    bool sideWithGoblins = false;
    bool sideWithDwarves = false;
};

/// On a quest's final level, hides its own object and shows another in its place.
class HideOnLastLevel final : public Component {
public:
    static void Describe(Schema<HideOnLastLevel>& schema);

    Ref<Object> objToActivate;

private:
    void OnStart() override;
};

/// The slot key that marks a scene as won.
std::string CompletionKey(std::string_view scene);

} // namespace sixfold
