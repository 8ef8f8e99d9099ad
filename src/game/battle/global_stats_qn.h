#pragma once

#include "engine/core/event.h"
#include "game/battle/faction.h"

#include <array>

namespace sixfold {

/// The player's points and unit lists. They outlive scenes; the points and the party's IDs also outlive the program,
/// under keys that all save slots share. The component only sets the data up when it wakes.
class GlobalStatsQN final : public Component {
public:
    enum class Mode { New, Load, LoadXNew };

    static void Describe(Schema<GlobalStatsQN>& schema);

    /// Loads the data unless that has been done.
    static void Init();
    static void LoadData();
    static void NewData();
    /// Writes nothing to the preferences.
    static void ResetAll();
    static void SetDataExistedFlag();

    static int GetPlayerPoint() { return playerPoint; }
    static void GainPlayerPoint(int point);
    static void SetPlayerPoint() { SetPlayerPoint(playerPoint); }
    static void SetPlayerPoint(int point);

    static int GetPlayerFactionCount() { return playerFactionCount; }
    static void SetPlayerFactionCount(int count) { playerFactionCount = count; }

    static UnitList GetPlayerUnitList() { return playerUnitList; }
    static void SetPlayerUnitList(UnitList list);
    static UnitList GetTempPlayerUnitList() { return tempPlayerUnitList; }
    /// The live list of player faction 1 to 4; the first faction's for any other number.
    static UnitList& GetTempPlayerUnitList(int ID);
    static void SetTempPlayerUnitList(UnitList list) { tempPlayerUnitList = std::move(list); }
    /// One list for each of the first five entries.
    static void SetTempPlayerUnitList(const std::vector<std::shared_ptr<PlayerUnits>>& factions);

    static constexpr int kPointsBeforeLoading = 20;
    static constexpr int defaultStartingPoint = 35;

    /// With the amount gained or spent.
    static inline Event<int> onPlayerPointChangedE;
    static inline bool loaded = false;
    static inline int playerPoint = kPointsBeforeLoading;
    static inline int playerFactionCount = 1;
    static inline std::vector<int> playerUnitIDList;
    /// The party's templates, by party position.
    static inline UnitList playerUnitList;
    /// What a set-up screen hands to the next battle: for the first player faction, and for up to four more.
    static inline UnitList tempPlayerUnitList;
    static inline std::array<UnitList, 4> furtherTempPlayerUnitLists;

    Mode mode = Mode::Load;

private:
    void OnWake() override;
};

} // namespace sixfold
