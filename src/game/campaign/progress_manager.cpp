/*
 * Records a won level in the active slot and works out where the first campaign goes on.
 * `UpdateLevelCompleted` marks the scene, while `OverrideNextLevel` and `UpdateLevelProgress` look
 * up a final level's quest in `kQuestChain` and write the follow-up. The last two both write the
 * active quest, so after the last quest in the chain the later call decides its value. Only
 * `UpdateLevelProgress` saves.
 */
#include "game/campaign/progress_manager.h"

#include "engine/core/scenes.h"
#include "engine/data/content_check.h"
#include "engine/data/schema.h"
#include "engine/prefs/prefs.h"
#include "game/battle/game_control_qn.h"
#include "game/campaign/scene_flow.h"
#include "game/campaign/slot_keys.h"

namespace sixfold {
namespace {

/// What follows the final level of a quest.
struct QuestLink {
    std::string_view questID;
    std::string_view storyScene;
    std::string_view nextQuest;
    std::string_view firstLevel;
    // Goes with `firstLevel` and differs from `nextQuest` in the last row alone, where the ending
    // scene still counts as part of "C1Q5".
    std::string_view questOfFirstLevel;
};

// Winning the final level of "C1Q2", for example, leads to the scene "StoryQ3", the quest "C1Q3"
// and the level "C1Q3R1".
constexpr QuestLink kQuestChain[] = {
    {"C1Q1", "StoryQ2", "C1Q2", "C1Q2R1", "C1Q2"},     {"C1Q2", "StoryQ3", "C1Q3", "C1Q3R1", "C1Q3"},
    {"C1Q3", "StoryQ4", "C1Q4", "C1Q4R1", "C1Q4"},     {"C1Q4", "StoryQ5", "C1Q5", "C1Q5R1", "C1Q5"},
    {"C1Q5", "StoryQ6", "C2Q1", "TempEnding", "C1Q5"},
};

// Null for a quest outside the chain; otherwise a pointer into the constant table, valid for the
// whole run.
const QuestLink* LinkAfter(std::string_view questID) {
    const auto* link = std::ranges::find(kQuestChain, questID, &QuestLink::questID);
    return link == std::end(kQuestChain) ? nullptr : link;
}

// Pairs each flag of a level with the slot key it raises, so a new story flag needs a row here as
// well as its field and schema entry.
constexpr std::pair<bool ProgressManager::*, std::string_view> kStoryFlags[] = {
    {&ProgressManager::releasesUlfOnComplete, " UlfInParty"},
    {&ProgressManager::sideWithCrusaders, " sidedWithCrusaders"},
    {&ProgressManager::sideWithElves, " sidedWithElves"},
    {&ProgressManager::sideWithDwarves, " sidedWithDwarves"},
    {&ProgressManager::sideWithGoblins, " sidedWithGoblins"},
};

const RegisterComponents<ProgressManager, HideOnLastLevel> registered;

} // namespace

// The blank in front matters: a new game deletes the slot's keys by that beginning. "C1Q2R1" gives
// the suffix " C1Q2R1 Completed".
std::string CompletionKey(std::string_view scene) { return SlotKey(" " + std::string(scene) + " Completed"); }

void ProgressManager::Describe(Schema<ProgressManager>& schema) {
    schema.Field("isTutorial", &ProgressManager::isTutorial)
        .Field("isRandomEncounter", &ProgressManager::isRandomEncounter)
        .Field("isShopLevel", &ProgressManager::isShopLevel)
        .Field("bonusNum", &ProgressManager::bonusNum)
        .Field("isFinalQuestLevel", &ProgressManager::isFinalQuestLevel)
        .Field("questID", &ProgressManager::questID)
        .Field("isQV", &ProgressManager::isQV)
        .Field("questNumQV", &ProgressManager::questNumQV)
        .Field("releasesUlfOnComplete", &ProgressManager::releasesUlfOnComplete)
        .Field("sideWithElves", &ProgressManager::sideWithElves)
        .Field("sideWithCrusaders", &ProgressManager::sideWithCrusaders)
        .Field("sideWithGoblins", &ProgressManager::sideWithGoblins)
        .Field("sideWithDwarves", &ProgressManager::sideWithDwarves)
        .Handler("UpdateLevelCompleted", &ProgressManager::UpdateLevelCompleted)
        .Handler("UpdateLevelProgress", &ProgressManager::UpdateLevelProgress);
}

void ProgressManager::Check(Problems& problems) const {
    // `questID` is looked up only for final levels, so elsewhere it may be empty.
    if (!isFinalQuestLevel) return;
    if (const QuestLink* link = LinkAfter(questID)) CheckSceneLink(problems, link->storyScene);
    else problems.Add("there is no quest '" + questID + "'");
}

Ref<ProgressManager> ProgressManager::Find() {
    const Ref<Object> holder = FindObject("ProgressManager");
    return holder ? holder->Get<ProgressManager>() : nullptr;
}

void ProgressManager::UpdateLevelCompleted() const {
    if (isTutorial || isShopLevel || isRandomEncounter) return;
    const std::string key = CompletionKey(Scenes::ActiveName());
    // Any text under the key counts as won. A replay therefore leaves the last completed level and
    // the story flags as the first win set them, even if this time another side is taken.
    if (!Prefs().GetString(key).empty()) return;

    Prefs().SetFlag(key, true);
    Prefs().SetString(SlotKey(" LastLevelCompleted"), Scenes::ActiveName());
    for (const auto& [isSet, suffix] : kStoryFlags) {
        // Flags are only raised here; an unset one leaves the slot's value alone.
        if (this->*isSet) Prefs().SetFlag(SlotKey(suffix), true);
    }
}

void ProgressManager::OverrideNextLevel() const {
    if (!isFinalQuestLevel) {
        // Clears what an earlier final level wrote, or its story scene would still be named as the
        // next one.
        Prefs().SetString(SlotKey(" Override nextScene"), "");
    } else if (const QuestLink* link = LinkAfter(questID)) {
        Prefs().SetString(SlotKey(" Override nextScene"), link->storyScene);
        // This suffix has no leading blank, which is why the new game lists it among its
        // beginnings separately.
        Prefs().SetString(SlotKey("Next ActiveQuestNum"), link->nextQuest);
        Prefs().SetString(SlotKey(" ActiveQuestNum"), link->nextQuest);
    }
}

void ProgressManager::UpdateLevelProgress() const {
    if (isFinalQuestLevel) {
        // An unknown quest falls back to the last row and so to "TempEnding".
        const QuestLink& link = LinkAfter(questID) ? *LinkAfter(questID) : *std::rbegin(kQuestChain);
        Prefs().SetString(SlotKey(" LevelInProgress"), link.firstLevel);
        Prefs().SetString(SlotKey(" ActiveQuestNum"), link.questOfFirstLevel);
    } else {
        // Needs a live `GameControlQN` in the scene, but only on a level that is not final.
        Prefs().SetString(SlotKey(" LevelInProgress"), GameControlQN::instance->nextScene);
    }
    // Also commits what the other two methods have written before it.
    SavePrefs();
}

void HideOnLastLevel::Describe(Schema<HideOnLastLevel>& schema) {
    schema.Field("objToActivate", &HideOnLastLevel::objToActivate);
}

void HideOnLastLevel::OnStart() {
    const Ref<ProgressManager> progress = ProgressManager::Find();
    if (!progress || !progress->isFinalQuestLevel) return;
    // Hidden even if there is no object to show in its place.
    object().SetActive(false);
    if (objToActivate) objToActivate->SetActive(true);
}

} // namespace sixfold
