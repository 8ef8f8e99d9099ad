/*
 * Runs a level's special objective from its set-up to its result. On start the level's items are
 * swapped for spare copies, the units involved get their marks and the labels are written. During
 * the battle the loss and win checks read units, exit tile and GameControlQN afresh on each call
 * and store no result. Empty text serves as a signal: from WinText it means that something is
 * lacking, from MissingForWin that nothing is.
 */
#include "game/battle/objective_manager.h"

#include "engine/core/log.h"
#include "engine/data/content_check.h"
#include "engine/data/schema.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/tween.h"
#include "game/battle/collectible_qn.h"
#include "game/battle/game_control_qn.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/grid/tile.h"
#include "game/units/unit_qn.h"

#include <fmt/format.h>

namespace sixfold {

namespace {

const RegisterComponents<ObjectiveManager> registered;

constexpr std::string_view kFailed = "FAILED - ";

// Returns a reference into the unit, so the unit must exist and must outlive the use of the name.
const std::string& DisplayName(Ref<UnitQN> unit) { return unit->heroName.empty() ? unit->unitName : unit->heroName; }

/// Empty without the unit.
std::string Demand(Ref<UnitQN> unit, std::string_view demand) {
    return unit ? fmt::format("{} must {}.", DisplayName(unit), demand) : "";
}

Ref<Label> LossLabel() { return UIWidgets::instance ? UIWidgets::instance->objLossLbl : nullptr; }

void ShowFailure(std::string_view text) {
    // Without the widgets or the label the message is dropped, and the loss still counts.
    if (const Ref<Label> label = LossLabel()) label->text = fmt::format("{}{}", kFailed, text);
}

bool IsPlayers(Ref<UnitQN> unit) { return unit && unit->IsOfPlayerFaction(); }

} // namespace

void ObjectiveManager::Describe(Schema<ObjectiveManager>& schema) {
    using Self = ObjectiveManager;
    schema.Field("isTutorial", &Self::isTutorial)
        .Field("hasSpecialObjective", &Self::hasSpecialObjective)
        .Field("winObj", &Self::winObj)
        .Field("enemyToKill", &Self::enemyToKill)
        .Field("targetToChangeFaction", &Self::targetToChangeFaction)
        .Field("escort", &Self::escort)
        .Field("exitTile", &Self::exitTile)
        .Field("roundsToSurvive", &Self::roundsToSurvive)
        .Field("itemToPickup", &Self::itemToPickup)
        .Field("itemToRetrieve", &Self::itemToRetrieve)
        .Field("lossObj", &Self::lossObj)
        .Field("keyUnit", &Self::keyUnit)
        .Field("stunKeyUnit", &Self::stunKeyUnit)
        .Field("timeLimit", &Self::timeLimit);
}

void ObjectiveManager::Check(Problems& problems) const {
    if (!hasSpecialObjective) return;
    problems.Require(MissingForWin().empty(), MissingForWin());
    // WinText doubles as a test here. It is empty when a reference it names is unset, and also
    // when the unit to win over can be neither mind controlled nor reprogrammed.
    problems.Require(!WinText().empty(), "the objective's unit or item is missing or does not suit it");
    problems.Require(lossObj == LossCondition::none || !LossText().empty(), "the unit that must survive is missing");
    problems.Require(lossObj != LossCondition::winWithinTimeLimit || timeLimit > 1, "the time limit leaves no time");
    problems.Require(winObj != WinObjective::retrieveItem || !itemToRetrieve || itemToRetrieve->isWinObjective,
                     "the item to retrieve needs isWinObjective");
}

void ObjectiveManager::OnStart() {
    KeepSpare(itemToPickup);
    KeepSpare(itemToRetrieve);
    if (hasSpecialObjective) AssignRoles();
    WriteLabels();
}

// Takes the field by reference, because the field itself is swapped for the copy. From then on it
// no longer refers to the item on the board.
void ObjectiveManager::KeepSpare(Ref<CollectibleQN>& item) {
    if (!item) return;
    const Ref<Object> shelf = Object::Create("Spare Item", object());
    // The shelf is switched off before the copy is made under it, so that the copy does not join
    // the level as a second live item.
    shelf->SetActive(false);
    item = Instantiate(item, shelf);
}

// Marks a unit only if the objective in use calls for it; a unit that is set for some other
// objective stays unmarked.
void ObjectiveManager::AssignRoles() {
    if (winObj == WinObjective::killSpecificEnemy && enemyToKill) enemyToKill->isEnemyToKill = true;
    if (winObj == WinObjective::changeUnitFaction && targetToChangeFaction) {
        targetToChangeFaction->isTargetToChangeFaction = true;
    }
    // A saved battle finds the escort again by this mark, so it is set for the loss condition too.
    if ((winObj == WinObjective::escortToTile || lossObj == LossCondition::escortKilled) && escort)
        escort->isEscort = true;
    if (lossObj == LossCondition::keyUnitKilled && keyUnit) keyUnit->isKeyUnit = true;
}

void ObjectiveManager::StunKeyUnit() {
    if (!hasSpecialObjective || lossObj != LossCondition::keyUnitKilled || !stunKeyUnit || !keyUnit) return;
    Log::Debug("Key unit stunned");
    keyUnit->stun = 1;
}

void ObjectiveManager::WriteLabels() const {
    const Ref<UIWidgets> hub = UIWidgets::instance;
    if (!hub) return;
    const auto write = [](Ref<Label> label, const std::string& text) {
        // Empty text leaves the label with whatever it showed before.
        if (label && !text.empty()) label->text = text;
    };
    write(hub->objWinLbl, hasSpecialObjective ? WinText() : "Eliminate all hostiles.");
    if (hasSpecialObjective && lossObj != LossCondition::none) write(hub->objLossLbl, LossText());
    else if (hub->objLossToggle) hub->objLossToggle->object().SetActive(false);
}

// The text for the objective label, or empty when the level lacks what the sentence needs. With
// roundsToSurvive at 6, survival gives "Survive for 6 turns."
std::string ObjectiveManager::WinText() const {
    switch (winObj) {
    case WinObjective::none: return "Kill all enemies.";
    case WinObjective::killSpecificEnemy: return Demand(enemyToKill, "be destroyed");
    case WinObjective::escortToTile: return exitTile ? Demand(escort, "reach exit") : "";
    case WinObjective::getToTile: return exitTile ? "Reach the exit safely." : "";
    case WinObjective::survival: return fmt::format("Survive for {} turns.", roundsToSurvive);
    case WinObjective::pickUpItem: return itemToPickup ? itemToPickup->object().name + " must be collected." : "";
    case WinObjective::retrieveItem:
        return itemToRetrieve ? fmt::format("Find {} and return to exit tile.", itemToRetrieve->collectibleName) : "";
    case WinObjective::changeUnitFaction:
        if (!targetToChangeFaction) return "";
        // A target that allows both ways is described as one for mind control.
        if (targetToChangeFaction->isMindControllable) return Demand(targetToChangeFaction, "be mind controlled");
        return targetToChangeFaction->isReprogramable ? Demand(targetToChangeFaction, "be reprogrammed") : "";
    }
    return "";
}

std::string ObjectiveManager::LossText() const {
    switch (lossObj) {
    case LossCondition::none: return "";
    case LossCondition::keyUnitKilled: return Demand(keyUnit, "survive");
    case LossCondition::escortKilled: return Demand(escort, "survive the battle");
    case LossCondition::winWithinTimeLimit: return fmt::format("Finish within {} turns.", timeLimit);
    }
    return "";
}

// Tells whether the battle is lost, and writes the reason on the loss label when there is one to
// give. It does not look at hasSpecialObjective.
bool ObjectiveManager::CheckIfLossConditionMet() {
    if (lossObj == LossCondition::keyUnitKilled || lossObj == LossCondition::escortKilled) {
        const Ref<UnitQN> ward = lossObj == LossCondition::keyUnitKilled ? keyUnit : escort;
        if (ward && ward->IsDestroyed()) ShowFailure(LossText());
        // A ward that is null counts as lost too, but without a message. These two conditions are
        // settled here, and the tests below are not reached.
        return !ward || ward->IsDestroyed();
    }
    // This objective can be lost even with lossObj at none: once the target is gone, nobody is
    // left to change sides.
    if (winObj == WinObjective::changeUnitFaction) {
        const Ref<UnitQN> target = targetToChangeFaction;
        if (target && target->IsDestroyed()) {
            ShowFailure(target->isMindControllable ? "Target for mind control killed"
                                                   : "Target for reprogram destroyed");
        }
        return !target || target->IsDestroyed();
    }
    // With a timeLimit of 8, a roundCounter of 7 is still in time and 8 is too late.
    const bool outOfTime = lossObj == LossCondition::winWithinTimeLimit && GameControlQN::roundCounter >= timeLimit;
    if (outOfTime) ShowFailure(LossText());
    return outOfTime;
}

bool ObjectiveManager::CheckIfWinConditionMet() {
    // This test must come before IsWinObjectiveMet, which follows enemyToKill, exitTile and
    // targetToChangeFaction without checking them for null.
    if (const std::string_view missing = MissingForWin(); !missing.empty()) {
        Log::Error(missing);
        return false;
    }
    if (!IsWinObjectiveMet()) return false;
    if (const Ref<UIWidgets> hub = UIWidgets::instance) {
        // Winning ticks both lines, since the loss condition has then been avoided as well.
        for (const Ref<Toggle> toggle : {hub->objWinToggle, hub->objLossToggle}) {
            if (toggle) toggle->SetValue(true);
        }
    }
    return true;
}

// The result views string literals, so it stays valid after the call. Survival and pickUpItem fall
// to the default, because their win tests read only GameControlQN and a number.
std::string_view ObjectiveManager::MissingForWin() const {
    constexpr std::string_view kNoTarget = "Error - target enemy to kill not assigned";
    switch (winObj) {
    case WinObjective::killSpecificEnemy: return enemyToKill ? "" : kNoTarget;
    case WinObjective::changeUnitFaction: return targetToChangeFaction ? "" : kNoTarget;
    case WinObjective::escortToTile: return escort && exitTile ? "" : "Error - No escort unit or exit tile assigned";
    case WinObjective::getToTile:
    case WinObjective::retrieveItem: return exitTile ? "" : "Error - No Exit Tile Defined";
    default: return "";
    }
}

// Call it only when MissingForWin is empty.
bool ObjectiveManager::IsWinObjectiveMet() const {
    switch (winObj) {
    // Without an objective of its own the level is never won by this test.
    case WinObjective::none: return false;
    case WinObjective::killSpecificEnemy: return enemyToKill->IsDestroyed();
    // Compares references, so an unset escort would match an empty exit tile and win at once.
    // MissingForWin rules that out.
    case WinObjective::escortToTile: return exitTile->unit == escort;
    case WinObjective::getToTile: return IsPlayers(exitTile->unit);
    case WinObjective::survival: return GameControlQN::roundCounter >= roundsToSurvive;
    case WinObjective::pickUpItem: return GameControlQN::instance->objectiveItemPickedUp;
    // The carrier itself has to stand on the exit; another unit of the player's there is not
    // enough. IsPlayers comes first because the tile may be empty.
    case WinObjective::retrieveItem: return IsPlayers(exitTile->unit) && exitTile->unit->carryingObjectiveItem;
    case WinObjective::changeUnitFaction: return IsPlayers(targetToChangeFaction);
    }
    return false;
}

// Compares by name, since itemToPickup is a spare copy after the start and a comparison of
// references would fail for the item on the board.
bool ObjectiveManager::IsItemToPickUp(const CollectibleQN& item) const {
    return itemToPickup && itemToPickup->collectibleName == item.collectibleName;
}

void ObjectiveManager::DisplayWinLossObjectives() {
    const Ref<UIWidgets> hub = UIWidgets::instance;
    if (!hub || !hub->objectiveScreen) return;
    // The screen is made active before its tweens are replayed on it.
    hub->objectiveScreen->SetActive(true);
    if (hub->objectivePosTween) hub->objectivePosTween->Replay();
    if (hub->objectiveAlphaTween) hub->objectiveAlphaTween->Replay();
}

} // namespace sixfold
