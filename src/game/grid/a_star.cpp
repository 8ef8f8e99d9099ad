#include "game/grid/a_star.h"

#include "engine/core/log.h"
#include "game/grid/tile.h"

namespace sixfold {
namespace {

using Expansion = void (Tile::*)(const Tile& destination, std::vector<Tile*>& open);

/// One run of the search. The tiles hold its bookkeeping for as long as it lives, so runs must not overlap.
class Search {
public:
    Search(Tile& origin, Tile& destination, Expansion expand) : cleanUp_(destination) {
        origin.scoreG = 0;
        Tile* current = &origin;
        while (current && current != &destination) {
            closed_.push_back(current);
            current->listState = ListState::Close;
            (current->*expand)(destination, open_);
            current = TakeBest();
        }
        arrived_ = current != nullptr;
    }

    /// Following `parent` from here leads back to the origin. Null when there is no way.
    Tile* End() const { return arrived_ ? &cleanUp_.destination : nullptr; }

private:
    static Tile* TakeBest() {
        if (open_.empty()) return nullptr;
        const auto best = std::ranges::min_element(open_, {}, &Tile::scoreF);
        Tile* tile = *best;
        open_.erase(best);
        return tile;
    }

    // Shared by all runs, which so allocate nothing.
    static inline std::vector<Tile*> open_;
    static inline std::vector<Tile*> closed_;

    /// Wipes the run from the tiles, also when a vanished neighbour cuts it short: a member is destroyed even when
    /// the constructor throws, and the next run must find the tiles unmarked and the lists empty.
    struct CleanUp {
        explicit CleanUp(Tile& tile) : destination(tile) {}
        CleanUp(const CleanUp&) = delete;
        CleanUp& operator=(const CleanUp&) = delete;
        ~CleanUp() {
            AStar::ResetGraph(destination, open_, closed_);
            open_.clear();
            closed_.clear();
        }
        Tile& destination;
    };

    CleanUp cleanUp_;
    bool arrived_ = false;
};

} // namespace

void Tile::Relax(Tile& neighbour, const Tile& destination, std::vector<Tile*>& open) {
    const float cost = scoreG + 1;
    if (neighbour.listState == ListState::Unassigned) {
        neighbour.scoreH = DistanceBetween(neighbour.pos, destination.pos);
        neighbour.listState = ListState::Open;
        open.push_back(&neighbour);
    } else if (neighbour.listState == ListState::Close || cost >= neighbour.scoreG) {
        return;
    }
    neighbour.parent = this;
    neighbour.scoreG = cost;
    neighbour.UpdateScoreF();
}

void Tile::ProcessWalkableNeighbour(const Tile& destination, std::vector<Tile*>& open) {
    for (const Ref<Tile> link : neighbours) {
        Tile& neighbour = *link;
        if (neighbour.IsOpenGround() || &neighbour == &destination) Relax(neighbour, destination, open);
    }
}

void Tile::ProcessAllNeighbours(const Tile& destination, std::vector<Tile*>& open) {
    for (const Ref<Tile> neighbour : neighbours) Relax(*neighbour, destination, open);
}

TileList AStar::SearchWalkableTile(Ref<Tile> originTile, Ref<Tile> destTile) {
    const Search search(*originTile, *destTile, &Tile::ProcessWalkableNeighbour);
    TileList backwards;
    for (Tile* tile = search.End(); tile; tile = tile->parent) backwards.emplace_back(tile);
    return InvertTileArray(backwards);
}

TileList AStar::SearchToOccupiedTile(Ref<Tile> originTile, Ref<Tile> destTile) {
    return SearchWalkableTile(originTile, destTile);
}

std::vector<Vec3> AStar::SearchWalkablePos(Ref<Tile> originTile, Ref<Tile> destTile) {
    std::vector<Vec3> positions;
    for (const Ref<Tile> tile : SearchWalkableTile(originTile, destTile)) {
        if (tile != originTile) positions.push_back(tile->pos);
    }
    return positions;
}

int AStar::Distance(Ref<Tile> srcTile, Ref<Tile> targetTile) {
    if (!srcTile || !targetTile) {
        Log::Warning("Error - source or target tile are null!");
        return 0;
    }
    const Search search(*srcTile, *targetTile, &Tile::ProcessAllNeighbours);
    int steps = -1;
    for (const Tile* tile = search.End(); tile; tile = tile->parent) ++steps;
    return steps;
}

void AStar::ResetGraph(Tile& hTile, const std::vector<Tile*>& oList, const std::vector<Tile*>& cList) {
    const auto reset = [](Tile* tile) {
        tile->listState = ListState::Unassigned;
        tile->parent = nullptr;
    };
    reset(&hTile);
    std::ranges::for_each(oList, reset);
    std::ranges::for_each(cList, reset);
}

} // namespace sixfold
