/*
 * Runs the registered benchmarks, all or one by name, and offers the timing helpers they measure
 * with. Benchmark objects add themselves to a shared map as they are constructed, and the command
 * later walks that map in name order.
 */
#include "playtest/bench.h"

#include <chrono>

namespace sixfold {
namespace {

std::map<std::string, void (*)(Player&, Report&)>& Benchmarks() {
    // Built on first use, because Benchmark objects in other source files may be constructed
    // before this file's own statics.
    static std::map<std::string, void (*)(Player&, Report&)> benchmarks;
    return benchmarks;
}

void RunBenchmarks(Player& player, const Command::Arguments& arguments, Report& report) {
    const std::uint64_t seed = player.Options().seed;
    const std::string& only = arguments.at("--only");
    if (!only.empty() && !Benchmarks().contains(only)) throw PlayFailure("there is no benchmark '" + only + "'");
    for (const auto& [name, measure] : Benchmarks()) {
        if (!only.empty() && name != only) continue;
        player.StartAfresh(seed);
        measure(player, report);
    }
}

const Command bench({"bench", "Measure the game's speed", {{"--only", "One benchmark's name"}}, &RunBenchmarks, false});

} // namespace

// A second benchmark under a name already taken is ignored, since emplace keeps the first.
Benchmark::Benchmark(const char* name, void (*measure)(Player&, Report&)) { Benchmarks().emplace(name, measure); }

double Milliseconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> samples) {
    std::ranges::sort(samples);
    // An even count gives the upper of the two middle samples: 1, 2, 3, 9 yields 3. An empty list
    // makes at() throw.
    return samples.at(samples.size() / 2);
}

double MedianMilliseconds(int runs, const std::function<void()>& work) {
    std::vector<double> samples;
    samples.reserve(runs);
    for (int i = 0; i < runs; ++i) samples.push_back(Milliseconds(work));
    return Median(samples);
}

} // namespace sixfold
