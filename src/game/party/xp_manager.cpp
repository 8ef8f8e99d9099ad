/*
 * Carries the party's experience from battle start to the result screen. LoadStatBoosts numbers
 * the units, binds heroes to party positions and loads their saved totals, so it has to come
 * before any award. During the fight the award methods only add to a position's actionXP. After a
 * victory RewardXP starts a routine that adds this to the totals, stores them, fills the bars on
 * the cards and picks which button to offer. A completed level stays in `progress` alone until
 * LevelUp stores it and applies the gains.
 */
#include "game/party/xp_manager.h"

#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/data/content_check.h"
#include "engine/data/schema.h"
#include "engine/prefs/prefs.h"
#include "engine/widgets/tween.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/objective_manager.h"
#include "game/battle/unit_control.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/inventory/inventory_manager.h"
#include "game/party/hero_classes.h"
#include "game/party/hero_growth.h"
#include "game/party/hero_xp_card.h"
#include "game/party/heroes.h"
#include "game/party/ui_widgets_setup.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

const RegisterComponents<XPManager> registered;

constexpr int kXPForMiss = 25;
constexpr int kHitsPerPointReward = 10;
constexpr int kXPPerCurveStep = 1000;

/// Gives the result screen time to appear.
constexpr float kDelayBeforeAward = 3.5F;
constexpr float kDelayBeforeFilling = 0.5F;
// An empty bar needs about 100 steps to fill, so with the pause between steps that takes at least
// a second.
constexpr float kBarStep = 0.01F;
constexpr float kBarStepTime = 0.01F;

bool IsTutorial() {
    const Ref<ObjectiveManager> objectives = UIWidgets::instance->objectMgr;
    return objectives && objectives->isTutorial;
}

/// Heroes have their numbers from the start; a unit that the level put on the player's side takes the first free one.
void NumberParty() {
    // Counts party members only, in registry order, so partyMemberIndex can differ from unitNum:
    // heroes numbered 2 and 0, met in that order, get the indexes 0 and 1.
    int members = 0;
    for (const Ref<UnitQN> unit : UnitControl::GetAllUnitsOfFaction(0)) {
        unit->isPartyMember = !unit->spawnedInGame && !unit->factionSwitched;
        unit->partyMemberIndex = unit->isPartyMember ? members++ : kNoHeroNumber;
        if (!unit->isPartyMember || unit->unitNum != kNoHeroNumber) continue;
        // The number found may lie beyond the party positions. Such a unit gets no place in
        // playerUnits, and Award credits its experience to the first hero.
        int number = 0;
        while (FindHero(number)) ++number;
        unit->unitNum = number;
    }
}

} // namespace

void XPManager::Describe(Schema<XPManager>& schema) {
    schema.Field("isVendorScene", &XPManager::isVendorScene)
        .Field("iManager", &XPManager::iManager)
        .Field("cards", &XPManager::cards)
        .Field("unitPortraitsObj", &XPManager::unitPortraitsObj)
        .Field("levelUpButton", &XPManager::levelUpButton)
        .Field("nextButton", &XPManager::nextButton)
        .Field("buttonTray", &XPManager::buttonTray)
        .Field("boostScreenAlpha", &XPManager::boostScreenAlpha)
        .Handler("LevelUp", &XPManager::LevelUp);
}

void XPManager::Check(Problems& problems) const {
    problems.Require(isVendorScene || !UIWidgetsSetup::IsSelectionSceneName(problems.scene),
                     "a battle's name must not have 'Team', 'elect' or 'Ritual' in it, or its perk menu would take it "
                     "for a team selection screen");
}

int XPManager::XpForNextLevel(int level) {
    if (level < 1) return 0;
    const auto real = static_cast<float>(level);
    // The curve is cubic and gives totals, not the cost of one level: level 1 ends at 2000, level
    // 2 at 7000 (6.4 rounds to 6, plus 1) and level 3 at 23000.
    return (RoundToInt(real * real * real * 4 / 5) + 1) * kXPPerCurveStep;
}

float XPManager::Progress::Fraction() const {
    if (currentLvl < 1) return 0;
    // A level starts where the one before it ends, and level 1 starts at 0. At level 2 with 4500
    // points this gives (4500 - 2000) / (7000 - 2000) = 0.5.
    const int start = XpForNextLevel(currentLvl - 1);
    return static_cast<float>(currentXP - start) / static_cast<float>(XpForNextLevel(currentLvl) - start);
}

void XPManager::OnStart() {
    for (const Ref<HeroXPCard> card : cards) card->SetBar(0);
}

void XPManager::Award(Ref<UnitQN> unit, int amount) {
    progress[IsPartyPosition(unit->unitNum) ? unit->unitNum : 0].actionXP += amount;
}

void XPManager::AwardXPForMiss(Ref<UnitQN> unit) { Award(unit, kXPForMiss); }

void XPManager::AwardXPForHit(Ref<UnitQN> unit, Ref<UnitQN> unitHit) {
    // Whole division, so a target worth 95 gives 9 and one worth less than 10 gives nothing. A
    // killing blow earns this as well as the kill's half: 10 + 50 for a target worth 100.
    Award(unit, unitHit->pointReward / kHitsPerPointReward);
}

void XPManager::XPGainForKill(Ref<UnitQN> unit, Ref<UnitQN> killedUnit) { Award(unit, killedUnit->pointReward / 2); }

void XPManager::AwardXPForAbilityFail(Ref<UnitQN> unit, const UnitAbility& ability) { Award(unit, ability.cost / 2); }

void XPManager::AwardXPForAbilitySuccess(Ref<UnitQN> unit, const UnitAbility& ability) { Award(unit, ability.cost); }

