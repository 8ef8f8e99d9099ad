#include "playtest/battle_bot.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scenes.h"
#include "game/battle/equipment_manager.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/objective_manager.h"
#include "game/battle/unit_control.h"
#include "game/battle_ui/immediate/ui.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/campaign/tutorials.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"
#include "game/units/unit_qn.h"
#include "playtest/battle_tactics.h"
#include "playtest/board_touch.h"
#include "playtest/controls.h"

#include <fmt/format.h>

namespace sixfold {
namespace {

/// Seconds of game time in which nothing changes, and in which the whole battle, has to be over.
constexpr double kStallTime = 120;
constexpr double kLongestBattle = 4 * 3600;
/// The bot throws caution away over this many seconds without a blow.
constexpr float kStandOffTime = 60;
/// What an action still needs after it has been reported complete: reselection, a chained effect.
constexpr float kSettlingTime = 0.2F;
/// A window on its way out still shows its buttons.
constexpr float kWindowClosingTime = 1;
/// The longest that the controls of a turn take to arrive after the turn itself.
constexpr float kControlsArrivalTime = 1;
constexpr int kMostActionsPerHero = 12;
constexpr int kMostIdleTurns = 40;
/// Once the heroes have fallen the game ends a fight that stands still within a few rounds; one that has gone on this
/// long without a blow is standing still unseen.
constexpr int kRoundsWithoutABlowForAllies = 40;
/// The buttons that send a message or a help page away.
constexpr std::string_view kDismissals[] = {"End Anyway", "Understood", "Next", "Close"};

std::string_view EndTurnControl() { return UI::instance ? "Next Turn" : "End Turn"; }

class Hash {
public:
    void Add(std::uint64_t number) { value_ = (value_ ^ number) * 0x100000001B3; }
    void Add(int number) { Add(static_cast<std::uint64_t>(number)); }
    void Add(std::string_view text) {
        for (const char letter : text) Add(static_cast<unsigned char>(letter) + 1);
    }
    std::uint64_t Value() const { return value_; }

private:
    std::uint64_t value_ = 0xCBF29CE484222325;
};

/// Knows how long a number has stayed the same, in game time.
class Stillness {
public:
    double Since(std::uint64_t value) {
        if (std::exchange(value_, value) != value) changed_ = Clock::Time();
        return Clock::Time() - changed_;
    }

private:
    std::uint64_t value_ = 0;
    double changed_ = Clock::Time();
};

std::uint64_t LifeState() {
    Hash state;
    for (const Ref<UnitQN> unit : UnitControl::GetAllUnit()) state.Add(unit->HP);
    return state.Value();
}

/// Changes with everything that brings the battle nearer to its end.
std::uint64_t BattleState() {
    Hash state;
    state.Add(LifeState());
    for (const Ref<UnitQN> unit : UnitControl::GetAllUnit()) {
        if (unit->occupiedTile) state.Add(unit->occupiedTile->column + unit->occupiedTile->row * 1000);
    }
    const Ref<ObjectiveManager> objective = ObjectiveManager::instance;
    if (objective && (objective->roundsToSurvive > 0 || objective->timeLimit > 0))
        state.Add(GameControlQN::roundCounter);
    return state.Value();
}

/// Changes with every order that a hero carries out.
std::uint64_t HeroState(const UnitQN& hero) {
    Hash state;
    for (const int number : {hero.AP, hero.attackRemain, hero.tilesMovedThisTurn}) state.Add(number);
    for (const auto* list : {&hero.unitAbilityList, &hero.unitItemAbilityList}) {
        for (const AbilityPtr& ability : *list) state.Add(ability->useCount);
    }
    return state.Value();
}

/// Changes whenever the turn passes.
std::uint64_t TurnState() {
    Hash state;
    state.Add(GameControlQN::roundCounter);
    state.Add(GameControlQN::turnID);
    return state.Value();
}

/// A turn that never passes is a battle that hangs; turns that go by without a change are a fight at a standstill.
std::string NoProgress(double sinceTurnPassed) {
    if (sinceTurnPassed >= kStallTime) return "has made no progress for two minutes, in which the turn has not passed";
    return fmt::format("has made no progress for two minutes, though the turns go on (the last passed {:.0f} seconds "
                       "ago)",
                       sinceTurnPassed);
}

PlayFailure Stall(std::string_view what) {
    std::string text = fmt::format("the battle {}: round {}, turn {}{}", what, GameControlQN::roundCounter,
                                   GameControlQN::turnID, IsBoardIdle() ? "" : ", in an action");
    for (const Ref<UnitQN> unit : UnitControl::GetAllUnit()) {
        const Ref<Tile> tile = unit->occupiedTile;
        text += fmt::format("\n  {} of side {} on {}: {} life, {} points, moves {}{}", unit->unitName, unit->factionID,
                            tile ? tile->object().name : "no tile", unit->HP, unit->AP, unit->GetUnitMoveRange(),
                            unit->IsStunned() ? ", stunned" : "");
    }
    return PlayFailure{text};
}

class Bot {
public:
    explicit Bot(Player& player, Effort effort = {}) : player_(player), effort_(effort) {
        if (!GameControlQN::instance || !(UIWidgets::instance || UI::instance))
            throw PlayFailure("this scene is not a battle");
    }

