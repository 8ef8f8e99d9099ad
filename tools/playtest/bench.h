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
/// The median wall-clock time of `work` over that many runs.
double MedianMilliseconds(int runs, const std::function<void()>& work);

} // namespace sixfold
