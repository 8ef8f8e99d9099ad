/*
 * Holds the board's path, distance, range and movement searches against slow reference versions on
 * random boards, then pins down special cases on small hand-made ones. PlainSearch serves both as
 * the path rule and, with overAnything set, as the distance rule, which PlainRings uses in turn.
 * PlainMovement repeats NextMovementPass and carries the zone from one pass to the next. Results
 * are compared as text in list order, so the references must match the order of tiles as well as
 * the set.
 */
#include "engine/core/lists.h"
#include "engine/core/random.h"
#include "game/battle/unit_control.h"
#include "game/grid/a_star.h"
#include "game/grid/board_test.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

// The board's searches take short cuts for speed. These are the same rules written out plainly, to hold them to.

TileList PlainSearch(Ref<Tile> origin, Ref<Tile> goal, bool overAnything) {
    // A tile with an entry here has been seen. One that is seen but no longer in the open list is
    // finished and is not opened again, even if a cheaper way to it turns up.
    std::map<Tile*, float> cost{{origin.Get(), 0}};
    std::map<Tile*, Ref<Tile>> cameFrom;
    // Steps cost 1 each while the estimate is a distance in world units, so the estimate grows
    // with the tile size and the cost does not.
    const auto score = [&](Ref<Tile> tile) { return cost[tile.Get()] + DistanceBetween(tile->pos, goal->pos); };
    TileList open;
    // If origin and goal are the same the loop does not run, and the path is that single tile.
    for (Ref<Tile> current = origin; current != goal;) {
        for (const Ref<Tile> next : current->neighbours) {
            // The goal is let through even when it is not open ground, so a path can end on an
            // occupied tile.
            if (!overAnything && next != goal && !next->IsOpenGround()) continue;
            const bool isNew = !cost.contains(next.Get());
            if (isNew) open.push_back(next);
            if (!isNew && (!Contains(open, next) || cost[current.Get()] + 1 >= cost[next.Get()])) continue;
            cost[next.Get()] = cost[current.Get()] + 1;
            cameFrom[next.Get()] = current;
        }
        if (open.empty()) return {};
        // On a tie min_element gives the first of the lowest, which is the tile that has been open
        // longest. A tile whose cost drops keeps its place in the list.
        current = *std::ranges::min_element(open, {}, score);
        RemoveFirst(open, current);
    }
    TileList path;
    // The origin has no entry in cameFrom, so looking it up yields a null tile and ends the walk
    // back.
    for (Ref<Tile> tile = goal; tile; tile = cameFrom[tile.Get()]) path.insert(path.begin(), tile);
    return path;
}

TileList PlainRings(Ref<Tile> root, int nearest, int farthest) {
    TileList found;
    // The first ring is the root's own neighbours. With farthest at zero or below the loop is
    // skipped and the result is empty.
    TileList ring = root->neighbours;
    for (int i = 0; i < farthest; ++i) {
        TileList next;
        for (const Ref<Tile> tile : ring) {
            for (const Ref<Tile> n : tile->neighbours) {
                if (!Contains(found, n) && !Contains(ring, n) && !Contains(next, n)) next.push_back(n);
            }
        }
        // The root is a neighbour of its neighbours and so turns up in the second ring. It is left
        // out here, after the next ring has been gathered.
        std::ranges::copy_if(ring, std::back_inserter(found), [root](Ref<Tile> tile) { return tile != root; });
        ring = next;
    }
    // At a farthest of 1 the lower limit is not applied: nearest 2 with farthest 1 still gives all
    // the neighbours. With farthest 3, nearest 2 keeps just the tiles three steps away.
    if (farthest == 1) return found;
    std::erase_if(found, [&](Ref<Tile> tile) { return Count(PlainSearch(tile, root, true)) - 1 <= nearest; });
    return found;
}

/// The open tiles one step on from `frontier`. A hostile unit's neighbours may be entered but not left.
TileList NextMovementPass(Ref<Tile> root, const TileList& frontier, TileList& zone) {
    // Tells whether a tile's unit is hostile to the one on the root; a root without a unit is held
    // up by nobody. Stun and ignoreForZoneOfControl are not looked at here and have their own test
    // below.
    const auto holds = [root](Ref<Tile> tile) {
        return root->unit && tile->unit && UnitControl::AreHostile(root->unit->factionID, tile->unit->factionID);
    };
    TileList next;
    for (const Ref<Tile> tile : frontier) {
        for (const Ref<Tile> n : tile->neighbours) {
            if (n->IsOpenGround() && !Contains(next, n) && !Contains(zone, n)) next.push_back(n);
            // A hostile unit is noticed from a frontier tile beside it. That tile has already been
            // entered and stays out of the zone, while the unit's other open neighbours are
            // barred. Adding them to the zone stops later picks, and removing them from next
            // undoes picks made earlier in this pass.
            for (const Ref<Tile> m : holds(n) ? n->neighbours : TileList()) {
                if (m->IsOpenGround() && !Contains(frontier, m)) zone.push_back(m);
                RemoveFirst(next, m);
            }
        }
    }
    return next;
}

