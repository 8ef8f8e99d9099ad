/*
 * Checks how figures are posed, first on a small stick figure whose joints can be worked out by
 * hand, then on all the figures and clips that the content names. The fixture adds the stick's
 * content, and the tests compare solved bones, markers and the renderer's pose with expected
 * points.
 */
#include "engine/animation/figure.h"

#include "engine/animation/clip_animation.h"
#include "engine/animation/figure_design.h"
#include "engine/data/schema.h"
#include "engine/render/mesh_renderer.h"
#include "support/engine_test.h"

namespace sixfold {
namespace {

class FigureTest : public EngineTest {
protected:
    FigureTest() {
        AddContent(R"(
skeleton stick:
  bones:
    - {name: Heart, at: [0, 1, 0]}
    - {name: ArmR, parent: Heart, at: [1, 0, 0], mirror: true}
    - {name: ForeR, parent: Heart, mirror: true}
    - {name: HandR, parent: Heart, at: [1, 0, 0], mirror: true}
  limbs: [{upper: ArmR, lower: ForeR, end: HandR, lengths: [0.5, 0.5], bend: [1, 0, 0], mirror: true}]
style stick:
  skeleton: stick
  poses:
    stance: {HandR: {at: [0, -0.8, 0]}, HandL: {at: [0, -0.8, 0]}}
    aim: {HandR: {at: [0, 0, 3]}}
gear wand: {bone: HandR, muzzle: [0, 0, 1], parts: [{shape: Cone}]}
figure Stick: {style: stick, scale: 2, gear: [wand], portrait: {bone: Heart}}
clip point: {keys: [{at: 0}, {at: 1, pose: aim-far, ease: Linear}]}
)");
        // The lookup has to follow AddContent, which brings in the design.
        stick = Assets<FigureDesign>::Find("Stick");
    }

    Asset<FigureDesign> stick;
};

// The coordinates are variadic because the commas between them would otherwise split them into
// separate macro arguments.
#define EXPECT_AT(point, ...) EXPECT_LT(DistanceBetween(point, Vec3{__VA_ARGS__}), 0.01F)

TEST_F(FigureTest, LimbsBendTowardsTheirSideAndStretchToReach) {
    // Before scaling, the shoulder is at (1, 1, 0) and the hand at (1, 0.2, 0), 0.8 apart. Two
    // bones of 0.5 put the elbow 0.3 out to the side, since 0.5² - 0.4² = 0.3², at (1.3, 0.6, 0).
    // The scale of 2 makes that (2.6, 1.2, 0).
    EXPECT_AT(stick->PointIn("stance", "ForeR"), 2.6F, 1.2F, 0);
    EXPECT_AT(stick->PointIn("stance", "ForeL"), -2.6F, 1.2F, 0);
    EXPECT_AT(stick->PointIn("stance", "ForeR", {0, -0.5F, 0}), 2, 0.4F, 0);
    // The hand is 3 away from a shoulder whose arm is only 1 long, so the forearm's end arrives at
    // (2, 2, 6) only if the limb stretches.
    EXPECT_AT(stick->PointIn("aim", "ForeR", {0, -0.5F, 0}), 2, 2, 6);
}

TEST_F(FigureTest, AMirroredPoseMovesTheOtherSide) {
    const Skeleton& skeleton = *stick->style->skeleton;
    const std::vector<Pose> placed = skeleton.Solve(stick->style->PostureOf("aim", true));
    EXPECT_AT(placed.at(skeleton.IndexOf("HandL")).position, -1, 1, 3);
    // The right hand keeps its place from the stance, as the mirrored pose moves only the left.
    // Solve works before scaling, hence 0.2 and not 0.4.
    EXPECT_AT(placed.at(skeleton.IndexOf("HandR")).position, 1, 0.2F, 0);
}

TEST_F(FigureTest, TheRendererGetsThePoseOfTheMomentAndTheMarkersTheirPlaces) {
    LoadObjects(R"(
Actor:
  position: [10, 0, 0]
  Figure: {figure: Stick, shootPoint: Muzzle, targetPoint: Mark}
  ClipAnimation: {clips: [point]}
  children: {Muzzle: {}, Mark: {}}
)");
    // No clip has played yet, and the muzzle is already where aiming puts it: the hand at (2, 2,
    // 6), the wand's tip 2 further on, and the actor's 10 along x.
    EXPECT_AT(FindObject("Muzzle")->Position(), 12, 2, 8);
    EXPECT_AT(FindObject("Mark")->Position(), 10, 2, 0);

    FindFirst<ClipAnimation>()->Play("point");
    Step(15);
    const Ref<MeshRenderer> renderer = FindFirst<MeshRenderer>();
    ASSERT_EQ(renderer->GetMesh()->bones, std::vector<std::string>{"HandR"});
    // Halfway through the linear clip the hand is midway between (2, 0.4, 0) and (2, 2, 6). The
    // actor's position is absent because the pose is relative to the figure.
    EXPECT_AT(renderer->pose().front().Point({}), 2, 1.2F, 3);
}

TEST_F(FigureTest, EveryFigureOfTheGameIsLightEnoughAndPosesSoundly) {
    constexpr std::size_t kMostTriangles = 2400;
    for (const std::string& name : Assets<FigureDesign>::Names()) {
        const Asset<FigureDesign> figure = Assets<FigureDesign>::Find(name);
        // Three indices make one triangle.
        EXPECT_LE(figure->GetMesh()->indices.size() / 3, kMostTriangles) << name;
        for (const auto& pose : figure->style->poses) {
            // One NaN or infinite coordinate makes the length non-finite, so a single check covers
            // the whole point.
            for (const Mat4& bone : figure->MeshPose(figure->style->PostureOf(pose.first)))
                ASSERT_TRUE(std::isfinite(bone.Point(kOne).Length())) << name << " in " << pose.first;
        }
    }
}

// A misspelt event would simply never be heard.
TEST_F(FigureTest, EveryClipEventOfTheGameHasAReceiverOnAFighterOrADoor) {
    const Ref<Object> model = Templates::Find("Figures/Animated")->FindChild("Model");
    const Ref<Object> door = Templates::Find("ScenePrefab/DoorMotion");
    for (const std::string& name : Assets<AnimationClip>::Names()) {
        for (const ClipEvent& event : Assets<AnimationClip>::Find(name)->events) {
            const auto receives = [&event](const auto& component) {
                const Handler* handler = ComponentTypes::Of(*component)->FindHandler(event.call);
                // A handler that expects an argument does not count as a receiver, even if its
                // name matches.
                return handler && handler->takes == Handler::Takes::Nothing;
            };
            EXPECT_TRUE(std::ranges::any_of(model->Components(), receives) ||
                        std::ranges::any_of(door->Components(), receives))
                << name << " calls " << event.call;
        }
    }
}

} // namespace
} // namespace sixfold
