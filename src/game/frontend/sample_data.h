#pragma once

#include "engine/core/component.h"
#include "game/frontend/statistics.h"

namespace sixfold {

struct CreditEntry {
    static void Describe(Schema<CreditEntry>& schema);
    std::string CreditTitle;
    std::string CreditName;
};

/// The ticker's messages and the credits, from the content, and sample figures for the statistics widgets.
class UISampleData final : public Component {
public:
    static void Describe(Schema<UISampleData>& schema);

    std::vector<std::string> tickerData;
    std::vector<CreditEntry> creditsData;
    std::vector<PlayerScore> leaderboardsData;
    std::vector<PieStat> killStats;
    std::vector<GenericStat> scoreStats;

private:
    void OnWake() override;
};

} // namespace sixfold
