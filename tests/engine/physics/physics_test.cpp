/*
 * Loads small scenes from text and asks Physics for ray hits and overlaps, comparing them with
 * distances worked out by hand. The shapes are spheres, boxes and six-sided prisms, placed by
 * their object's position, rotation and scale. NamesHit keeps the order in which RaycastAll
 * returns its hits, so the tests can check that order too.
 */
#include "engine/physics/physics.h"

#include "support/engine_test.h"

namespace sixfold {
namespace {

class PhysicsTest : public EngineTest {
protected:
    static std::vector<std::string> NamesHit(const Ray& ray, float length, LayerMask mask = kAllLayers) {
        std::vector<std::string> names;
        for (const RayHit& hit : Physics::RaycastAll(ray, length, mask)) names.push_back(hit.collider->object().name);
        return names;
    }
};

using Names = std::vector<std::string>;

TEST_F(PhysicsTest, RaysEnterEachShapeWhereItsPoseHasIt) {
    struct Case {
        const char* object;
        // An empty ray starts at the origin and looks along +Z.
        Ray ray;
        // Empty where the ray must miss.
        std::optional<float> distance;
    };
    // Scale applies to the centre as well as the radius: in the second case the centre is at 5 + 2
    // = 7 and the radius 2, so the hit is at 5. A prism of radius 1 has its corners at 1 along X
    // and its flat sides at 0.866 along Z. The downward ray passes 0.8 and 0.6 from the prism's
    // axis, inside its bounding box but outside the hexagon.
    const Case cases[] = {
        {"{position: [0, 0, 5], SphereCollider: {radius: 1}}", {}, 4},
        {"{position: [0, 0, 5], scale: 2, SphereCollider: {radius: 1, center: [0, 0, 1]}}", {}, 5},
        {"{position: [0, 0, -5], SphereCollider: {}}", {}, std::nullopt},
        {"{position: [0, 0, 5], rotation: [0, 90, 0], scale: [4, 1, 1], BoxCollider: {}}", {}, 3},
        {"{position: [0.6, 0, 5], BoxCollider: {}}", {}, std::nullopt},
        {"{position: [0, 0, 5], PrismCollider: {radius: 1}}", {}, 5 - 0.866F},
        {"{position: [5, 0, 0], PrismCollider: {radius: 1}}", {{}, kRight}, 4},
        {"{position: [0, 0, 5], PrismCollider: {radius: 1, height: 4, axis: Z}}", {}, 3},
        {"{position: [0.8, -5, 0.6], PrismCollider: {radius: 1, height: 4}}", {{}, -kUp}, std::nullopt},
        // From inside.
        {"{SphereCollider: {}}", {}, std::nullopt},
        {"{BoxCollider: {}}", {}, std::nullopt},
        {"{PrismCollider: {}}", {}, std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.object);
        LoadObjects(std::string("Solid: ") + test.object);
        const auto hit = Physics::Raycast(test.ray);
        // Once this holds, a hit implies an expected distance, so reading it below is valid.
        ASSERT_EQ(hit.has_value(), test.distance.has_value());
        if (hit) EXPECT_NEAR(hit->distance, *test.distance, 1e-3);
    }
}

TEST_F(PhysicsTest, HitsComeNearestFirstWithinLengthAndMaskAndFollowTheScene) {
    LoadObjects(R"(
Far: {position: [0, 0, 9], layer: 2, BoxCollider: {}}
Near: {position: [0, 0, 3], layer: 1, BoxCollider: {}}
Middle: {position: [0, 0, 6], layer: 2, SphereCollider: {}})");
    EXPECT_EQ(NamesHit({}, kInfinity), (Names{"Near", "Middle", "Far"}));
    // The front of Far is at 9 - 0.5 = 8.5, just beyond this length.
    EXPECT_EQ(NamesHit({}, 8.4F), (Names{"Near", "Middle"}));
    EXPECT_EQ(NamesHit({}, 20, MaskOf(2)), (Names{"Middle", "Far"}));

    // No step follows the move, the disabling or the destruction: queries must see these at once.
    FindObject("Far")->SetPosition({0, 0, 2});
    EXPECT_EQ(NamesHit({}, 4, MaskOf(2)), Names{"Far"});
    FindObject("Far")->Get<Collider>()->SetEnabled(false);
    DestroyNow(FindObject("Middle"));
    EXPECT_EQ(NamesHit({}, 20, MaskOf(2)), Names{});

    FindObject("Near")->layer = 2;
    Step();
    EXPECT_EQ(NamesHit({}, 20, MaskOf(2)), Names{"Near"});
}

TEST_F(PhysicsTest, OverlapMeasuresToTheSurfaceNotTheBounds) {
    LoadObjects(R"(
Box: {position: [1, 0, 1], BoxCollider: {}}
Prism: {position: [0, 0, -2], PrismCollider: {radius: 1}}
Ball: {position: [-2, 0, 0], SphereCollider: {radius: 0.5}})");
    // The box's nearest corner is at (0.5, 0, 0.5), 0.707 away, the prism's flat side at 2 - 0.866
    // = 1.134 and the ball's surface at 2 - 0.5 = 1.5. Each radius falls just short of one of
    // these or just past it.
    const std::pair<float, std::size_t> metWithin[] = {{0.7F, 0}, {0.71F, 1}, {1.13F, 1}, {1.14F, 2}, {1.51F, 3}};
    for (const auto& [radius, count] : metWithin) EXPECT_EQ(Physics::OverlapSphere({}, radius).size(), count) << radius;
}

} // namespace
} // namespace sixfold