TileList PlainMovement(Ref<Tile> root, int range) {
    // Lives across the passes, so a tile barred in one pass stays barred in the later ones.
    TileList zone;
    TileList frontier{root};
    TileList reached;
    for (int pass = 0; pass < range; ++pass) {
        frontier = NextMovementPass(root, frontier, zone);
        for (const Ref<Tile> tile : frontier) {
            // A pass may step back onto earlier tiles, so each is noted at its first visit, which
            // also fixes the order of the result.
            if (tile != root && !Contains(reached, tile)) reached.push_back(tile);
        }
    }
    return reached;
}

std::string ClutteredRows(RandomSource& random) {
    constexpr std::string_view kCells = "..........~~Taefg";
    std::string rows = "a e";
    // Fills an 8 by 8 board. The first two cells are fixed, so there is at least one hero and one
    // enemy, and a slash goes in before cells 8, 16 and so on.
    for (int cell = 2; cell < 64; ++cell) {
        rows += cell % 8 == 0 ? "/" : " ";
        rows += kCells.at(random.Range(0, Count(kCells)));
    }
    return rows;
}

using SearchTest = BoardTest;

TEST_F(SearchTest, PathsAndRangesAreThoseOfThePlainRulesOnClutteredBoards) {
    // The fixed seed gives the same boards and walls on every run, so a mismatch can be repeated.
    RandomSource random(7);
    for (int board = 0; board < 8; ++board) {
        // On large tiles the estimate outweighs the cost, which is where the order of ties shows most.
        const std::string size = board < 4 ? "1" : "2.5";
        // Hex and square boards take turns, so both tile sizes are tried on both shapes.
        LoadScene(AddLevel(board % 2 == 0 ? TileType::Hex : TileType::Square, ClutteredRows(random),
                           "overrides: {Board: {GridManager: {gridSize: " + size + "}}}"));
        const TileList tiles = GridManager::GetAllTiles();
        const auto anyTile = [&] { return tiles.at(random.Range(0, Count(tiles))); };
        for (int wall = 0; wall < 25; ++wall) anyTile()->AddWall(random.Range(0.0F, 360.0F));

        for (const Ref<Tile> from : tiles) {
            const Ref<Tile> to = anyTile();
            const int nearest = random.Range(0, 3);
            // Ranges of zero and below are drawn too and must give the same empty result on both
            // sides.
            const int range = random.Range(-1, 6);
            SCOPED_TRACE("board " + std::to_string(board) + ": " + Places({from, to}));
            ASSERT_EQ(Places(AStar::SearchWalkableTile(from, to)), Places(PlainSearch(from, to, false)));
            // A path of n tiles has n - 1 steps, and no path at all has no tiles and gives -1, the
            // same value Distance uses for out of reach.
            ASSERT_EQ(GridManager::Distance(from, to), Count(PlainSearch(from, to, true)) - 1);
            ASSERT_EQ(Places(GridManager::GetTilesWithinRange(from, nearest, range)),
                      Places(PlainRings(from, nearest, range)));
            ASSERT_EQ(Places(GridManager::GetWalkableTilesWithinRange(from, range)),
                      Places(PlainMovement(from, range)));
        }
    }
}

TEST_F(SearchTest, PathsGoAroundButDistanceGoesOverAndOnlyWallsStopIt) {
    LoadScene(AddLevel(TileType::Square, "a ~ e/. . ./. . .", "", "walls: {full: [2 2 N W]}"));
    // The walk takes four steps round the gap at 1,0, while the distance below goes over it and is
    // 2.
    EXPECT_EQ(Places(AStar::SearchWalkableTile(At(0, 0), At(2, 0))), "0,0 0,1 1,1 2,1 2,0");
    // The list of positions leaves out the starting tile, which is why a search from a tile to
    // itself comes back empty.
    EXPECT_EQ(AStar::SearchWalkablePos(At(0, 0), At(0, 1)), std::vector{At(0, 1)->pos});
    EXPECT_EQ(AStar::InvertArray({At(0, 0)->pos, At(0, 1)->pos}), (std::vector{At(0, 1)->pos, At(0, 0)->pos}));
    EXPECT_TRUE(AStar::SearchWalkablePos(At(0, 0), At(0, 0)).empty());
    EXPECT_EQ(GridManager::Distance(At(0, 0), At(2, 0)), 2);
    EXPECT_EQ(GridManager::Distance(At(0, 0), nullptr), 0);

    EXPECT_EQ(GridManager::Distance(At(0, 0), At(2, 2)), -1);
    // Angle 90 points east, so this opens the west wall of 2,2 from the other side and returns the
    // tile behind it. The north wall still stands, but one opening is enough for the distance of
    // 4.
    EXPECT_EQ(At(1, 2)->RemoveWall(90), At(2, 2));
    EXPECT_EQ(GridManager::Distance(At(0, 0), At(2, 2)), 4);
}

