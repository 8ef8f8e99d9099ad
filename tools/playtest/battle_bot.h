#pragma once

#include "playtest/player.h"

namespace sixfold {

struct BattleOutcome {
    bool won = false;
    int rounds = 0;
    /// A hash of the battle log from the moment the bot took over.
    std::string digest;
};

/// How hard the bot tries.
struct Effort {
    /// For each hero in a turn. The game is balanced for one, which is about what people use; spending every last
    /// action point beats enemies half as strong again.
    int abilities = 1;
    /// Only ends its turns, to show whether a battle wins itself, and gives up if nobody comes for it.
    bool passive = false;
};

/// Plays the running battle scene from wherever it stands (deployment, briefing or mid-fight) until it is won or
/// lost, by taps and buttons alone; it reads the board but never writes to it. The result screen is left to the
/// caller. When only allies fight on, it watches them to the end. Throws `PlayFailure`, with the board, when the battle
/// stalls or goes on for longer than the game lets an ally fight alone.
BattleOutcome PlayBattle(Player& player, Effort effort = {});

/// The same for a number of the player's turns: it stops as the next one begins.
void PlayTurns(Player& player, int turns);
/// Deploys, closes the briefing, and waits for the player's first turn.
inline void BeginBattle(Player& player) { PlayTurns(player, 0); }

/// No action is under way and no turn is changing hands.
bool IsBoardIdle();
bool IsPlayersMove();

} // namespace sixfold
