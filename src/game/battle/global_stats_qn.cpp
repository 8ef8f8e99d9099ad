/*
 * Keeps the player's points and unit lists in static members and mirrors the points and the
 * party's prefab IDs in the preferences. `Init` adds a component whose waking fills the data and
 * sets `loaded`; after that the setters write through at once, while the temporary lists stay in
 * memory.
 */
#include "game/battle/global_stats_qn.h"

#include "engine/core/engine.h"
#include "engine/core/lists.h"
#include "engine/data/schema.h"
#include "engine/prefs/prefs.h"
#include "game/campaign/slot_keys.h"
#include "game/units/unit_qn.h"

namespace sixfold {

namespace {

const RegisterComponents<GlobalStatsQN> registered;

// Static members survive a restart, so they are put back by hand. The points are assigned after
// `ResetAll`, which would otherwise leave them at 35 instead of 20, and clearing `loaded` lets
// `Init` work again.
const RestartHook forgetEverything([] {
    GlobalStatsQN::ResetAll();
    GlobalStatsQN::loaded = false;
    GlobalStatsQN::playerPoint = GlobalStatsQN::kPointsBeforeLoading;
    GlobalStatsQN::playerFactionCount = 1;
    GlobalStatsQN::tempPlayerUnitList.clear();
    GlobalStatsQN::furtherTempPlayerUnitLists = {};
});

constexpr std::string_view kPointKey = "PlayerPoint";
constexpr std::string_view kUnitCountKey = "PlayerUnitCount";
constexpr std::string_view kDataExistedKey = "DataExisted";

std::string UnitKey(int index) { return "PlayerUnit" + std::to_string(index); }

} // namespace

void GlobalStatsQN::Describe(Schema<GlobalStatsQN>& schema) { schema.Field("mode", &GlobalStatsQN::mode); }

void GlobalStatsQN::Init() {
    if (!loaded) Object::Create("GlobalStats")->Add<GlobalStatsQN>();
}

void GlobalStatsQN::OnWake() {
    // `Load` reads even if nothing was ever stored, and the points then start at the default;
    // `LoadXNew` reads only once the flag key exists.
    if (mode == Mode::Load || (mode == Mode::LoadXNew && Prefs().HasKey(kDataExistedKey))) LoadData();
    else NewData();
    loaded = true;
}

void GlobalStatsQN::LoadData() {
    playerPoint = Prefs().GetInt(kPointKey, defaultStartingPoint);
    const int count = Prefs().GetCount(kUnitCountKey, kPartySize);
    for (int i = 0; i < count; ++i) playerUnitIDList.push_back(Prefs().GetInt(UnitKey(i)));
}

void GlobalStatsQN::NewData() {
    playerPoint = defaultStartingPoint;
    playerUnitList.clear();
}

void GlobalStatsQN::ResetAll() {
    NewData();
    playerUnitIDList.clear();
}

void GlobalStatsQN::SetDataExistedFlag() {
    if (!Prefs().HasKey(kDataExistedKey)) Prefs().SetInt(kDataExistedKey, 1);
}

// A negative amount spends: from 35, -10 stores 25 and raises -10. The event comes last, so
// subscribers already read the new total.
void GlobalStatsQN::GainPlayerPoint(int point) {
    SetPlayerPoint(playerPoint + point);
    onPlayerPointChangedE.Raise(point);
}

void GlobalStatsQN::SetPlayerPoint(int point) {
    playerPoint = point;
    Prefs().SetInt(kPointKey, point);
    SetDataExistedFlag();
}

void GlobalStatsQN::SetPlayerUnitList(UnitList list) {
    playerUnitList = std::move(list);
    Prefs().SetInt(kUnitCountKey, Count(playerUnitList));
    for (int i = 0; i < Count(playerUnitList); ++i) {
        // An empty place keeps the heroes behind it in their party positions.
        if (const Ref<UnitQN> unit = playerUnitList[i]) Prefs().SetInt(UnitKey(i), unit->prefabID);
    }
    SetDataExistedFlag();
}

UnitList& GlobalStatsQN::GetTempPlayerUnitList(int ID) {
    // IDs 1 to 4 map to indices 0 to 3; 0 gives index -1 and so falls back to the first faction's
    // list.
    return HasIndex(furtherTempPlayerUnitLists, ID - 1) ? furtherTempPlayerUnitLists[ID - 1] : tempPlayerUnitList;
}

void GlobalStatsQN::SetTempPlayerUnitList(const std::vector<std::shared_ptr<PlayerUnits>>& factions) {
    // Seven entries are cut to five. Without the limit, index 5 would fall back to the first
    // faction's list and overwrite it. With two entries, the other lists keep what they held.
    const int lists = std::min(Count(factions), Count(furtherTempPlayerUnitLists) + 1);
    for (int i = 0; i < lists; ++i) GetTempPlayerUnitList(i) = factions[i]->starting;
}

} // namespace sixfold
