/*
 * Runs small decorative components for a set time or number of frames and checks where objects end
 * up, which of them are active and what is playing. Random components are pinned by giving them
 * equal bounds, or are judged by counts that hold for every draw. FindObject finds active objects
 * only, so many checks use it to ask whether something is switched on or still exists.
 */
#include "game/frontend/scene_effects.h"

#include "engine/animation/animator.h"
#include "engine/core/clock.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/widgets/button.h"
#include "game/frontend/debug_draw.h"
#include "game/units/unit_qn.h"
#include "support/engine_test.h"

namespace sixfold {
namespace {

using SceneEffectsTest = EngineTest;

// DeltaAngle gives the signed shortest turn from 0, so a yaw of 340 degrees reads as -20.
float YawOf(std::string_view name) { return DeltaAngle(0, FindObject(name)->Rotation().EulerAngles().y); }

TEST_F(SceneEffectsTest, ObjectsRemoveThemselvesOnTime) {
    LoadObjects("Short: {SelfDestroy: {}}\nLong: {SelfDestruct: {}}");
    // The looks fall at 1.8, 2.8 and 3.1 seconds. Short must go between the first two, and Long
    // between the last two.
    Run(1.8F);
    EXPECT_TRUE(FindObject("Short"));
    Run(1);
    EXPECT_FALSE(FindObject("Short"));
    EXPECT_TRUE(FindObject("Long"));
    Run(0.3F);
    EXPECT_FALSE(FindObject("Long"));
}

TEST_F(SceneEffectsTest, DriftersMoveByTimeAndSpinnersByFrames) {
    LoadObjects(R"(
Cloud: {ParralaxItem: {minDirection: [2, 0, 0], maxDirection: [2, 0, 0], rotationAxis: [0, 1, 0], rotationSpeed: 30}}
Icon:
  IconSpin: {mRotationSpeed: 2}
  children:
    Level: {rotation: [20, 0, 0], MaintainYRotation: {}})");
    // The expected values amount to thirty frames, or one second, so loading accounts for one
    // frame besides these 29. Cloud moves 2 units and turns 30 degrees in that second, while Icon
    // turns 2 degrees a frame, 60 in all.
    Step(29);
    EXPECT_NEAR(FindObject("Cloud")->Position().x, 2, 0.01F);
    EXPECT_NEAR(YawOf("Cloud"), 30, 0.1F);
    EXPECT_NEAR(YawOf("Icon"), 60, 0.1F);

    // The parent is turned and rolled, but the child must keep its own pitch of 20 and stay free
    // of roll in the world.
    FindObject("Icon")->SetRotation(Quat::Euler(0, 88, 40));
    Step();
    const Vec3 angles = FindObject("Level")->Rotation().EulerAngles();
    EXPECT_NEAR(angles.x, 20, 0.1F);
    EXPECT_NEAR(DeltaAngle(0, angles.z), 0, 0.1F);
}

TEST_F(SceneEffectsTest, RandomisersShowExactlyOneItemAndLeaveEmptyListsAlone) {
    LoadObjects(R"(
Rack:
  WeaponRandomizer: {items: [Rack/*]}
  children: {Axe: {}, Bow: {}, Club: {active: false}}
Heap:
  RandomlyEnableItem: {itemsToRandomize: [Heap/*], modYposition: 2}
  children: {Bone: {}, Coin: {}}
Bare: {WeaponRandomizer: {}, RandomlyEnableItem: {modYposition: 2}})");
    // The tree counts the parent too, so 2 means exactly one active item. Club starts inactive, so
    // the randomiser has to switch its pick on as well as the others off.
    for (const char* name : {"Rack", "Heap"}) EXPECT_EQ(FindObject(name)->Tree(Include::ActiveOnly).size(), 2U) << name;
    EXPECT_EQ(FindObject("Heap")->Position().y, 2);
    // With nothing to pick from, the height change must be left out too.
    EXPECT_EQ(FindObject("Bare")->Position().y, 0);
}

TEST_F(SceneEffectsTest, ACharacterTurnsOnlyWhileOneButtonIsHeld) {
    LoadObjects("Hero: {rotation: [0, 10, 0], Rotate: {isCharScreen: true}}");
    const Ref<Rotate> rotate = FindFirst<Rotate>();
    rotate->OnLeftPress();
    // Four frames take the yaw from 10 to 30, which is 5 degrees a frame. With both buttons held
    // the next four change nothing. Ten frames of right alone then give 30 - 50 = -20.
    Step(4);
    rotate->OnRightPress();
    Step(4);
    EXPECT_NEAR(YawOf("Hero"), 30, 0.1F);
    rotate->OnLeftRelease();
    Step(10);
    EXPECT_NEAR(YawOf("Hero"), -20, 0.1F);
    // Goes back to the yaw that the hero was loaded with, 10, not to 0.
    rotate->ResetRotation();
    EXPECT_NEAR(YawOf("Hero"), 10, 0.1F);
}

TEST_F(SceneEffectsTest, ATurretLooksAboutOnlyWhileItsUnitIsIdle) {
    LoadObjects("Turret: {RandomRotate: {rotateAxis: Y, min: 25, max: 25}}\nUnit: {active: false, UnitQN: {}}");
    // Unit is inactive, so it is taken as the last root of the scene instead of by FindObject.
    const Ref<UnitQN> unit = SceneRoots().back()->Get<UnitQN>();
    FindFirst<RandomRotate>()->unit = unit;
    // A queued action must hold the turret still for the whole ten seconds. With min and max both
    // 25, the idle turn that follows has just one possible target.
    unit->actionQueued = 1;
    Run(10);
    EXPECT_EQ(YawOf("Turret"), 0);
    unit->actionQueued = 0;
    Run(6);
    EXPECT_NEAR(YawOf("Turret"), 25, 0.5F);
}

TEST_F(SceneEffectsTest, TheBeamChargesFiresAndStopsUnlessUnending) {
    for (const std::string unending : {"false", "true"}) {
        LoadObjects(R"(
Beam:
  AudioSource: {}
  ParticleSystem: {}
  children: {Light: {}, Charge: {}, Fumes: {}, Scorch: {active: false}}
  OrbitBeamLaser:
    {LaserEffects: Light, LaserChargeBeam: Charge, SmokeAndSparks: Fumes, ScorchMark: Scorch, LaserSparks: .,
     LaserSmoke: ., LaserChargeAudio: ., LaserAudio: ., LaserStopAudio: ., UnEnding: )" +
                    unending + "}");
        // Light has to be active and the sparks emitting, so a beam that stops only one of them
        // does not count as firing.
        const auto isFiring = [] { return FindObject("Light") && FindFirst<ParticleSystem>()->emitting; };
        // The looks fall at 1.2 seconds, while the beam charges, at 6.2, while it fires, and at
        // 6.7, when only an unending beam is still going.
        Run(1.2F);
        EXPECT_TRUE(FindObject("Charge"));
        EXPECT_FALSE(isFiring());
        Run(5);
        EXPECT_TRUE(isFiring());
        EXPECT_TRUE(FindObject("Scorch"));
        Run(0.5F);
        EXPECT_EQ(isFiring(), unending == "true");
    }
}

TEST_F(SceneEffectsTest, LevelEffectsGoRoundAndTheirFlourishesPass) {
    AddContent("template Bronze: {}\ntemplate Silver: {}\ntemplate Gold: {}\ntemplate Flourish: {}");
    LoadObjects(R"(
Base:
  SelectionBases_EffectList:
    {LevelTemplates: ["template:Bronze", "template:Silver", "template:Gold"], LevelUpdateTemplate: "template:Flourish",
     InstantiatePoint: .})");
    const auto effects = FindFirst<SelectionBases_EffectList>();
    // The base starts on Bronze, so the first LevelUp gives Silver and the third wraps round to
    // Bronze.
    for (const char* name : {"Silver", "Gold", "Bronze"}) {
        const Ref<Object> last = effects->levelInstance;
        effects->LevelUp();
        Step();
        // A Ref turns false once its object is destroyed, so this shows that the old level is gone
        // after one frame and does not pile up under the new one.
        EXPECT_FALSE(last);
        EXPECT_EQ(effects->levelInstance->name, name);
    }
    EXPECT_TRUE(FindObject("Flourish"));
    // The last flourish appeared one frame before, so each lives for about five seconds at most.
    Run(5.1F);
    EXPECT_FALSE(FindObject("Flourish"));
}

TEST_F(SceneEffectsTest, DebugPathsGoFromGreenToRedAndExpire) {
    const DebugDraw::Path path{{0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {3, 1, 0}};
    DebugDraw::PathPointSquare(path, 1);
    DebugDraw::PathPointCross(path, 2, kWhite, 3);
    const std::vector<DebugLines::Line> lines = DebugLines::Current();
    // Four points give four sides each for the squares, 16 lines, and two strokes each for the
    // crosses, 8 more.
    ASSERT_EQ(lines.size(), 4U * 4 + 4 * 2);
    EXPECT_EQ(lines[0].from, (Vec3{0.25F, 1, 0.25F}));
    EXPECT_EQ(lines[0].color, (Color{0.25F, 0.75F, 0, 1}));
    EXPECT_EQ(lines[15].color, kRed);
    EXPECT_EQ(lines[16].to, (Vec3{-1, 1, -1}));
    // The crosses were given 3 seconds, so only their 8 lines are left after two.
    Run(2);
    EXPECT_EQ(DebugLines::Current().size(), 4U * 2);
}

TEST_F(SceneEffectsTest, AHoveringObjectBobsInPlaceAndAScrollingOneLeavesItsMaterialsOtherUsersAlone) {
    AddContent("material Stream: {}");
    LoadObjects(R"(
Gem: {Hover: {}}
River: {MeshRenderer: {material: Stream}, AnimatedUVs: {}}
Pond: {MeshRenderer: {material: Stream}})");
    float farthest = 0;
    for (int frame = 0; frame < 600; ++frame) {
        Step();
        // The farthest point is kept over many frames, because a single look could catch the gem
        // passing its middle.
        farthest = std::max(farthest, std::abs(FindObject("Gem")->Position().y));
    }
    EXPECT_GT(farthest, 0.25F);
    EXPECT_LT(farthest, 0.6F);
    // The texture scrolls by half its width a second. Pond uses the same material, so it would
    // move too if the component changed the shared one instead of River's own copy.
    EXPECT_NEAR(FindObject("River")->Get<MeshRenderer>()->OwnMaterial()->textureOffset.x, Clock::Time() / 2, 0.05);
    EXPECT_EQ(FindObject("Pond")->Get<MeshRenderer>()->OwnMaterial()->textureOffset.x, 0);
}

TEST_F(SceneEffectsTest, ATeleportPlaysOnlyWithAllThreeOfItsParts) {
    // The tilde is YAML's null, so in the first round the teleport part is not set and none of the
    // three systems may play.
    for (const std::string third : {"~", "Ring"}) {
        LoadObjects(R"(
$name:
  each: [{name: Spark}, {name: Smoke}, {name: Ring}]
  ParticleSystem: {playOnWake: false, emitters: [{burst: 1, life: 5}]}
Gate: {PlayTeleportParticle: {spark: Spark, smoke: Smoke, teleport: )" +
                    third + "}}");
        // playOnWake is false, so a system that plays was started by PlayTeleportParticle.
        for (const Ref<ParticleSystem> system : FindAll<ParticleSystem>()) EXPECT_EQ(system->IsPlaying(), third != "~");
    }
}

TEST_F(SceneEffectsTest, ButtonsPutOutAndRelightAnEffect) {
    LoadObjects(R"(
Sparks: {}
Off: {Button: {onClick: .turnOff}, TurnOffParticle: {particle: Sparks}}
On: {Button: {onClick: .turnOn}, TurnOnParticle: {particle: Sparks}})");
    // The Ref is taken while Sparks is active, since FindObject would not find it once it is put
    // out.
    const Ref<Object> sparks = FindObject("Sparks");
    // Each button is pressed twice in a row to show that it sets the state and does not flip it.
    for (const bool lit : {false, false, true, true}) {
        FindObject(lit ? "On" : "Off")->Get<Button>()->ButtonClick();
        EXPECT_EQ(sparks->IsActiveSelf(), lit);
    }
}

TEST_F(SceneEffectsTest, FiguresStartOutOfStep) {
    for (const std::string binary : {"false", "true"}) {
        LoadObjects("F$i: {repeat: 12, Animator: {enabled: false}, RandomizeStartAnim: {animBody: ., makeBinary: " +
                    binary + "}}");
        // A set drops repeats, so its size counts the different blends: one for each of the twelve
        // figures, or just two between them when makeBinary is on.
        std::set<float> blends;
        for (const Ref<Object> figure : SceneRoots()) blends.insert(figure->Get<Animator>()->GetFloat("Blend"));
        EXPECT_EQ(blends.size(), binary == "true" ? 2U : 12U);
    }
}

} // namespace
} // namespace sixfold
