// Turns a `level` entry into a battle: the shared scene, with a board, a cast and the level's settings put into it.

#include <fmt/format.h>

#include "game/campaign/story.h"
#include "game/grid/level_loader.h"

#include "engine/core/lists.h"
#include "engine/data/content_index.h"
#include "engine/data/content_kinds.h"
#include "engine/data/schema.h"
#include "game/battle/ai_manager.h"
#include "game/battle/faction.h"
#include "game/battle/faction_switcher.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/lever_manager.h"
#include "game/battle/objective_manager.h"
#include "game/battle/patrol_manager.h"
#include "game/frontend/audio_manager.h"
#include "game/frontend/camera_control.h"
#include "game/grid/grid_manager.h"
#include "game/grid/level_cast.h"
#include "game/grid/level_info.h"
#include "game/grid/tile.h"
#include "game/party/merc_manager.h"

namespace sixfold {
namespace {

constexpr std::string_view kSharedScene = "Battle";
constexpr int kMostGateSlots = 4;
/// No patrol comes in the first round.
constexpr int kEarliestPatrolRound = 2;

// Runs on level entries and presets alike, as both pass through `WithPresets`.
void AllowLevelKeys(const DataNode& level) {
    level.AllowOnly({"use", "scene", "title", "story", "biome", "seed", "board", "partyLevel", "strength", "units",
                     "pickups", "stance", "patrol", "objective", "rules", "progress", "overrides"});
}

/// Some keys of a level that several levels share: a board, a warband, a campaign's settings.
struct Preset {
    static constexpr std::string_view kKind = "preset";
    DataNode keys;
};

} // namespace

// Declared ahead of `WithPresets`, which reads presets: a specialization has to be declared before
// its first use. It stands outside the unnamed namespace because it specializes a template of
// `sixfold`.
template <> struct Codec<Preset> {
    static void Read(Preset& preset, const DataNode& node, const ReadContext& /*context*/);
};

namespace {

/// `entry` laid over the presets that it uses.
DataNode WithPresets(const DataNode& entry) {
    AllowLevelKeys(entry);
    const DataNode& use = entry["use"];
    DataNode merged = DataNode::Map(entry);
    // `use` may be one name or a list. Later presets win over earlier ones, and the entry wins
    // over them all: with `use: [a, b]`, a `biome` in both comes from b unless the entry has its
    // own.
    for (const DataNode& name : use.IsScalar() ? std::vector{use} : use.Items()) {
        merged = merged.MergedWith(ReadAs<Asset<Preset>>(name)->keys);
    }
    return merged.MergedWith(entry);
}

// For parts that the level cannot do without. Parts that a scene may lack are looked up with
// `FindFirst` and skipped when null.
template <class T> T& Require(const DataNode& level) {
    const Ref<T> found = FindFirst<T>();
    if (!found) level.Fail(fmt::format("the level's scene has no {}", TypeName<T>()));
    return *found;
}

// Leaves `value` as it was for a null node, so what the scene or the code set beforehand serves as
// the default.
template <class T> void ReadIfGiven(T& value, const DataNode& node) {
    if (!node.IsNull()) ReadValue(value, node);
}

/// The same name always gets the same scenery.
int SeedOf(const std::string& name) {
    int seed = 0;
    // The remainder keeps the seed below 1000003, so the next multiplication by 31 fits an int.
    // For "ab" it goes 97, then 97 * 31 + 98 = 3105.
    for (const unsigned char letter : name) seed = (seed * 31 + letter) % 1000003;
    return seed;
}

// Has to run before the cast is placed, because `LevelInfo::AdjustUnit` takes its strengths from
// here when a unit wakes.
LevelInfo& Introduce(const DataNode& level) {
    // With the controller, to be awake before any unit is. The first root may be the last scene's music, about to go.
    LevelInfo& info = *Require<GameControlQN>(level).object().Add<LevelInfo>();
    level["story"].AllowOnly({"start", "end"});
    info.title = level["title"].Text();
    info.storyStart = level["story"]["start"].Text();
    info.storyEnd = level["story"]["end"].Text();
    StoryManager& story = *info.object().Add<StoryManager>();
    story.startStory = info.storyStart;
    story.showStartStory = !info.storyStart.empty();
    story.endStory = info.storyEnd.empty() ? "The field is yours." : info.storyEnd;
    ReadIfGiven(info.partyLevel, level["partyLevel"]);
    // Unless the level says otherwise, its units are a match for the party: `partyLevel: 4` alone
    // gives strength 4, and `strength: 5.5` beside it replaces that.
    info.strength = static_cast<float>(info.partyLevel);
    ReadIfGiven(info.strength, level["strength"]);
    if (info.partyLevel < 1 || info.strength <= 0) level.Fail("partyLevel and strength are above 0");
    return info;
}

// Null if the mark is not on the map; each caller decides whether that is allowed.
Ref<Tile> AtMostOne(const LevelBoard& board, char mark, const DataNode& level) {
    const TileList tiles = board.Marked(mark);
    if (tiles.size() > 1) level["board"]["map"].Fail(fmt::format("a map has at most one '{}'", mark));
    return tiles.empty() ? nullptr : tiles.front();
}

// Needs the cast in place, since `keyUnit`, `target` and `item` are marks that are looked up among
// placed units and pick-ups.
void SetObjective(const DataNode& level, const LevelBoard& board, const LevelCast& cast) {
    const DataNode& keys = level["objective"];
    keys.AllowOnly({"win", "target", "item", "rounds", "lose", "keyUnit", "stunKeyUnit", "timeLimit"});
    auto& objective = Require<ObjectiveManager>(level);
    ReadIfGiven(objective.isTutorial, level["progress"]["isTutorial"]);
    ReadIfGiven(objective.winObj, keys["win"]);
    ReadIfGiven(objective.lossObj, keys["lose"]);
    ReadIfGiven(objective.roundsToSurvive, keys["rounds"]);
    ReadIfGiven(objective.timeLimit, keys["timeLimit"]);
    ReadIfGiven(objective.stunKeyUnit, keys["stunKeyUnit"]);
    // Worked out after `win` and `lose` are read, so it also covers values that came with the
    // scene.
    objective.hasSpecialObjective = objective.winObj != WinObjective::none || objective.lossObj != LossCondition::none;
    objective.exitTile = AtMostOne(board, sign::kExit, level);
    objective.keyUnit = cast.UnitOn(keys["keyUnit"]);

    const Ref<UnitQN> target = cast.UnitOn(keys["target"]);
    // One key serves three fields, and the win condition picks which. A target under any condition
    // but these two becomes the escort.
    if (objective.winObj == WinObjective::killSpecificEnemy) objective.enemyToKill = target;
    else if (objective.winObj == WinObjective::changeUnitFaction) objective.targetToChangeFaction = target;
    else objective.escort = target;

    const Ref<CollectibleQN> item = cast.PickupOn(keys["item"]);
    (objective.winObj == WinObjective::retrieveItem ? objective.itemToRetrieve : objective.itemToPickup) = item;
}

void SetPatrol(const DataNode& level, const LevelBoard& board, LevelCast& cast) {
    // Built before the keys are looked at, so a gate drawn on the map appears even in a level
    // without a patrol.
    const Ref<ClipAnimation> gate = board.BuildDoor(sign::kPatrolGate);
    const DataNode& keys = level["patrol"];
    if (keys.IsNull()) return;
    keys.AllowOnly({"members", "chance", "count", "firstRound", "faction"});
    const TileList entries = board.Marked(sign::kPatrolEntry);
    if (entries.empty()) keys.Fail("a patrol needs an 'R' on the map to arrive at");
    if (gate && Count(entries) > kMostGateSlots) keys.Fail("at most four units come through a gate");

    auto& patrol = Require<PatrolManager>(level);
    // Enlisting gives the template and also tells `LevelInfo` about the unit, so patrol members
    // are scaled when they wake.
    for (const DataNode& member : keys.Required("members").Items()) patrol.patrolMembers.push_back(cast.Enlist(member));
    patrol.chanceOfPatrol = keys.Required("chance").AsInt();
    patrol.maxPatrolsToAppear = keys.Required("count").AsInt();
    patrol.allowAlliedPatrols = keys.Has("faction");
    patrol.patrolFactionID = LevelCast::FactionOf(keys["faction"]);
    // The map chooses how the patrol arrives: with a gate, the entry tiles become its slots, which
    // is why their number is limited above; without one, `entrySlots` is left alone.
    patrol.newPatrolMethod = !gate;
    patrol.doorAnimation = gate;
    if (gate) patrol.entrySlots = entries;

    const int firstRound = keys.Has("firstRound") ? keys["firstRound"].AsInt() : kEarliestPatrolRound;
    patrol.delayArrival = firstRound > kEarliestPatrolRound;
    // `arrivalTurn` is one less than the round in the level: `firstRound: 5` gives a delay with
    // turn 4. A `firstRound` of 2 or less gives no delay and turn 0.
    patrol.arrivalTurn = patrol.delayArrival ? firstRound - 1 : 0;
}

void SetDoor(const DataNode& level, const LevelBoard& board) {
    const Ref<Tile> door = AtMostOne(board, sign::kDoor, level);
    const TileList leverTiles = board.Marked(sign::kLever);
    // True in both bad cases: a door without levers (true == true) and levers without a door
    // (false == false).
    if (static_cast<bool>(door) == leverTiles.empty()) level["board"]["map"].Fail("a door and a lever go together");
    if (!door) return;

    auto& levers = Require<LeverManager>(level);
    levers.doorTile = door;
    levers.openTiles = leverTiles;
    levers.doorAnimation = board.BuildDoor(sign::kDoor);
    levers.leverAnimation = board.BuildLevers();
}

// Placed units come first, then those that factions may spawn and those for hire. The latter two
// are not on the board yet, but `LevelInfo` must know them before they wake.
void SetCast(const DataNode& level, const GridManager& grid, LevelCast& cast) {
    cast.Place(level["units"], level["pickups"], level["board"]["map"]);
    for (const auto& faction : grid.factionList) {
        for (const FactionSpawnInfo& entry : faction->spawnInfo) {
            for (const Ref<UnitQN> unit : entry.unitPrefabs) cast.Enlist(unit);
        }
    }
    auto& switcher = Require<FactionSwitcher>(level);
    // Read after `Place`, which is given the units that the joiners are drawn from.
    switcher.sideSwitchers = cast.Joiners();
    if (const Ref<MercManager> mercenaries = FindFirst<MercManager>()) {
        for (const Ref<UnitQN> unit : mercenaries->mercsList) cast.Enlist(unit);
    }
}

/// What is only a matter of setting fields of the shared scene.
DataNode Expand(const std::string& /*name*/, const DataNode& entry) {
    // Works on data alone and touches no live object; `Populate` does the part that needs the
    // scene's components. Both merge the presets for themselves, as each is handed the raw entry.
    const DataNode level = WithPresets(entry);
    DataNode children = DataNode::Map(level);
    if (level.Has("rules")) children.SetAt({"GameControl", "GameControlQN"}, level["rules"]);
    // The path goes one step deeper than its neighbours because `stance` is a single field, while
    // `rules` and `progress` are maps of fields.
    if (level.Has("stance")) children.SetAt({"AIManager", "AIManager", "aIStance"}, level["stance"]);
    if (level.Has("progress")) children.SetAt({"ProgressManager", "ProgressManager"}, level["progress"]);

    DataNode scene = DataNode::Map(level);
    scene.Set("base", level.Has("scene") ? level["scene"] : DataNode::Scalar(std::string(kSharedScene), level));
    // `overrides` is merged last, so it wins over `rules`, `stance` and `progress` where they set
    // the same field.
    scene.Set("children", level.Has("overrides") ? children.MergedWith(level["overrides"]) : children);
    return scene;
}

// The order matters. The cast keeps references to the board and the `LevelInfo`, so both exist
// first; objectives and patrols then use the cast. The board also has to be finished before the
// camera can frame its area.
void Populate(const std::string& name, const DataNode& entry) {
    const DataNode level = WithPresets(entry);
    const auto biome = ReadAs<Asset<Biome>>(level.Required("biome"));
    int seed = SeedOf(name);
    // A seed in the level replaces the one from its name, so the scenery can be changed without
    // renaming the level.
    ReadIfGiven(seed, level["seed"]);

    auto& grid = Require<GridManager>(level);
    const LevelBoard board(grid, level.Required("board"), biome, seed);
    LevelCast cast(board, Introduce(level));
    SetCast(level, grid, cast);
    SetObjective(level, board, cast);
    SetPatrol(level, board, cast);
    SetDoor(level, board);

    Require<CameraControl>(level).Frame(board.Area());
    if (const Ref<AudioManager> audio = FindFirst<AudioManager>()) {
        // A footing that names no `GroundType` keeps the scene's own value.
        audio->groundType = ParseEnum<GroundType>(biome->footing).value_or(audio->groundType);
        // The biome only fills a gap: a clip already set in the scene or through `overrides`
        // stays.
        if (!audio->ambienceClip) audio->ambienceClip = biome->ambience;
    }
}

const SceneKind levels({"level", &Expand, &Populate});
const RegisterAssets<Preset> registeredAssets;

} // namespace

int PartyLevelOf(const std::string& levelName) {
    int partyLevel = 1;
    // Presets are merged here too, so a `partyLevel` that comes from a shared preset is found.
    // Without one the result is 1, the same default as in `LevelInfo`.
    ReadIfGiven(partyLevel, WithPresets(ContentIndex::Current().Resolved("level", levelName))["partyLevel"]);
    return partyLevel;
}

void Codec<Preset>::Read(Preset& preset, const DataNode& node, const ReadContext& /*context*/) {
    // Goes back through `WithPresets`, so a preset can build on other presets in the same way as a
    // level does.
    preset.keys = WithPresets(node);
}

} // namespace sixfold