    void Play(int turns);

private:
    /// Until `done` holds or the battle is over.
    void WaitUntil(const std::function<bool()>& done);
    void WatchTheAlly();
    void Begin();
    void Settle(float seconds);
    bool ClickIfThere(std::string_view control);
    void DismissMessages();

    void PlayTurn();
    UnitList HeroesToPlay() const;
    void PlayHero(Ref<UnitQN> hero);
    bool CanOrder(Ref<UnitQN> hero) const;
    void Walk(Ref<UnitQN> hero);
    bool Strike(Ref<UnitQN> hero);
    void Use(Ref<UnitQN> hero, const AbilityOrder& order);
    void EndTurn();

    Player& player_;
    const Effort effort_;
    const double began_ = Clock::Time();
    Stillness battle_;
    Stillness turn_;
    Stillness life_;
    float caution_ = 1;
    /// Since the heroes have fallen.
    int lastRoundOfABlow_ = GameControlQN::roundCounter;
    std::uint64_t allyLife_ = 0;
    /// Of the hero whose turn it is.
    int abilitiesLeft_ = 0;
};

void Bot::WaitUntil(const std::function<bool()>& done) {
    const auto isOver = [&] {
        const std::uint64_t progress = BattleState() + (effort_.passive ? GameControlQN::roundCounter : 0);
        const double sinceTurnPassed = turn_.Since(TurnState());
        if (battle_.Since(progress) > kStallTime) throw Stall(NoProgress(sinceTurnPassed));
        if (Clock::Time() - began_ > kLongestBattle) throw Stall("does not come to an end");
        caution_ = 1 - Clamp01(static_cast<float>(life_.Since(LifeState())) / kStandOffTime);
        WatchTheAlly();
        return GameControlQN::battleEnded || done();
    };
    while (!isOver()) {
        if (GameControlQN::IsPaused()) throw PlayFailure("the battle is paused");
        player_.Step();
    }
}

/// Without the heroes the bot plays on with whom it has, or looks on, and the game has to end the battle for it.
void Bot::WatchTheAlly() {
    const auto isHero = [](Ref<UnitQN> unit) {
        return unit->isPartyMember && GameControlQN::IsPlayerFaction(unit->factionID) && !unit->IsDestroyed();
    };
    const std::uint64_t life = LifeState();
    if (std::ranges::any_of(UnitControl::GetAllUnit(), isHero) || std::exchange(allyLife_, life) != life) {
        lastRoundOfABlow_ = GameControlQN::roundCounter;
    } else if (GameControlQN::roundCounter > lastRoundOfABlow_ + kRoundsWithoutABlowForAllies) {
        throw Stall(fmt::format("goes on for more than {} rounds without a blow after the heroes have fallen",
                                kRoundsWithoutABlowForAllies));
    }
}

void Bot::Settle(float seconds) {
    player_.Wait(seconds);
    WaitUntil(IsBoardIdle);
    player_.Wait(kSettlingTime);
    WaitUntil(IsBoardIdle);
}

bool Bot::ClickIfThere(std::string_view control) {
    if (!FindUsableControl(control)) return false;
    ClickControl(player_, control);
    return true;
}

void Bot::DismissMessages() {
    for (const std::string_view control : kDismissals) {
        if (ClickIfThere(control)) player_.Wait(kWindowClosingTime);
    }
}

void Bot::Begin() {
    // The tutorial's prompt comes late, and would cover the board in the middle of an order.
    if (FindFirst<TutorialWindowMgr>()) player_.Wait(TutorialWindowMgr::kDelay + kWindowClosingTime);
    const Ref<EquipmentManager> equipment = GameControlQN::instance->equipMgr;
    WaitUntil([&] {
        if (equipment->partyReady) return true;
        if (!ClickIfThere("Auto Place") && !ClickIfThere("Start Battle") && !ClickIfThere("To Arms!"))
            DismissMessages();
        player_.Wait(kSettlingTime);
        return false;
    });
    WaitUntil(IsPlayersMove);
    if (ObjectiveManager::instance->isTutorial) {
        player_.Wait(kWindowClosingTime);
        DismissMessages();
    }
}

void Bot::Play(int turns) {
    Begin();
    for (int turn = 0; turn < turns && !GameControlQN::battleEnded; ++turn) {
        PlayTurn();
        WaitUntil(IsPlayersMove);
    }
}

void Bot::PlayTurn() {
    player_.Note(fmt::format("round {}", GameControlQN::roundCounter));
    // A tap on the board before them could land on one of them as it appears.
    AwaitControl(player_, EndTurnControl(), kControlsArrivalTime);
    if (!effort_.passive) {
        for (const Ref<UnitQN> hero : HeroesToPlay()) PlayHero(hero);
    }
    if (!GameControlQN::battleEnded) EndTurn();
}

UnitList Bot::HeroesToPlay() const {
    const TurnMode mode = GameControlQN::GetTurnMode();
    const bool freeOrder = GameControlQN::GetMoveOrder() == MoveOrder::Free;
    if (freeOrder && mode == TurnMode::FactionAllUnitPerTurn) {
        // Those who can shoot go first, so that the others know whom is left to charge.
        UnitList heroes = UnitControl::GetAllUnitsOfFaction(GameControlQN::GetCurrentPlayerFactionID());
        std::ranges::stable_sort(heroes, std::greater{}, [](Ref<UnitQN> hero) { return hero->GetAttackRangeMax(); });
        return heroes;
    }
    if (freeOrder && mode == TurnMode::FactionSingleUnitPerTurnSingle) {
        if (const Ref<UnitQN> runner = Tactics::Runner(); runner && !runner->IsStunned()) return {runner};
    }
    return UnitControl::selectedUnit ? UnitList{UnitControl::selectedUnit} : UnitList{};
}

bool Bot::CanOrder(Ref<UnitQN> hero) const {
    return !GameControlQN::battleEnded && hero && !hero->IsDestroyed() && hero->IsControllable() && !hero->IsStunned();
}

void Bot::PlayHero(Ref<UnitQN> hero) {
    if (!CanOrder(hero)) return;
    if (GridManager::instance->selectedTile != hero->occupiedTile) PressTile(player_, hero->occupiedTile);
    if (UnitControl::selectedUnit != hero) return;

    abilitiesLeft_ = effort_.abilities;
    Walk(hero);
    int actions = 0;
    while (actions < kMostActionsPerHero && CanOrder(hero) && Strike(hero)) ++actions;
    if (actions > 0 && CanOrder(hero)) Walk(hero);
}

void Bot::Walk(Ref<UnitQN> hero) {
    const Ref<Tile> tile = Tactics(hero, caution_).BestTile();
    if (tile == hero->occupiedTile) return;
    PressTile(player_, tile);
    Settle(0);
}

/// Uses an ability or attacks; false when the hero has nothing more to do.
bool Bot::Strike(Ref<UnitQN> hero) {
    if (UnitControl::selectedUnit != hero) return false;
    const std::uint64_t before = HeroState(*hero);
    if (const auto order = abilitiesLeft_ > 0 ? Tactics(hero, caution_).BestAbility() : std::nullopt) {
        --abilitiesLeft_;
        Use(hero, *order);
    }
    if (HeroState(*hero) != before) return true;

    if (const Ref<Tile> target = Tactics(hero, caution_).BestTarget()) {
        PressTile(player_, target);
        Settle(0);
    }
    return HeroState(*hero) != before;
}

void Bot::Use(Ref<UnitQN> hero, const AbilityOrder& order) {
    const AbilityPtr ability = (order.fromItem ? hero->unitItemAbilityList : hero->unitAbilityList).at(order.slot);
    player_.Note(hero->unitName + " uses " + ability->name);
    ClickControl(player_, fmt::format("{} {}", order.fromItem ? "Item Skill" : "Skill", order.slot));
    if (order.target && GridManager::targetTileSelectMode) PressTile(player_, order.target);
    Settle(ability->delay + ability->applyEffectDelay + kSettlingTime);
    // The target was refused, or the ability has chained into another that wants one.
    if (GameControlQN::battleEnded || !GridManager::targetTileSelectMode) return;
    if (UI::instance) player_.Press(Key::Escape);
    else ClickControl(player_, "Cancel");
}

void Bot::EndTurn() {
    WaitUntil([&] {
        if (!IsPlayersMove()) return GameControlQN::IsTurnPassing();
        if (!ClickIfThere("End Anyway") && !ClickIfThere(EndTurnControl())) DismissMessages();
        return GameControlQN::IsTurnPassing();
    });
}

} // namespace

bool IsBoardIdle() {
    return !GameControlQN::IsActionInProgress() && !GameControlQN::IsTurnPassing() &&
           std::ranges::none_of(UnitControl::GetAllUnit(), [](Ref<UnitQN> unit) { return unit->InAction(); });
}

bool IsPlayersMove() { return GameControlQN::IsPlayerTurn() && IsBoardIdle(); }

void PlayTurns(Player& player, int turns) { Bot(player).Play(turns); }

BattleOutcome PlayBattle(Player& player, Effort effort) {
    Bot bot(player, effort);
    const auto log = std::make_shared<Hash>();
    UIWidgets::onLogMessageE.Subscribe(GameControlQN::instance, [log](const std::string& line) {
        log->Add(line);
        Log::Info(line);
    });
    bot.Play(effort.passive ? kMostIdleTurns : std::numeric_limits<int>::max());
    return {.won = GameControlQN::battleEnded && GameControlQN::GetGameState() != GameState::GameLost,
            .rounds = GameControlQN::roundCounter,
            .digest = fmt::format("{:016x}", log->Value())};
}

} // namespace sixfold
