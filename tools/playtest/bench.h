#pragma once

#include "playtest/command.h"

namespace sixfold {

/// Figures of `playtest bench`, declared at namespace scope in the file that measures them. Each `measure` gets a
/// game started afresh.
struct Benchmark {
    Benchmark(const char* name, void (*measure)(Player& player, Report& report));
};

/// Wall-clock time of `work`.
double Milliseconds(const std::function<void()>& work);
double Median(std::vector<double> samples);

} // namespace sixfold
