/*
 * Finds the tiles within a range, line, cone or walk of a starting tile by following the links
 * between neighbours. Plain ranges spread ring by ring, and a cone is such a range cut down by
 * angle and sight. Walking uses a flood of its own, held back by blocked ground and by enemies.
 * Both kinds of spread note membership in bits on the tiles themselves, so they must not overlap
 * in time on the same board, be it nested or on several threads.
 */
#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "game/battle/unit_control.h"
#include "game/grid/a_star.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

/// A cone reaches a little past the two lines of hexes that bound it.
constexpr float kConeHalfWidth = 33;

/// Tiles in the order they were added, each once. Membership is a bit on the tile, so sets that live at the same
/// time need different bits.
class TileSet {
public:
    // Bit 2 gives the mask 4. The mask has eight bits, so `bit` has to lie between 0 and 7.
    explicit TileSet(int bit) : mask_(static_cast<std::uint8_t>(1 << bit)) {}
    // A copy would share the bit with its source, and clearing one would spoil the other.
    TileSet(const TileSet&) = delete;
    TileSet& operator=(const TileSet&) = delete;
    // Leaves no bit behind on the tiles, or the next set using this bit would take them for its
    // own members.
    ~TileSet() { Clear(); }

    bool Has(const Tile& tile) const { return (tile.setBits & mask_) != 0; }
    const std::vector<Tile*>& Tiles() const { return tiles_; }

    void Add(Tile& tile) {
        if (Has(tile)) return;
        tile.setBits |= mask_;
        tiles_.push_back(&tile);
    }

    void Remove(Tile& tile) {
        if (!Has(tile)) return;
        tile.setBits ^= mask_;
        RemoveFirst(tiles_, &tile);
    }

    void Clear() {
        // A listed tile has the bit set, so flipping it clears it; the bits of other sets stay as
        // they are.
        for (Tile* tile : tiles_) tile->setBits ^= mask_;
        tiles_.clear();
    }

    // Mask and list change hands together, so each tile's bit still agrees with the set that lists
    // it, and no tile needs to be touched.
    void Swap(TileSet& other) {
        std::swap(mask_, other.mask_);
        tiles_.swap(other.tiles_);
    }

private:
    std::uint8_t mask_;
    std::vector<Tile*> tiles_;
};

/// Spreads over open ground one step a pass. Meeting an enemy closes the ground around it, except for what the
/// spread stands on at that moment: a unit can step up to an enemy, but not slip past.
class MovementFlood {
public:
    explicit MovementFlood(Tile& root) : root_(root) {
        // Zones are closed in a loop of their own, before any first step is taken, since an enemy
        // late in the list may close ground that comes early in it. The frontier is still empty
        // here, so ground next to an adjacent enemy is barred even for the first step.
        for (const Ref<Tile> neighbour : root.neighbours) {
            if (HoldsMover(*neighbour)) CloseZoneAround(*neighbour);
        }
        for (const Ref<Tile> neighbour : root.neighbours) {
            if (neighbour->IsOpenGround() && !zone_.Has(*neighbour)) frontier_.Add(*neighbour);
        }
    }

    TileList Run(int passes) {
        for (int pass = 0; pass < passes; ++pass) {
            // The constructor has already made the first step: with 3 passes, pass 0 takes the
            // neighbours and passes 1 and 2 go one step further each. With 0 passes nothing is
            // reached.
            if (pass > 0) Advance();
            for (Tile* tile : frontier_.Tiles()) reached_.Add(*tile);
        }
        // If the root is open ground, the spread can come back to it.
        reached_.Remove(root_);
        return {reached_.Tiles().begin(), reached_.Tiles().end()};
    }

private:
    bool HoldsMover(const Tile& tile) const {
        // Without a unit on the root nobody counts as an enemy, and no zone is closed.
        const UnitQN* unit = tile.unit.Get();
        return unit && root_.unit && !unit->IsStunned() && !unit->ignoreForZoneOfControl &&
               UnitControl::AreHostile(root_.unit->factionID, unit->factionID);
    }

    void CloseZoneAround(const Tile& enemyTile) {
        for (const Ref<Tile> neighbour : enemyTile.neighbours) {
            if (neighbour->IsOpenGround() && !frontier_.Has(*neighbour)) zone_.Add(*neighbour);
            // Takes back ground gathered earlier in this pass, as an enemy may be met only after
            // the tile beside it.
            next_.Remove(*neighbour);
        }
    }

    void Advance() {
        for (const Tile* tile : frontier_.Tiles()) {
            for (const Ref<Tile> link : tile->neighbours) {
                Tile& neighbour = *link;
                // Tiles from earlier passes are not filtered out and may be gathered again;
                // `reached_` still holds each once.
                if (next_.Has(neighbour) || zone_.Has(neighbour)) continue;
                if (neighbour.IsOpenGround()) next_.Add(neighbour);
                else if (HoldsMover(neighbour)) CloseZoneAround(neighbour);
            }
        }
        // After the swap `next_` holds the old frontier, so clearing it drops those tiles and
        // frees their bit for the next pass.
        frontier_.Swap(next_);
        next_.Clear();
    }

    Tile& root_;
    TileSet frontier_{0};
    TileSet next_{1};
    TileSet zone_{2};
    TileSet reached_{3};
};

/// Which of the equal sectors of a full turn holds `angle`, counted from 0 degrees.
int SectorOf(float angle, float width) { return static_cast<int>(Wrap(angle, 360) / width); }

} // namespace

