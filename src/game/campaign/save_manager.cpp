/*
 * Takes the player from a choice of save slot to the right scene. `SaveManager` makes the slot
 * active before it touches any key, then either writes a new game there or rebuilds the party from
 * the stored class names. A loaded slot without a usable hero goes to party creation, one with a
 * battle in progress to the continue scene, and others to `levelToLoad`. On the continue scene
 * `ChooseSaveToLoad` resumes that battle or drops it for the camp.
 */
#include "game/campaign/save_manager.h"

#include <algorithm>

#include "engine/core/lists.h"
#include "engine/core/scenes.h"
#include "engine/data/schema.h"
#include "engine/prefs/prefs.h"
#include "game/battle/global_stats_qn.h"
#include "game/campaign/scene_flow.h"
#include "game/campaign/slot_keys.h"
#include "game/party/hero_classes.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

const RegisterComponents<SaveManager, ChooseSaveToLoad> registered;

const char* BattleContinueScene(bool isQV) { return isQV ? "QV-ChooseSaveToLoad" : "ChooseSaveToLoad"; }

} // namespace

void SaveManager::Describe(Schema<SaveManager>& schema) {
    schema.Field("levelToLoad", &SaveManager::levelToLoad)
        .Field("partyCreationLevel", &SaveManager::partyCreationLevel)
        .Field("isLoadMenu", &SaveManager::isLoadMenu)
        .Field("isQV", &SaveManager::isQV)
        .Field("availableUnitList", &SaveManager::availableUnitList)
        .Field("fadeOutScreen", &SaveManager::fadeOutScreen);
}

void SaveManager::Check(Problems& problems) const {
    CheckSceneLink(problems, levelToLoad);
    // The two scenes below are targets of `LoadDataFromSave` alone.
    if (!isLoadMenu) return;
    CheckSceneLink(problems, partyCreationLevel);
    CheckSceneLink(problems, BattleContinueScene(isQV));
}

void SaveManager::SaveNewSlot(int slotNum) const {
    // Without this, a second click while the scene is being left would overwrite another slot with
    // a new game.
    if (IsLeavingScene()) return;
    SetActiveSlot(slotNum);
    WriteNewGameDefaults(isQV);
    ChangeScene({levelToLoad, fadeOutScreen});
}

void SaveManager::LoadDataFromSave(int slotNum) const {
    if (IsLeavingScene()) return;
    SetActiveSlot(slotNum);
    // A place without a hero stays empty, or the heroes behind it would take the names, levels and gear of others.
    UnitList party;
    for (int hero = 0; hero < kPartySize; ++hero) {
        const std::string heroClass = Prefs().GetString(HeroKey(hero, " Class"));
        // Null is pushed too, so that an index in `party` remains the hero's number in the slot's
        // keys.
        party.push_back(TemplateOf(heroClass));
        const bool isEmptyPlace = heroClass.empty() || heroClass == kNoHeroClass;
        // A stored class without a template is reported, then treated like an empty place; the
        // other heroes still load.
        if (!party.back() && !isEmptyPlace) NoticeDamagedValue(HeroKey(hero, " Class"), heroClass);
    }
    const bool hasParty = std::ranges::any_of(party, [](Ref<UnitQN> unit) { return bool(unit); });
    // A list of nothing but nulls is replaced by an empty one.
    GlobalStatsQN::SetPlayerUnitList(hasParty ? party : UnitList());

    std::string target = levelToLoad;
    // With no hero to fight it, the battle cannot be continued, so it is set aside before the
    // player builds a new party.
    if (!hasParty && IsBattleInProgress()) SetAsideUnreadableBattle();
    if (!hasParty) target = partyCreationLevel;
    else if (IsBattleInProgress()) target = BattleContinueScene(isQV);
    ChangeScene({target, fadeOutScreen});
}

Ref<UnitQN> SaveManager::TemplateOf(const std::string& heroClass) const {
    const int position = RosterPosition(heroClass).value_or(-1);
    // The name is compared as well, because the scene's list may be shorter than the roster or
    // ordered differently. An unknown class has position -1 and goes straight to the lookup below.
    if (HasIndex(availableUnitList, position) && availableUnitList[position]->unitName == heroClass) {
        return availableUnitList[position];
    }
    return HeroTemplateOf(heroClass);
}

void ChooseSaveToLoad::Describe(Schema<ChooseSaveToLoad>& schema) {
    schema.Field("campSiteLevel", &ChooseSaveToLoad::campSiteLevel)
        .Field("fadeOutScreen", &ChooseSaveToLoad::fadeOutScreen)
        .Handler("LoadAutoSave", &ChooseSaveToLoad::LoadAutoSave)
        .Handler("LoadToCamp", &ChooseSaveToLoad::LoadToCamp);
}

void ChooseSaveToLoad::Check(Problems& problems) const { CheckSceneLink(problems, campSiteLevel); }

void ChooseSaveToLoad::LoadAutoSave() const {
    // A new game puts the camp site's scene under this key.
    const std::string battle = Prefs().GetString(SlotKey(" Battle Level in Progress"));
    ChangeScene({.target = battle, .fadeScreen = fadeOutScreen, .alwaysWaits = true});
}

void ChooseSaveToLoad::LoadToCamp() const {
    // Must come before the clearing: a click here just after `LoadAutoSave` would otherwise wipe
    // the battle that is about to load.
    if (IsLeavingScene()) return;
    ClearBattleInProgress();
    ChangeScene({.target = campSiteLevel, .fadeScreen = fadeOutScreen, .alwaysWaits = true});
}

} // namespace sixfold
