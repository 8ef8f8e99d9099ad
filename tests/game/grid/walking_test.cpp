/*
 * Checks how agents walk on the floor that a loaded board provides, first by the tiles they cross
 * and then by the status of their paths. A walk polls for the nearest tile until the agent stops,
 * so a detour shows up as a list of coordinates. The board has to be loaded before an agent is
 * warped onto one of its tiles.
 */
#include "engine/navigation/nav_agent.h"
#include "game/grid/board_test.h"

namespace sixfold {
namespace {

class WalkingTest : public BoardTest {
protected:
    static Ref<NavAgent> AgentOn(Ref<Tile> tile) {
        const Ref<NavAgent> agent = Object::Create("Walker")->Add<NavAgent>();
        agent->Warp(tile->pos);
        return agent;
    }

    /// The tiles that the agent is nearest to on its way.
    TileList Walk(Ref<NavAgent> agent, Ref<Tile> goal) {
        TileList crossed;
        EXPECT_TRUE(agent->SetDestination(goal->pos));
        EXPECT_TRUE(RunUntil([&] {
            const Ref<Tile> tile = GridManager::GetNearestTile(agent->object().Position());
            // The poll can find the same tile many times in a row, so a tile is added just when it
            // differs from the last one. A return to an earlier tile would be listed again.
            if (crossed.empty() || crossed.back() != tile) crossed.push_back(tile);
            return !agent->IsWalking();
        }));
        return crossed;
    }
};

TEST_F(WalkingTest, AnAgentGoesAroundCoverWallsAndOtherUnitsToTheVeryCentre) {
    const std::pair<const char*, const char*> barriers[] = {
        {"a . T . e/~ . . . ~", ""}, {"a . e . e/~ . . . ~", ""}, {"a . . . e/~ . . . ~", "walls: {half: [2 0 W S]}"}};
    for (const auto& [rows, walls] : barriers) {
        LoadScene(AddLevel(TileType::Square, rows, "", walls));
        const Ref<NavAgent> agent = AgentOn(At(1, 0));
        EXPECT_EQ(Places(Walk(agent, At(3, 0))), "1,0 1,1 2,1 3,1 3,0") << rows;
        EXPECT_EQ(agent->object().Position(), At(3, 0)->pos);
    }

    // The lower row has two tiles here, and on hexes 2,1 borders 3,0, so the detour is one tile
    // shorter.
    LoadScene(AddLevel(TileType::Hex, "a . T . e/~ . . ~ ~"));
    EXPECT_EQ(Places(Walk(AgentOn(At(1, 0)), At(3, 0))), "1,0 1,1 2,1 3,0");
}

TEST_F(WalkingTest, TheFloorFollowsDoorsAndWalls) {
    LoadScene(AddLevel(TileType::Hex, "a L D . e"));
    const Ref<NavAgent> agent = AgentOn(At(1, 0));
    // A goal beyond the closed door still yields part of a path, while the door's own tile yields
    // none.
    EXPECT_EQ(agent->CalculatePath(At(3, 0)->pos), NavPathStatus::Partial);
    EXPECT_EQ(agent->CalculatePath(At(2, 0)->pos), NavPathStatus::Invalid);
    EXPECT_EQ(Navigation::Sample(At(3, 0)->pos + kUp / 2, 1), At(3, 0)->pos);
    EXPECT_FALSE(Navigation::Sample(At(3, 0)->pos + kRight * 2, 1));

    At(2, 0)->SetToDefault();
    EXPECT_EQ(agent->CalculatePath(At(3, 0)->pos), NavPathStatus::Complete);
    At(2, 0)->SetToWalkable();
    EXPECT_EQ(At(2, 0)->state, TileState::Walkable);
    EXPECT_TRUE(At(2, 0)->openForPlacement);
    At(2, 0)->AddWall(90);
    EXPECT_EQ(agent->CalculatePath(At(3, 0)->pos), NavPathStatus::Partial);

    // This agent has no floor under it, so a destination is refused instead of being stored for
    // later.
    LoadObjects("Walker: {NavAgent: {}}");
    EXPECT_FALSE(FindFirst<NavAgent>()->IsOnMesh());
    EXPECT_FALSE(FindFirst<NavAgent>()->SetDestination(kRight));
}

} // namespace
} // namespace sixfold