int GridManager::Distance(Ref<Tile> srcTile, Ref<Tile> targetTile) {
    if (srcTile && targetTile) return AStar::Distance(srcTile, targetTile);
    Log::Warning("Error - incorrect usage of Distance function");
    return 0;
}

TileList GridManager::GetTilesWithinRange(Ref<Tile> rootHT, int rangeMin, int rangeMax) {
    if (!rootHT) return {};
    if (rangeMax == 1) return rootHT->neighbours;

    TileSet met(0);
    met.Add(*rootHT);
    TileList tiles;
    int ringBegin = 0;
    // `met` doubles as the queue, with the last ring between `ringBegin` and `ringEnd`. Inside a
    // hex board ring 1 looks at entry 0 and adds six tiles, and ring 2 looks at entries 1 to 6. A
    // ring that adds nothing ends the search early.
    for (int ring = 1; ring <= rangeMax && ringBegin < Count(met.Tiles()); ++ring) {
        const int ringEnd = Count(met.Tiles());
        for (int i = ringBegin; i < ringEnd; ++i) {
            for (const Ref<Tile> neighbour : met.Tiles()[i]->neighbours) {
                if (met.Has(*neighbour)) continue;
                met.Add(*neighbour);
                // The search never counts fewer steps than the ring, so only the inner rings need it.
                if (ring > rangeMin || Distance(neighbour, rootHT) > rangeMin) tiles.push_back(neighbour);
            }
        }
        ringBegin = ringEnd;
    }
    return tiles;
}

TileList GridManager::GetWalkableTilesWithinRange(Ref<Tile> rootHT, int range) {
    // Unlike GetTilesWithinRange, this needs a root that is not null.
    return MovementFlood(*rootHT).Run(range);
}

TileList GridManager::GetTileInLine(Ref<Tile> tileOrigin, Ref<Tile> targetTile, int range, bool includeNonLOS) {
    const float width = SideWidth(instance->type);
    // A square's neighbours lie on the edges of the sectors, a hex's in their middles.
    const float shift = instance->type == TileType::Square ? width / 2 : 0;
    // On a hex board a target at 100 degrees lies in sector 1, which runs from 60 up to 120.
    const int aim = SectorOf(tileOrigin->AngleTo(targetTile->pos) + shift, width);

    TileList line;
    // Each step starts from the last tile found and takes a neighbour in the same sector, while
    // sight is always measured from the origin. The line ends early at the board's edge or where
    // no neighbour in that direction can be seen.
    for (Ref<Tile> tile = tileOrigin; Count(line) < range; tile = line.back()) {
        const auto next = std::ranges::find_if(tile->neighbours, [&](Ref<Tile> neighbour) {
            return SectorOf(tile->AngleTo(neighbour->pos) + shift, width) == aim &&
                   (includeNonLOS || IsInLOS(neighbour, tileOrigin));
        });
        if (next == tile->neighbours.end()) break;
        line.push_back(*next);
    }
    return line;
}

TileList GridManager::GetTileInCone60(Ref<Tile> tileOrigin, Ref<Tile> targetTile, int range, bool includeNonLOS) {
    constexpr float kWidth = SideWidth(TileType::Hex);
    // Half a sector is added so that cones are centred on multiples of 60: a target at 50 degrees
    // gives sector 1 and the centre 60.
    const int sector = SectorOf(tileOrigin->AngleTo(targetTile->pos) + kWidth / 2, kWidth);
    const float centre = sector == 0 ? 360 : kWidth * static_cast<float>(sector);

    TileList cone = GetAOETile(tileOrigin, range);
    std::erase_if(cone, [&](Ref<Tile> tile) {
        float angle = tileOrigin->AngleTo(tile->pos);
        // Sector 0 lies across the jump from 360 back to 0, so its centre is 360 and small angles
        // are lifted by a turn: 10 becomes 370, ten degrees from the centre, just as 350 is.
        if (sector == 0 && angle < kWidth / 2) angle += 360;
        return std::abs(angle - centre) >= kConeHalfWidth || !(includeNonLOS || IsInLOS(tile, tileOrigin));
    });
    return cone;
}

TileList GridManager::GetAllNeighbouringTile(Ref<Tile> tile) {
    TileList tiles{tile};
    tiles.insert(tiles.end(), tile->neighbours.begin(), tile->neighbours.end());
    return tiles;
}

bool GridManager::HasHostileAdjacent(Ref<UnitQN> srcUnit, Ref<Tile> srcTile) {
    return srcUnit && std::ranges::any_of(srcTile->neighbours, [srcUnit](Ref<Tile> tile) {
               return tile->unit && UnitControl::AreHostile(srcUnit->factionID, tile->unit->factionID);
           });
}

bool GridManager::HasZonedAdjacent(Ref<Tile> srcTile, const TileList& zoneList) {
    return std::ranges::any_of(srcTile->neighbours, [&](Ref<Tile> tile) { return Contains(zoneList, tile); });
}

bool GridManager::HasControlAdjacent(Ref<UnitQN> srcUnit, Ref<Tile> srcTile) {
    const auto isThreatened = [srcUnit](Ref<Tile> tile) { return HasHostileAdjacent(srcUnit, tile); };
    // `srcTile` is tested first, so the nested look at tiles further out is made only when an
    // enemy stands next to it.
    return isThreatened(srcTile) && std::ranges::any_of(srcTile->neighbours, [&](Ref<Tile> step) {
               return step->IsOpenGround() && std::ranges::any_of(step->neighbours, isThreatened);
           });
}

} // namespace sixfold