TEST_F(SearchTest, ASearchCutShortByAVanishedTileLeavesTheNextOneSound) {
    LoadScene(AddLevel(TileType::Square, ". . ./. . ./. . ."));
    const Ref<Tile> from = At(0, 0);
    const Ref<Tile> to = At(2, 2);
    // The neighbours still list the destroyed tile, so a search that comes to it throws halfway.
    // Three rounds in both directions would show anything a broken search left for the next.
    DestroyNow(At(1, 1)->object());
    for (int search = 0; search < 3; ++search) {
        EXPECT_ANY_THROW(AStar::SearchWalkableTile(from, to));
        EXPECT_ANY_THROW(GridManager::Distance(to, from));
    }
    // The dead entries must go before searching again. The board's own list can hold the destroyed
    // tile as well, hence the check for null.
    for (const Ref<Tile> tile : GridManager::GetAllTiles()) {
        if (tile) std::erase_if(tile->neighbours, [](Ref<Tile> neighbour) { return !neighbour; });
    }
    EXPECT_EQ(Places(AStar::SearchWalkableTile(from, to)), Places(PlainSearch(from, to, false)));
    EXPECT_EQ(GridManager::Distance(to, from), 4);
}

TEST_F(SearchTest, OnlyAnAlertEnemyHoldsAMoverUp) {
    const auto passes = [] { return Contains(GridManager::GetWalkableTilesWithinRange(At(0, 0), 6), At(3, 0)); };
    LoadScene(AddLevel(TileType::Hex, "a . . . ./~ e ~ ~ ~"));
    const Ref<UnitQN> guard = At(1, 1)->unit;
    // The first pass enters 1,0, which touches the guard at 1,1. From there the guard bars 2,0,
    // and with no ground in the lower row the rest of the upper row is out of reach.
    EXPECT_EQ(Places(GridManager::GetWalkableTilesWithinRange(At(0, 0), 6)), "1,0");
    EXPECT_TRUE(GridManager::HasHostileAdjacent(At(0, 0)->unit, At(1, 0)));
    EXPECT_TRUE(GridManager::HasControlAdjacent(At(0, 0)->unit, At(1, 0)));
    EXPECT_FALSE(GridManager::HasControlAdjacent(At(0, 0)->unit, At(0, 0)));
    EXPECT_TRUE(GridManager::HasZonedAdjacent(At(0, 0), {At(1, 0)}));
    EXPECT_FALSE(GridManager::HasZonedAdjacent(At(0, 0), {At(2, 0)}));

    // Each change is taken back before the next, so stun, the ignore flag and the faction are
    // shown to lift the hold one by one.
    guard->stun = 1;
    EXPECT_TRUE(passes());
    guard->stun = 0;
    guard->ignoreForZoneOfControl = true;
    EXPECT_TRUE(passes());
    guard->ignoreForZoneOfControl = false;
    guard->factionID = kAllyFactionID;
    EXPECT_TRUE(passes());
}

TEST_F(SearchTest, LinesAndConesFollowTheAimAndStopAtFullCover) {
    LoadScene(AddLevel(TileType::Square, ". . . . ./. a T . ./. . . . ./. . . . e"));
    // The aim at 4,2 lies three columns over and one row down, nearest to due east, so the line
    // runs along row 1 and misses the aimed tile. With the last argument false it ends at the tree
    // tile 2,1, which is still included.
    EXPECT_EQ(Places(GridManager::GetTileInLine(At(1, 1), At(4, 2), 5, true)), "2,1 3,1 4,1");
    EXPECT_EQ(Places(GridManager::GetTileInLine(At(1, 1), At(4, 2), 5, false)), "2,1");

    // An aim exactly along a diagonal falls on the edge of two sides: each diagonal fires, turning the same way round,
    // so the one where the angle wraps past 360 degrees is no exception.
    LoadScene(AddLevel(TileType::Square, ". . . . ./. . . . ./. . a . ./. . . . ./. . . . ."));
    // With east at 90 degrees and south at 0, the aim at 3,3 is 45 and fires east. The aim at 1,3
    // is 315 and goes up to 360, which has to be read as 0, south.
    const std::pair<Ref<Tile>, const char*> diagonals[] = {
        {At(3, 3), "3,2 4,2"}, {At(1, 3), "2,3 2,4"}, {At(1, 1), "1,2 0,2"}, {At(3, 1), "2,1 2,0"}};
    for (const auto& [aim, line] : diagonals) {
        EXPECT_EQ(Places(GridManager::GetTileInLine(At(2, 2), aim, 2, true)), line) << aim->object().name;
    }

    LoadScene(AddLevel(TileType::Hex, ". . . . ./. . . . ./. . a . ./. . . . ./. . . . e"));
    // Hex rows are staggered, so one straight direction leads from 2,2 through 2,1 to 3,0. The
    // board ends there, which leaves two tiles out of a range of 3.
    EXPECT_EQ(Places(GridManager::GetTileInLine(At(2, 2), At(2, 1), 3, false)), "2,1 3,0");
    EXPECT_EQ(Places(GridManager::GetTileInCone60(At(2, 2), At(2, 0), 2, false)), "1,1 2,1 1,0 2,0 3,0");
    EXPECT_EQ(Places(GridManager::GetTileInCone60(At(2, 2), At(2, 4), 2, false)), "1,3 2,3 1,4 2,4 3,4");
}

} // namespace
} // namespace sixfold
