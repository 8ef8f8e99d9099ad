#pragma once

#include "playtest/command.h"

// The options of every command that fights battles.
namespace sixfold {

Command::Parameter DifficultyOption();
Command::Parameter BattleModeOption();
/// Stores both as the options screen would.
void SetRuleOptions(const Command::Arguments& arguments);

} // namespace sixfold
