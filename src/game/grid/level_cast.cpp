/*
 * Puts the units and pick-ups of a level's legend on the tiles that carry their marks, and records
 * in info_ which units the level needs. Place first checks that the map's free marks are
 * explained, then places units before pick-ups and turns the units towards the other side.
 * PlaceUnit goes through Enlist, which makes the record that PlaceUnit then completes. UnitOn and
 * PickupOn read what Place left on the tiles, so they belong after it.
 */
#include "game/grid/level_cast.h"

#include <fmt/format.h>

#include "engine/core/lists.h"
#include "engine/core/scenes.h"
#include "engine/data/schema.h"
#include "game/battle/collectible_qn.h"
#include "game/grid/grid_manager.h"
#include "game/grid/level_info.h"
#include "game/grid/tile.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

/// In place of a unit or a pick-up: the mark stays empty.
constexpr std::string_view kNothing = "none";

constexpr std::pair<std::string_view, int> kFactionNames[] = {
    {"hero", kHeroFactionID}, {"enemy", kEnemyFactionID}, {"ally", kAllyFactionID}};

bool IsNothing(const DataNode& node) { return node.IsScalar() && node.Text() == kNothing; }

/// A mention is a map, or just the name that would be its `unit`.
DataNode AsMap(const DataNode& mention) {
    if (mention.IsMap()) return mention;
    DataNode map = DataNode::Map(mention);
    map.Set("unit", mention);
    return map;
}

bool IsHeroSide(const UnitQN& unit) { return unit.factionID == kHeroFactionID || unit.factionID == kAllyFactionID; }

Vec3 Middle(const std::vector<Vec3>& points) {
    Vec3 sum;
    for (const Vec3 point : points) sum += point;
    // With no points the divisor is 1 and the result is the origin.
    return sum / static_cast<float>(std::max(Count(points), 1));
}

} // namespace

// A unit without a faction is an enemy, and text that matches none of the names is read as a
// number.
int LevelCast::FactionOf(const DataNode& node) {
    if (node.IsNull()) return kEnemyFactionID;
    for (const auto& [name, id] : kFactionNames) {
        if (node.Text() == name) return id;
    }
    return node.AsInt();
}

void LevelCast::Place(const DataNode& units, const DataNode& pickups, const DataNode& map) {
    for (const char mark : board_.FreeMarks()) {
        const std::string key(1, mark);
        if (!units.Has(key) && !pickups.Has(key)) map.Fail(fmt::format("'{}' is neither a unit nor a pick-up", mark));
    }
    const Ref<Object> parent = Object::Create("Units");
    for (const DataNode::Entry& legend : units.Entries()) {
        for (const Ref<Tile> tile : TilesOf(legend)) PlaceUnit(AsMap(legend.value), tile, parent);
    }
    for (const DataNode::Entry& legend : pickups.Entries()) {
        for (const Ref<Tile> tile : TilesOf(legend)) PlacePickup(legend.value, tile);
    }
    FaceTheEnemy();
}

TileList LevelCast::TilesOf(const DataNode::Entry& legend) const {
    if (legend.key.size() != 1 || !LevelMap::IsFreeMark(legend.key[0])) {
        legend.value.Fail("a mark is one digit, or one small letter other than h");
    }
    // Returns before the check below, so a mark set to none need not be on the map.
    if (IsNothing(legend.value)) return {};
    TileList tiles = board_.Marked(legend.key[0]);
    if (tiles.empty()) legend.value.Fail(fmt::format("'{}' is not on the map", legend.key));
    return tiles;
}

void LevelCast::PlaceUnit(const DataNode& mention, Ref<Tile> tile, Ref<Object> parent) {
    // A deployment tile is refused even while it is empty.
    if (tile->unit || tile->openForPlacement) mention.Fail(tile->object().name + " is taken");
    DataNode kind = mention;
    // These keys concern the single unit, while Enlist deals with what its name stands for and
    // rejects keys it does not know.
    for (const char* ownKey : {"faction", "joins", "alert"}) kind.Erase(ownKey);

    const Ref<UnitQN> unit = Instantiate(Enlist(kind), tile->pos, Quat{}, parent);
    unit->factionID = FactionOf(mention["faction"]);
    unit->triggered = mention.Has("alert") && mention["alert"].AsBool();
    unit->occupiedTile = tile;
    tile->unit = unit;
    placed_.push_back(unit);
    const bool joins = mention.Has("joins") && mention["joins"].AsBool();
    if (joins) joiners_.push_back(unit);
    // The entry exists because Enlist made it above. A joiner counts as a friend whatever its
    // faction.
    info_.units.at(unit->unitName).isFriend = joins || IsHeroSide(*unit);
}

