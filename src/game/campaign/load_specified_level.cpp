/*
 * Turns a click into a change of scene. `OnClick` stores the difficulty if asked, lets
 * `ChooseTarget` overwrite `levelName`, then takes the first road that applies: bonus battle, main
 * menu, new game, and last the plain level. Bonus battles are drawn by the slot's active quest,
 * and a draw that yields a training battle marks it in the slot as played. `autoLoad` goes round
 * all of this and loads `levelName` directly.
 */
#include "game/campaign/load_specified_level.h"

#include "engine/animation/animator.h"
#include "engine/core/lists.h"
#include "engine/core/random.h"
#include "engine/core/scenes.h"
#include "engine/data/schema.h"
#include "engine/prefs/prefs.h"
#include "engine/widgets/label.h"
#include "engine/widgets/slider.h"
#include "game/battle/game_control_qn.h"
#include "game/campaign/scene_flow.h"
#include "game/campaign/slot_keys.h"
#include "game/frontend/option_keys.h"
#include "game/frontend/window_kit.h"
#include "game/party/hero_classes.h"

#include <fmt/format.h>

namespace sixfold {
namespace {

constexpr float kTutorialFadeTime = 1;
constexpr float kNewGameFadeTime = 3;

constexpr const char* kTutorialScene = "QV-LearnerBattleB";
constexpr const char* kWarbandChoiceScene = "ChooseWarband";
constexpr const char* kFreePickScene = "TeamSelectorFinal";
// In the order of `kWarbandNames`, because `ChooseTarget` uses a name's position there as the
// index here.
constexpr std::array kWarbandScenes{"selectInitialPartyLowMem", "selectInitialPartyLowMem1",
                                    "selectInitialPartyLowMem2", "selectInitialPartyLowMem3"};

/// Battles named `prefix` + a number from `lowest` to `highest`, after the training battles `prefix` + a letter.
struct BonusDraw {
    std::string_view prefix;
    int lowest;
    // Inclusive, so `Draw` passes one more to `Random::Range`: 1 to 7 is asked for as 1 and 8.
    int highest;
    std::string_view trainingLetters;
};

// The first row also serves a slot without an active quest, so it must stay first. A quest without
// a row, such as "C1" or "C2Q1", gets `kLateDraw`.
constexpr std::pair<std::string_view, BonusDraw> kDrawByQuest[] = {
    {"C1Q1", {"Bonus", 1, 7, "ABCD"}}, {"C1Q2", {"Bonus", 1, 18}},  {"C1Q3", {"Bonus", 5, 27}},
    {"C1Q4", {"Bonus", 10, 36}},       {"C1Q5", {"Bonus", 15, 40}},
};
constexpr BonusDraw kLateDraw{"Bonus", 20, 51};
// The played marks do not contain the prefix, so "BonusA" and "QV-BonusA" share one: whichever is
// drawn first rules out the other for that slot.
constexpr BonusDraw kQuickBattle1{"QV-Bonus", 1, 15, "ABC"};
constexpr BonusDraw kQuickBattle2{"QV-Bonus", 16, 30};

const BonusDraw& DrawOfActiveQuest() {
    const std::string quest = Prefs().GetString(SlotKey(" ActiveQuestNum"));
    for (const auto& [questID, draw] : kDrawByQuest) {
        // An empty quest matches on the first pass and so takes the first row.
        if (quest == questID || quest.empty()) return draw;
    }
    return kLateDraw;
}

/// The number is drawn even when a training battle takes its place, so that the random stream does not depend on
/// which training battles a slot has played.
std::string Draw(const BonusDraw& draw) {
    const int number = Random::Range(draw.lowest, draw.highest + 1);
    for (const char letter : draw.trainingLetters) {
        const std::string playedKey = SlotKey(fmt::format("Training Level {} Played", letter));
        if (Prefs().GetFlag(playedKey)) continue;
        // Marked when drawn, not when won: a training battle that the player loses or leaves does
        // not come up again. In a fresh slot of the first quest four draws give "BonusA" to
        // "BonusD", and the fifth a number.
        Prefs().SetFlag(playedKey, true);
        return fmt::format("{}{}", draw.prefix, letter);
    }
    return fmt::format("{}{}", draw.prefix, number);
}

// Covers every name that `Draw` can build from this table entry, whatever the slot has played.
void CheckDraw(Problems& problems, const BonusDraw& draw) {
    for (const char letter : draw.trainingLetters) CheckSceneLink(problems, fmt::format("{}{}", draw.prefix, letter));
    for (int n = draw.lowest; n <= draw.highest; ++n) CheckSceneLink(problems, fmt::format("{}{}", draw.prefix, n));
}

const RegisterComponents<LoadSpecifiedLevel> registered;

} // namespace

void LoadSpecifiedLevel::Describe(Schema<LoadSpecifiedLevel>& schema) {
    using Self = LoadSpecifiedLevel;
    schema.Field("levelName", &Self::levelName)
        .Field("fadeOutScreen", &Self::fadeOutScreen)
        .Field("autoLoad", &Self::autoLoad)
        .Field("timeToWait", &Self::timeToWait)
        .Field("adjustStoryStats", &Self::adjustStoryStats)
        .Field("isLoadToTutorial", &Self::isLoadToTutorial)
        .Field("isLoadToCharSelect", &Self::isLoadToCharSelect)
        .Field("isLoadToMainMenu", &Self::isLoadToMainMenu)
        .Field("isQV", &Self::isQV)
        .Field("isLoadToWarbandReview", &Self::isLoadToWarbandReview)
        .Field("warbandName", &Self::warbandName)
        .Field("isBetaTestForBugFix", &Self::isBetaTestForBugFix)
        .Field("isLoadToBonus", &Self::isLoadToBonus)
        .Field("isQVQuickBattle1", &Self::isQVQuickBattle1)
        .Field("isQVQuickBattle2", &Self::isQVQuickBattle2)
        .Field("isNewGameLoad", &Self::isNewGameLoad)
        .Field("confirmTutorialPlay", &Self::confirmTutorialPlay)
        .Field("anim", &Self::anim)
        .Field("isLoadFromCampaign", &Self::isLoadFromCampaign)
        .Field("diffSlider", &Self::diffSlider)
        .Field("diffSliderLabel", &Self::diffSliderLabel)
        .Handler("OnClick", &Self::OnClick)
        .Handler("CallClickButton", &Self::CallClickButton);
}

void LoadSpecifiedLevel::Check(Problems& problems) const {
    if (!levelName.empty()) CheckSceneLink(problems, levelName);
    if (isLoadToTutorial) CheckSceneLink(problems, kTutorialScene);
    if (isLoadToCharSelect) CheckSceneLink(problems, kWarbandChoiceScene);
    if (isLoadToWarbandReview) {
        for (const char* scene : kWarbandScenes) CheckSceneLink(problems, scene);
        CheckSceneLink(problems, kFreePickScene);
    }
    if (isQVQuickBattle1 || isQVQuickBattle2) {
        // The second half wins if both flags are set, as in `DrawBonusBattle`, where the last draw
        // stands.
        CheckDraw(problems, isQVQuickBattle2 ? kQuickBattle2 : kQuickBattle1);
    } else if (isLoadToBonus) {
        // The quest is not known here, so this one range spans those of all quests: 1 is the
        // lowest start, 51 the highest end, and only the first quest has training letters.
        CheckDraw(problems, {"Bonus", 1, kLateDraw.highest, kDrawByQuest[0].second.trainingLetters});
    }
}

void LoadSpecifiedLevel::OnStart() {
    if (anim) anim->SetFloat("Blend", 0);
    if (autoLoad && !levelName.empty()) StartRoutine(WaitForSomeTimeAndLoadToLogo());
}

Routine LoadSpecifiedLevel::WaitForSomeTimeAndLoadToLogo() {
    // With a wait of 0 the routine does not suspend before it loads.
    if (timeToWait != 0) co_await Seconds(timeToWait);
    Scenes::LoadInBackground(levelName);
}

void LoadSpecifiedLevel::CallClickButton() {
    // The mark is set before `OnClick` runs and stays set even if that returns early. A direct
    // `OnClick` neither reads nor sets it.
    if (!std::exchange(buttonClicked, true)) OnClick();
}

void LoadSpecifiedLevel::DoManualAnimationCleanup() { GameControlQN::DoManualAnimationCleanup(); }

void LoadSpecifiedLevel::OnClick() {
    // A further click while the scene is being left would otherwise draw again and use up another
    // training battle.
    if (IsLeavingScene()) return;
    if (isLoadFromCampaign) StoreDifficulty();
    ChooseTarget();

    if (isLoadToBonus) {
        ChangeScene({DrawBonusBattle(), fadeOutScreen, LoadingScene::Bonus});
    } else if (isLoadToMainMenu) {
        ChangeScene({levelName, fadeOutScreen, isQV ? LoadingScene::QVStartMusic : LoadingScene::StartMusic});
    } else if (isNewGameLoad) {
        // This may only open the tutorial question and stay in the scene.
        StartNewGame();
    } else if (!levelName.empty() && !anim && !adjustStoryStats) {
        // The plain road is closed to a button with an `anim` or with `adjustStoryStats` still
        // set; such a click changes no scene.
        ChangeScene(
            {levelName, fadeOutScreen, LoadingScene::Ordinary, isLoadToTutorial ? kTutorialFadeTime : kFadeOutTime});
    }
}

void LoadSpecifiedLevel::StoreDifficulty() const {
    // The number and the text of its label are stored side by side, each only if its widget is
    // there.
    if (diffSlider) options::kDifficulty.Set(diffSlider->Value());
    if (diffSliderLabel) Prefs().SetString(options::kDifficulty.companionKey, diffSliderLabel->text);
}

void LoadSpecifiedLevel::ChooseTarget() {
    // Later flags overrule earlier ones, and the choice stays in `levelName` after the click.
    if (isLoadToTutorial) levelName = kTutorialScene;
    if (isLoadToCharSelect) levelName = kWarbandChoiceScene;
    if (!isLoadToWarbandReview) return;
    if (warbandName) {
        const int warband = IndexOf(kWarbandNames, warbandName->text);
        // Position 2 gives "selectInitialPartyLowMem2"; a position outside the four scenes, such
        // as 4, gives the free pick.
        levelName = HasIndex(kWarbandScenes, warband) ? kWarbandScenes.at(warband) : kFreePickScene;
    }
    if (isBetaTestForBugFix) levelName = "BUGTEST2";
}

void LoadSpecifiedLevel::StartNewGame() const {
    // Not a slot key, so the question is asked once for all slots together.
    constexpr std::string_view kAskedKey = "AskedPlayerForTutorial";
    if (confirmTutorialPlay && !Prefs().GetFlag(kAskedKey)) {
        confirmTutorialPlay->OpenUI();
        Prefs().SetFlag(kAskedKey, true);
        // The mark is already set, so the next click on this button goes on to the new game.
        return;
    }
    ChangeScene({.target = levelName, .fadeScreen = fadeOutScreen, .fadeTime = kNewGameFadeTime, .alwaysWaits = true});
}

// The quest's own draw comes first even for a quick battle, each later draw taking its place, so a quick battle in a
// slot of the first quest also uses up one of the training battles both campaigns share.
std::string LoadSpecifiedLevel::DrawBonusBattle() const {
    // In a fresh slot of the first quest this takes training battle A, so a first-half quick
    // battle then finds A played and becomes "QV-BonusB".
    std::string battle = Draw(DrawOfActiveQuest());
    if (isQVQuickBattle1) battle = Draw(kQuickBattle1);
    if (isQVQuickBattle2) battle = Draw(kQuickBattle2);
    return battle;
}

} // namespace sixfold
