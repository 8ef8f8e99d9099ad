#pragma once

#include <string_view>

namespace sixfold {

class PrefStore;

/// Once the heroes have all fallen, an ally or a recruit may still fight on for the player, and the battle goes on
/// for as long as something still happens in it. It is lost only when the fight has stood still for
/// `kQuietRoundsToLose` whole rounds: nobody of any side lost life, no objective moved, and nobody of the player's side
/// came nearer to a foe or to the tile that the objective sends it to. An objective that counts rounds moves with
/// every round.
///
/// What it counts lives here and in each unit's `nearestApproach`; both go into a battle's snapshot.
class Standstill {
public:
    /// Chosen from the shipped battles played with the heroes felled in their first or third round: no fight that
    /// the others went on to win stood still for more than two rounds, and the longer lulls, of three to ten rounds,
    /// came in fights that were lost in the end or went on past the fortieth round.
    static constexpr int kQuietRoundsToLose = 3;

    enum class Verdict { GoOn, Warn, Lose };

    /// Whatever the heroes are doing, somebody has just lost life.
    void NoteBlow() { stirred_ = struck_ = true; }

    /// At every end of a turn, once the objectives and the last kill have had their say. While a hero stands, nothing
    /// is counted.
    void Look(bool heroStands);
    /// At the close of every whole round.
    Verdict CloseRound(bool objectiveCountsRounds);
    /// In a battle without rounds a round is taken to be as many turns as there are units.
    Verdict CloseTurn(int unitCount, bool objectiveCountsRounds);

    bool IsWatching() const { return watching_; }
    int QuietRounds() const { return quietRounds_; }

    void Save(PrefStore& store, std::string_view prefix) const;
    void Load(const PrefStore& store, std::string_view prefix);

private:
    bool watching_ = false;
    /// Something has happened since the round began.
    bool stirred_ = false;
    /// Somebody has lost life since the last look. Not saved: a snapshot is taken just after a look.
    bool struck_ = false;
    int quietRounds_ = 0;
    /// Only for a battle without rounds.
    int turnsInRound_ = 0;
    /// What the objective stood at when last looked at.
    int objectiveMark_ = 0;
};

} // namespace sixfold
