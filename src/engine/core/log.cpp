/*
 * Filters each line by level, then sends it to up to three places: the list of kept faults,
 * standard error and a file. The settings and the list are shared by the whole process.
 */
#include "engine/core/log.h"

#include "engine/core/reflection.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>

#include <cstdio>
#include <utility>

namespace sixfold {
namespace {

constexpr std::size_t kFileSizeCap = std::size_t{512} * 1024;
/// A fault that repeats in every frame must not eat the player's memory or flood the terminal.
constexpr std::size_t kMostFaultsKept = 100;

LogLevel threshold = LogLevel::Warning;
bool echoes = false;
std::unique_ptr<spdlog::logger> file;
std::vector<std::string> faults;

} // namespace

void Log::Write(LogLevel level, std::string_view text) {
    if (!IsEnabled(level)) return;
    // From the 101st fault on, a fault reaches only the file, and standard error if echo is on,
    // until `TakeFaults` empties the list.
    const bool isKeptFault = level == LogLevel::Fault && faults.size() < kMostFaultsKept;
    if (isKeptFault) faults.emplace_back(text);
    if (isKeptFault || echoes) fmt::print(stderr, "{}: {}\n", EnumName(level), text);
    if (file) file->info("{}: {}", EnumName(level), text);
}

void Log::SetLevel(LogLevel level) { threshold = level; }

bool Log::IsEnabled(LogLevel level) { return level >= threshold; }

void Log::SetFile(const std::string& path) {
    file.reset();
    if (path.empty()) return;
    try {
        // One older file is kept beside the current one, so the log takes about 1 MiB at most.
        file = std::make_unique<spdlog::logger>(
            "game", std::make_shared<spdlog::sinks::rotating_file_sink_st>(path, kFileSizeCap, 1));
        file->set_pattern("%F %T %v");
        // Lines are all written at info level, so each is flushed at once and survives a crash.
        file->flush_on(spdlog::level::info);
        // Replaces spdlog's own handler, which would print write errors to standard error.
        file->set_error_handler([](const std::string& /*reason*/) {});
    } catch (const spdlog::spdlog_ex&) {
        file.reset(); // The game is no worse without its log.
    }
}

void Log::SetEcho(bool echo) { echoes = echo; }

std::vector<std::string> Log::TakeFaults() { return std::exchange(faults, {}); }

} // namespace sixfold