void XPManager::LoadStatBoosts() {
    // Must come first: the binding below goes by unitNum, which some units only receive here.
    NumberParty();
    p1Units = UnitControl::GetAllNonFactionSwitchedNonSpawnedPlayerUnitsOfFaction(0);
    for (const Ref<UnitQN> unit : p1Units) {
        if (IsPartyPosition(unit->unitNum)) playerUnits[unit->unitNum] = unit;
    }

    for (int hero = 0; hero < kPartySize; ++hero) {
        progress[hero].currentXP = SavedHeroXP(hero);
        progress[hero].currentLvl = SavedHeroLevel(hero);
        // A shop has no cards but still needs the progress loaded, hence the index check.
        if (HasIndex(cards, hero)) cards[hero]->ShowHero(hero);
    }

    if (!GameControlQN::HasSavedBattle()) {
        for (const Ref<UnitQN> unit : UnitControl::GetAllUnitsOfFaction(0)) ReadyHeroForNewBattle(*unit);
    }
    // Comes after the heroes are readied, so that it fills AP to the fullAP they have by then. It
    // also runs when a saved battle is resumed.
    for (const Ref<UnitQN> unit : UnitControl::GetAllUnit()) unit->AP = unit->fullAP;
}

void XPManager::LoadSavedStatsOnUnit(Ref<UnitQN> unit) { ApplySavedGrowth(*unit); }

Ref<UnitQN> XPManager::PartyHero(int hero) const {
    const Ref<UnitQN> unit = playerUnits[hero];
    // isPartyMember is checked again on each call, so a bound unit that no longer counts as a
    // member is treated like an absent one.
    return unit && unit->isPartyMember ? unit : nullptr;
}

void XPManager::StoreProgress(int hero) const {
    Prefs().SetInt(HeroStatKey(hero, " CurrentXP"), progress[hero].currentXP);
    Prefs().SetInt(HeroStatKey(hero, " LevelNum"), progress[hero].currentLvl);
}

void XPManager::RewardXP() {
    if (isVendorScene) return;
    if (IsTutorial()) {
        unitPortraitsObj->SetActive(false);
        OfferButtons(false);
        return;
    }
    // Shows the state before the award, so that the filling starts from there. `at` also stops at
    // once if there are fewer cards than positions, which the later steps index without a check.
    for (int hero = 0; hero < kPartySize; ++hero) cards.at(hero)->SetBar(progress[hero].Fraction());
    nextButton->SetActive(false);
    StartRoutine(IncrementXPBars());
}

Routine XPManager::IncrementXPBars() {
    co_await Seconds(kDelayBeforeAward);
    AddBattleXP();
    co_await Seconds(kDelayBeforeFilling);
    while (RaiseLaggingBars()) co_await Seconds(kBarStepTime);

    // Reads the cards and not the totals, so the bars must have finished filling first.
    const bool anyLevelled = CompleteLevels();
    Log::Debug(anyLevelled ? "Level up condition met" : "Level up condition not met");
    OfferButtons(anyLevelled);
}

void XPManager::AddBattleXP() {
    for (int hero = 0; hero < kPartySize; ++hero) {
        Progress& earned = progress[hero];
        // A hero that is absent or has fallen earns nothing, but its loaded totals are still
        // written back below.
        if (PartyHero(hero) && PartyHero(hero)->HP >= 1) {
            // The victory bonus grows with the level: at level 3, with 120 points from actions and
            // a reward of 200, the hero gains 120 + 3 * 200 = 720.
            earned.currentXP += earned.actionXP + GameControlQN::instance->winPointReward * earned.currentLvl;
        }
        StoreProgress(hero);
    }
}

bool XPManager::RaiseLaggingBars() {
    bool anyLagged = false;
    for (int hero = 0; hero < kPartySize; ++hero) {
        const float shown = cards[hero]->Bar();
        // The target is capped at a full bar, so a fraction of 1.4 stops at 1 and the routine's
        // loop can end. The last step may pass the target by less than one kBarStep.
        if (shown >= Clamp01(progress[hero].Fraction())) continue;
        cards[hero]->SetBar(shown + kBarStep);
        anyLagged = true;
    }
    return anyLagged;
}

/// At most one level a battle: what was earned beyond it is lost. Nothing is stored until `LevelUp`.
bool XPManager::CompleteLevels() {
    bool anyLevelled = false;
    for (int hero = 0; hero < kPartySize; ++hero) {
        if (!cards[hero]->ShowsLevelComplete()) continue;
        Progress& earned = progress[hero];
        earned.levelled = anyLevelled = true;
        // The postfix increment passes the old level: a hero at level 2 with 9000 points drops to
        // 7000 and becomes level 3, which puts its fraction at 0.
        earned.currentXP = XpForNextLevel(earned.currentLvl++);
    }
    return anyLevelled;
}

void XPManager::OfferButtons(bool canLevelUp) {
    levelUpButton->SetActive(canLevelUp);
    nextButton->SetActive(!canLevelUp);
    buttonTray->SetActive(true);
}

void XPManager::LevelUp() {
    boostScreenAlpha->PlayForward();
    for (int hero = 0; hero < kPartySize; ++hero) {
        const Ref<UnitQN> unit = PartyHero(hero);
        Progress& earned = progress[hero];
        if (!unit) continue;
        StoreProgress(hero);
        cards.at(hero)->ShowLevel(earned.currentLvl);
        // Clearing the flag while reading it keeps a second call from granting the same gains
        // again.
        if (std::exchange(earned.levelled, false)) cards[hero]->ShowGains(LevelUpUnit(*unit, earned.currentLvl));
    }
    iManager->UpdateUnitStats();
    OfferButtons(false);
}

} // namespace sixfold