void LevelCast::PlacePickup(const DataNode& name, Ref<Tile> tile) const {
    const auto pickup = Templates::Find<CollectibleQN>("Pickups/" + name.Text());
    if (!pickup) name.Fail(fmt::format("there is no pick-up '{}'", name.Text()));
    if (tile->collectible) name.Fail(tile->object().name + " has a pick-up already");
    GridManager::InsertCollectible(pickup, tile);
}

void LevelCast::FaceTheEnemy() const {
    std::vector<Vec3> heroes;
    std::vector<Vec3> enemies;
    // Deployment tiles count as hero positions, so enemies have something to face before a hero is
    // placed. With such tiles at x = -4 and x = -2 and no unit on that side, enemies look towards
    // x = -3.
    for (const Ref<Tile> tile : board_.Marked(sign::kDeployment)) heroes.push_back(tile->pos);
    for (const Ref<UnitQN> unit : placed_) (IsHeroSide(*unit) ? heroes : enemies).push_back(unit->occupiedTile->pos);
    for (const Ref<UnitQN> unit : placed_) unit->object().LookAt(Middle(IsHeroSide(*unit) ? enemies : heroes));
}

Ref<UnitQN> LevelCast::Enlist(const DataNode& mention) {
    const DataNode fields = AsMap(mention);
    fields.AllowOnly({"unit", "strength", "set"});
    const DataNode& name = fields.Required("unit");
    const auto unit = Templates::Find<UnitQN>("Units/" + name.Text());
    if (!unit) name.Fail(fmt::format("there is no unit '{}'", name.Text()));
    Enlist(unit);

    LevelUnit& entry = info_.units.at(unit->unitName);
    if (fields.Has("strength")) {
        const float strength = fields["strength"].AsFloat();
        if (strength <= 0) fields["strength"].Fail("a strength is above 0");
        // The first strength is compared with itself and passes. Once 1.5 is stored, another 1.5
        // passes and 2 fails.
        if (entry.strength.value_or(strength) != strength) name.Fail("all units of one name have the same strength");
        entry.strength = strength;
    }
    if (fields.Has("set")) entry.fields = entry.fields.MergedWith(fields["set"]);
    return unit;
}

void LevelCast::Enlist(Ref<UnitQN> unit) {
    // A name already listed makes try_emplace report false, which ends the recursion even when two
    // units summon each other.
    if (!unit || !info_.units.try_emplace(unit->unitName).second) return;
    for (const Ref<UnitQN> summoned : unit->summonedUnits) Enlist(summoned);
}

Ref<Tile> LevelCast::OnlyTile(const DataNode& mark) const {
    // Text that is not one character long gives an empty list, and so the same failure as a mark
    // that is absent or repeated.
    const TileList tiles = mark.Text().size() == 1 ? board_.Marked(mark.Text()[0]) : TileList();
    if (tiles.size() != 1) mark.Fail(fmt::format("'{}' must be on the map exactly once", mark.Text()));
    return tiles.front();
}

Ref<UnitQN> LevelCast::UnitOn(const DataNode& mark) const {
    // A key left out is allowed and gives null, while a mark on a tile without a unit is an error.
    if (mark.IsNull()) return nullptr;
    const Ref<UnitQN> unit = OnlyTile(mark)->unit;
    if (!unit) mark.Fail("no unit stands there");
    return unit;
}

Ref<CollectibleQN> LevelCast::PickupOn(const DataNode& mark) const {
    if (mark.IsNull()) return nullptr;
    const Ref<CollectibleQN> pickup = OnlyTile(mark)->collectible;
    if (!pickup) mark.Fail("no pick-up lies there");
    return pickup;
}

} // namespace sixfold
