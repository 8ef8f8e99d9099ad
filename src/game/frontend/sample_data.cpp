/*
 * Fills the statistics lists with made-up figures as the component wakes, while the ticker and
 * credits lists are registered as schema fields instead.
 */
#include "game/frontend/sample_data.h"

#include "engine/data/schema.h"

namespace sixfold {
namespace {

const RegisterComponents<UISampleData> registered;

} // namespace

void CreditEntry::Describe(Schema<CreditEntry>& schema) {
    schema.Field("title", &CreditEntry::CreditTitle).Field("name", &CreditEntry::CreditName);
}

void UISampleData::Describe(Schema<UISampleData>& schema) {
    schema.Field("tickerData", &UISampleData::tickerData).Field("creditsData", &UISampleData::creditsData);
}

void UISampleData::OnWake() {
    constexpr int kSampleScores = 40;
    for (int i = 0; i < kSampleScores; ++i) {
        // The figures grow with the index: entry 3 is "PlayerName: 3" with 30, 102 and 3000, and
        // entry 0 has zeros throughout.
        leaderboardsData.push_back({i, "PlayerName: " + std::to_string(i), 10 * i, 34 * i, 1000 * i});
    }
    killStats = {{"Aliens killed with Slashes", 550},
                 {"Aliens killed with Taps", 275},
                 {"Aliens killed with Circles", 75},
                 {"Aliens killed with Drones", 420}};
    // Entries marked "time" carry a third value that the others leave at its default.
    scoreStats = {{"BEST SCORE", 250000000},
                  {"BEST MULTIPLIER", 500},
                  {"LONGEST RUN", 26542, "time"},
                  {"GAMES PLAYED", 72},
                  {"TOTAL TIME PLAYED", 254025, "time"}};
}

} // namespace sixfold
