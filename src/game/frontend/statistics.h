/*
 * Plain records that carry leaderboard rows, named statistics and pie slices to the widgets, with
 * a shared formatter for times.
 */
#pragma once

#include <string>

namespace sixfold {

struct PlayerScore {
    int playerPosition = 0;
    std::string playerName;
    int playerMultiplier = 0;
    /// Whole seconds.
    int playerTime = 0;
    int playerScore = 0;
};

struct GenericStat {
    std::string statName;
    // Whole seconds when the format is "time".
    int statValue = 0;
    /// "normal" or "time".
    std::string statFormat = "normal";
};

struct PieStat {
    std::string statName;
    int statValue = 0;
};

/// Seconds as "01:02:05".
std::string OutputTime(int seconds);

} // namespace sixfold
