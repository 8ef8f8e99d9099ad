/*
 * Fills the camp's campaign, quest and mission panels from saved progress and hands the chosen
 * mission to a level loader. The panels read the progress in OnStart and do not follow later
 * changes, whereas a chapter tab reads its status at the click. An extra mission button sets the
 * loader's level and starts it at once. Selecting a combat mission only sets the level and shows
 * the description.
 */
#include "game/campaign/camp_panels.h"

#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/data/schema.h"
#include "engine/prefs/prefs.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/sprite.h"
#include "game/campaign/load_specified_level.h"
#include "game/campaign/progress_manager.h"
#include "game/campaign/scene_flow.h"
#include "game/campaign/slot_keys.h"
#include "game/frontend/option_keys.h"
#include "game/frontend/window_kit.h"

#include <fmt/format.h>

namespace sixfold {
namespace {

const SpriteNameInCode kCompletionBadge("UI_Icon_Cheevos");

// `firstLevel` counts from 1 and is the number of available levels at which the chapter opens.
// `sliderValue` is where the campaign slider stands while this is the latest open chapter. The
// table must stay in ascending order, because LockChapters lets the last match win.
struct Chapter {
    int firstLevel;
    float sliderValue;
};
constexpr Chapter kChapters[] = {{1, 0}, {9, 0.2589964F}, {14, 0.5066029F}, {19, 0.7542093F}, {24, 1}};

// `quest` is compared with the saved active quest. The entry's position also selects the text in
// `weekTexts`, so content must list its texts in the same order.
struct Week {
    std::string_view quest;
    const char* title;
};
/// Any other quest counts as the last week.
constexpr Week kWeeks[] = {
    {"C1Q1", "Week 1 - A Journey Begins..."}, {"C1Q2", "Week 2 - Signs of Trouble"},
    {"C1Q3", "Week 3 - Into the Catacombs"},  {"C1Q4", "Week 4 - An Enemy United"},
    {"C1Q5", "Week 5 - Assassination"},       {"C2Q1", "Week 6 - Consolidation"},
};

// Both limits are compared with `>`, so the second quick battle opens at 11 available levels and
// all extra missions at 21.
constexpr int kLevelsBeforeSecondQuickBattle = 10;
constexpr int kLevelsBeforeAllExtraMissions = 20;
constexpr Vec3 kBadgePosition{48.4F, -36.7F, 0};

// A stored count below 1 is raised to 1, so the first level stays open and LockChapters finds at
// least one open chapter.
int CampaignLevelsAvailable() { return std::max(Prefs().GetInt(SlotKey(" CampaignLevelsAvailable")), 1); }

const RegisterComponents<CampaignManager, QuestManager, ExtraMissionButton, CombatMissionLoader, ChapterTab> registered;

} // namespace

void CampaignManager::Describe(Schema<CampaignManager>& schema) {
    schema.Field("diffSliders", &CampaignManager::diffSliders)
        .Field("diffLabels", &CampaignManager::diffLabels)
        .Field("campaignSlider", &CampaignManager::campaignSlider)
        .Field("campaignLabels", &CampaignManager::campaignLabels)
        .Field("campaignButtons", &CampaignManager::campaignButtons)
        .Field("questTitles", &CampaignManager::questTitles)
        .Field("questText", &CampaignManager::questText);
}

void CampaignManager::OnStart() {
    LockLevels(CampaignLevelsAvailable());
    LockChapters(CampaignLevelsAvailable());
    options::kDifficulty.EnsureStored();
    for (const Ref<Slider> slider : diffSliders) slider->SetValue(options::kDifficulty.Value());
    for (const Ref<Label> label : diffLabels) label->text = options::kDifficulty.Caption();
}

// The count doubles as the zero-based index of the first locked level: with 3 available, indices 0
// to 2 are left alone and locking starts at index 3, the fourth level. Nothing is unlocked here,
// so content must supply the open look. Labels and buttons have separate loops because their lists
// may differ in length.
void CampaignManager::LockLevels(int available) const {
    for (int level = available; level < Count(campaignLabels); ++level) campaignLabels[level]->text = "x";
    for (int level = available; level < Count(campaignButtons); ++level) campaignButtons[level]->SetInteractable(false);
}

// The loop goes on past open chapters, so each one overwrites the slider and the latest stays.
// With 15 levels available, the chapters starting at 1, 9 and 14 are open and the slider ends at
// 0.5066029; the titles at indices 3 and 4 become "Mission Locked".
void CampaignManager::LockChapters(int available) const {
    for (int chapter = 0; chapter < Count(kChapters); ++chapter) {
        if (available >= kChapters[chapter].firstLevel) {
            if (campaignSlider) campaignSlider->SetValue(kChapters[chapter].sliderValue);
            continue;
        }
        // Content may list fewer titles or texts than there are chapters; the missing ones are
        // skipped.
        if (HasIndex(questTitles, chapter)) questTitles[chapter]->text = "Mission Locked";
        if (HasIndex(questText, chapter)) questText[chapter]->text.clear();
    }
}

void QuestManager::Describe(Schema<QuestManager>& schema) {
    schema.Field("questTitle", &QuestManager::questTitle)
        .Field("questText", &QuestManager::questText)
        .Field("weekTexts", &QuestManager::weekTexts)
        .Field("isQV", &QuestManager::isQV)
        .Field("quickBattleQV1", &QuestManager::quickBattleQV1)
        .Field("quickBattleQV2", &QuestManager::quickBattleQV2)
        .Field("quickBattleQV2Text", &QuestManager::quickBattleQV2Text);
}

void QuestManager::OnStart() {
    // Each branch touches only its own fields, so content need fill only the set that matches
    // `isQV`.
    if (isQV) OfferQuickBattles();
    else ShowQuest();
}

void QuestManager::ShowQuest() const {
    const std::string quest = Prefs().GetString(SlotKey(" ActiveQuestNum"));
    // The search stops at the last entry without comparing it, which is how an unknown quest ends
    // up there. "C1Q3" passes indices 0 and 1 and stops at 2, while an unlisted name runs on to 5.
    int week = 0;
    while (week + 1 < Count(kWeeks) && kWeeks[week].quest != quest) ++week;
    questTitle->text = kWeeks[week].title;
    // When content has no text for the week, the title still changes and the old text stays.
    if (HasIndex(weekTexts, week)) questText->text = weekTexts[week];
}

void QuestManager::OfferQuickBattles() const {
    const bool isSecondOpen = CampaignLevelsAvailable() > kLevelsBeforeSecondQuickBattle;
    quickBattleQV1->SetInteractable(true);
    quickBattleQV2->SetInteractable(isSecondOpen);
    if (!isSecondOpen) quickBattleQV2Text->text = "Levels Locked";
}

void ExtraMissionButton::Describe(Schema<ExtraMissionButton>& schema) {
    using Self = ExtraMissionButton;
    schema.Field("isExtraLevel", &Self::isExtraLevel)
        .Field("levelNum", &Self::levelNum)
        .Field("alwaysUnlock", &Self::alwaysUnlock)
        .Field("levelName", &Self::levelName)
        .Field("isRandomEncounter", &Self::isRandomEncounter)
        .Field("levelNeededForUnlock", &Self::levelNeededForUnlock)
        .Field("levelNumLbl", &Self::levelNumLbl)
        .Field("lockSprite", &Self::lockSprite)
        .Field("extraMissionLoader", &Self::extraMissionLoader)
        .Field("extraMissionWindow", &Self::extraMissionWindow)
        .Field("shutters", &Self::shutters)
        .Handler("OnClick", &Self::OnClick);
}

void ExtraMissionButton::Check(Problems& problems) const { CheckSceneLink(problems, Scene()); }

// Check and OnClick both use this name, so the scene that is checked is the one that gets loaded.
// Extra level 3 gives "QV-Bonus3".
std::string ExtraMissionButton::Scene() const { return isExtraLevel ? fmt::format("QV-Bonus{}", levelNum) : levelName; }

// A random encounter opens once the level it names is completed, and any other ordinary mission
// once it has been completed itself. Extra levels go by the count: with 12 available, number 12 is
// open and 13 is locked unless `alwaysUnlock` is set.
bool ExtraMissionButton::IsUnlocked() const {
    if (!isExtraLevel) return Prefs().GetFlag(CompletionKey(isRandomEncounter ? levelNeededForUnlock : levelName));
    const int available = CampaignLevelsAvailable();
    return alwaysUnlock || levelNum <= available || available > kLevelsBeforeAllExtraMissions;
}

void ExtraMissionButton::OnStart() {
    isLocked = !IsUnlocked();
    lockSprite->SetEnabled(isLocked);
    levelNumLbl->SetEnabled(!isLocked);
    levelNumLbl->text = std::to_string(levelNum);
    if (isLocked || !isExtraLevel || !Prefs().GetFlag(CompletionKey(fmt::format("Extra Mission {}", levelNum)))) return;
    // The lock sprite doubles as the completion badge, so it is switched on again after being
    // disabled above for an unlocked mission. Only unlocked extra levels get this far.
    lockSprite->SetEnabled(true);
    lockSprite->spriteName = kCompletionBadge;
    // The padlock is drawn larger than the badge, which must keep within the corner of the button.
    lockSprite->SnapToPictureSize();
    lockSprite->object().SetLocalPosition(kBadgePosition);
}

void ExtraMissionButton::OnClick() const {
    // A click made once the scene is already being left must not change the loader's level or
    // start a second load.
    if (isLocked || IsLeavingScene()) return;
    // The level has to be on the loader before its click is triggered below.
    extraMissionLoader->levelName = Scene();
    extraMissionWindow->CloseUI();
    shutters->CloseShutters();
    extraMissionLoader->CallClickButton();
}

void CombatMissionLoader::Describe(Schema<CombatMissionLoader>& schema) {
    using Self = CombatMissionLoader;
    schema.Field("combatMissionName", &Self::combatMissionName)
        .Field("combatMissionDesc", &Self::combatMissionDesc)
        .Field("levelToLoad", &Self::levelToLoad)
        .Field("difficulty", &Self::difficulty)
        .Field("levelLoader", &Self::levelLoader)
        .Field("completedLbl", &Self::completedLbl)
        .Field("missionNameSmallLbl", &Self::missionNameSmallLbl)
        .Field("difficultyLbl", &Self::difficultyLbl)
        .Field("missionNameBigLbl", &Self::missionNameBigLbl)
        .Field("missionTextLbl", &Self::missionTextLbl)
        .Handler("MissionSelect", &Self::MissionSelect);
}

void CombatMissionLoader::Check(Problems& problems) const { CheckSceneLink(problems, levelToLoad); }

void CombatMissionLoader::OnStart() {
    // The three labels are filled together or not at all, so a loader without this list entry can
    // leave them out.
    if (!completedLbl || !missionNameSmallLbl || !difficultyLbl) return;
    // The key is built from the mission's displayed name, so renaming a mission in content drops
    // its completed mark.
    completedLbl->text = Prefs().GetFlag(combatMissionName + " Completed") ? "Completed" : "Not Completed";
    missionNameSmallLbl->text = combatMissionName;
    difficultyLbl->text = difficulty;
}

// Only prepares the loader and the description; starting the level is left to the loader.
void CombatMissionLoader::MissionSelect() const {
    if (!levelLoader || !missionNameBigLbl || !missionTextLbl) return;
    levelLoader->levelName = levelToLoad;
    missionNameBigLbl->text = combatMissionName;
    missionTextLbl->text = combatMissionDesc;
}

void ChapterTab::Describe(Schema<ChapterTab>& schema) {
    schema.Field("chapterTabs", &ChapterTab::chapterTabs)
        .Field("chapterNum", &ChapterTab::chapterNum)
        .Handler("OnChapterTabClick", &ChapterTab::OnChapterTabClick);
}

// `chapterNum` counts from 1 while the tabs count from 0: chapter 2 reads the " C2 Status" key and
// raises the tab at index 1. Any status other than exactly "Unlocked" leaves the tabs as they
// were.
void ChapterTab::OnChapterTabClick() const {
    const std::string status = Prefs().GetString(SlotKey(fmt::format(" C{} Status", chapterNum)));
    Log::Debug(status);
    if (status != "Unlocked" || !HasIndex(chapterTabs, chapterNum - 1)) return;
    // Every tab is set, so the one chosen before drops back to depth 1 in the same pass.
    for (int tab = 0; tab < Count(chapterTabs); ++tab) chapterTabs[tab]->depth = tab == chapterNum - 1 ? 2 : 1;
}

} // namespace sixfold
