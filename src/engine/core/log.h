#pragma once

#include "engine/data/data_node.h"

#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace sixfold {

enum class LogLevel { Debug, Info, Warning, Error, Fault };

/// The development log. Only warnings and worse are kept unless the level is lowered.
class Log {
public:
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    /// Something that a correct game never does. Play goes on, but tests fail.
    static void Fault(std::string_view text) { Write(LogLevel::Fault, text); }
    static void Write(LogLevel level, std::string_view text);

    static void SetLevel(LogLevel level);
    /// Lets a caller skip building a line that nobody will read.
    static bool IsEnabled(LogLevel level);
    /// Writes to this size-capped file from now on; "" stops that.
    static void SetFile(const std::string& path);
    /// Whether lines also go to the standard error stream. Faults always do.
    static void SetEcho(bool echo);

    /// The faults logged since the last call.
    static std::vector<std::string> TakeFaults();
};

/// Runs `work`; if it throws, logs a fault and carries on. A mistake in the content is no passing fault: it goes on up,
/// so that the game ends saying where it is, instead of playing on without what the content was to make.
template <class Work> void Guarded(std::string_view what, Work&& work) {
    try {
        work();
    } catch (const ContentError&) {
        throw;
    } catch (const std::exception& error) {
        Log::Fault(std::string(what) + ": " + error.what());
    }
}

} // namespace sixfold
