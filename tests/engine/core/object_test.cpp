/*
 * Checks the life cycle of objects and components, along with references, scenes, events, turns
 * and random numbers. Tracer components write their calls, with the name of their object, into one
 * shared list, and tests take that list to compare order as well as content. Objects come from
 * scene text, templates or Make, and frames pass only through Step or Run. The maths and random
 * tests at the end need no objects and so do without the fixture.
 */
#include "engine/core/clock.h"
#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/data/schema.h"
#include "support/engine_test.h"

#include <gmock/gmock.h>

namespace sixfold {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The list outlives each test, so the ObjectTest constructor empties it.
std::vector<std::string> calls;

/// Records its life-cycle calls.
class Tracer final : public Component {
public:
    static void Describe(Schema<Tracer>& schema) {
        schema.Field("hidesOnWake", &Tracer::hidesOnWake).Field("other", &Tracer::other);
    }
    bool hidesOnWake = false;
    Ref<Tracer> other;
    // Set from code only, as it is not in the schema. While it is empty the frame does nothing.
    std::function<void()> everyFrame;

private:
    void Note(const char* call) { calls.push_back(object().name + " " + call); }
    void OnWake() override {
        Note("wake");
        if (hidesOnWake) object().SetActive(false);
    }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnFrame() override {
        if (everyFrame) everyFrame();
    }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
};

const RegisterComponents<Tracer> registered;

class ObjectTest : public EngineTest {
protected:
    ObjectTest() { calls.clear(); }
    // Leaves the list empty, so the next check sees only the calls made since this one.
    static std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }
    static Ref<Tracer> Make(const std::string& name) { return Object::Create(name)->Add<Tracer>(); }
};

TEST_F(ObjectTest, AllOfASceneWakesInFileOrderBeforeAnyStarts) {
    // C has a disabled component on an active object, so it wakes but is neither enabled nor
    // started. D is itself inactive and does not even wake until it is activated below.
    LoadObjects("A: {Tracer: {}, children: {B: {Tracer: {}}}}\nC: {Tracer: {enabled: false}}\n"
                "D: {active: false, Tracer: {}}");
    EXPECT_THAT(TakeCalls(), ElementsAre("A wake", "A enable", "B wake", "B enable", "C wake", "A start", "B start"));

    SceneRoots().back()->SetActive(true);
    EXPECT_THAT(TakeCalls(), ElementsAre("D wake", "D enable"));
    // Activation wakes and enables at once, but the start waits for the next frame.
    Step();
    EXPECT_THAT(TakeCalls(), ElementsAre("D start"));
}

TEST_F(ObjectTest, ThePartsOfAPanelThatHidesItselfStillWakeButStartOnlyWhenShown) {
    LoadObjects("Panel: {Tracer: {hidesOnWake: true}, children: {Part: {Tracer: {}}}}");
    // The panel hides itself inside its own wake, before either part is enabled, so no enable is
    // noted for them.
    EXPECT_THAT(TakeCalls(), ElementsAre("Panel wake", "Part wake"));
    SceneRoots().front()->SetActive(true);
    Step();
    SceneRoots().front()->SetActive(false);
    EXPECT_THAT(TakeCalls(), ElementsAre("Panel enable", "Part enable", "Panel start", "Part start", "Panel disable",
                                         "Part disable"));
}

TEST_F(ObjectTest, ATemplateSleepsAndItsCopyWakesInPlaceWithItsOwnReferences) {
    AddContent("template Pair: {Tracer: {other: Twin}, children: {Twin: {Tracer: {other: template:Lone}}}}\n"
               "template Lone: {Tracer: {}}");
    const Ref<Tracer> original = Templates::Find<Tracer>("Pair");
    EXPECT_THAT(calls, IsEmpty());
    EXPECT_FALSE(FindObject("Pair"));

    const Ref<Tracer> copy = Instantiate(original, Vec3{1, 2, 3});
    EXPECT_THAT(TakeCalls(), ElementsAre("Pair wake", "Pair enable", "Twin wake", "Twin enable"));
    // Twin has no offset of its own, so it stands where the copy was placed. Its being within the
    // copy shows that the reference no longer leads to the template's Twin.
    EXPECT_EQ(copy->other->object().Position(), (Vec3{1, 2, 3}));
    EXPECT_TRUE(copy->other->object().IsWithin(copy->object()));
    // A reference to another template is left as it is, since Lone is not part of what was copied.
    EXPECT_EQ(copy->other->other, Templates::Find<Tracer>("Lone"));
}

TEST_F(ObjectTest, DestructionComesAtOnceAtTheEndOfTheFrameOrAfterADelay) {
    const Ref<Tracer> now = Make("Now");
    const Ref<Tracer> soon = Make("Soon");
    const Ref<Tracer> later = Make("Later");
    TakeCalls();
    DestroyNow(Ref<Object>(now->object()));
    Destroy(soon->object());
    Destroy(later->object(), 1);
    EXPECT_THAT(TakeCalls(), ElementsAre("Now disable", "Now destroy"));
    // An object marked for the end of the frame can still be reached until then.
    EXPECT_TRUE(!now && soon);
    // The delay is one second: 0.9 falls short of it and 1.1 is past it.
    Run(0.9F);
    EXPECT_TRUE(!soon && later);
    Run(0.2F);
    EXPECT_FALSE(later);
}

TEST_F(ObjectTest, ARefReadsAsNullAfterASceneChangeEvenWhenItsSlotIsTakenAgain) {
    const Ref<Tracer> old = Make("Old");
    const Ref<Tracer> kept = Make("Kept");
    Scenes::KeepAcrossScenes(kept->object());
    // Creating fifty objects makes it likely that one of them takes the place that Old had in
    // memory. The old reference must not come to mean the newcomer.
    LoadObjects("New $i: {repeat: 50, Tracer: {}}");
    EXPECT_FALSE(old);
    EXPECT_THROW(old->object(), std::logic_error);
    EXPECT_TRUE(kept->IsRunning());
}

TEST_F(ObjectTest, ACallbackThatThrowsIsAFaultAndTheFrameGoesOn) {
    bool reached = false;
    // Using an empty reference throws. The fault carries the name of the object whose callback
    // threw, and Sound still gets its frame.
    Make("Broken")->everyFrame = [] { Ref<Object>()->SetActive(true); };
    Make("Sound")->everyFrame = [&] { reached = true; };
    Step();
    EXPECT_TRUE(reached);
    EXPECT_THAT(Log::TakeFaults(), ElementsAre(HasSubstr("Broken: null reference")));
}

TEST_F(ObjectTest, TheFirstSceneRequestWinsAndNamesAreNeverPaths) {
    AddContent("scene First: {}\nscene Second: {}");
    EXPECT_FALSE(Scenes::Load("../First"));
    const auto load = Scenes::LoadInBackground("First");
    load->hold = true;
    // This request comes second and is ignored, even though the first one is on hold. While held,
    // First is fully loaded but not active.
    Scenes::Load("Second");
    Step(10);
    EXPECT_EQ(load->progress, 1);
    EXPECT_EQ(Scenes::ActiveName(), "");
    load->hold = false;
    Step();
    EXPECT_EQ(Scenes::ActiveName(), "First");
}

TEST_F(ObjectTest, ChildrenFollowTheirParentAndKeepTheirPlaceWhenMoved) {
    LoadObjects("Arm: {position: [1, 0, 0], rotation: [0, 90, 0], scale: 2, children: {Hand: {position: [0, 0, 1]}}}");
    const Ref<Object> hand = FindObject("Hand");
    // The turn takes the hand's forward offset to the right and the scale doubles it, so it stands
    // at 1 + 2 = 3 along x.
    EXPECT_LT(DistanceBetween(hand->Position(), {3, 0, 0}), 1e-5F);
    hand->SetParent(nullptr);
    // The hand has left its parent, so moving the arm must not move it.
    FindObject("Arm")->SetPosition({9, 9, 9});
    EXPECT_LT(DistanceBetween(hand->Position(), {3, 0, 0}), 1e-5F);
    EXPECT_LT(DistanceBetween(hand->Forward(), kRight), 1e-5F);
    EXPECT_THROW(hand->SetParent(hand), std::logic_error);
}

TEST_F(ObjectTest, AnEventChangedDuringItsRaise) {
    Event<int> event;
    const Ref<Tracer> first = Make("1");
    const Ref<Tracer> leaver = Make("2");
    const Ref<Tracer> doomed = Make("3");
    const Ref<Tracer> last = Make("4");
    std::string heard;
    EXPECT_FALSE(event.HasSubscribers());
    event.Subscribe(first, [&](int round) {
        heard += "1";
        // In the second round the leaver and the doomed are already gone, and subscribing again
        // would add another plus.
        if (round > 1) return;
        event.Unsubscribe(leaver);
        DestroyNow(doomed);
        event.Subscribe(first, [&](int /*round*/) { heard += "+"; });
    });
    for (const Ref<Tracer> one : {leaver, doomed, last}) {
        event.Subscribe(one, [&heard, name = one->object().name](int /*round*/) { heard += name; });
    }
    event.Raise(1);
    // Subscribers removed or destroyed during the raise are not called in it, and one added during
    // it has to wait for the next.
    EXPECT_EQ(heard, "14");
    event.Raise(2);
    EXPECT_EQ(heard, "1414+");
    // This removes both handlers that belong to first, the original and the one added during the
    // raise.
    event.Unsubscribe(first);
    EXPECT_TRUE(event.HasSubscribers());
    event.Unsubscribe(last);
    EXPECT_FALSE(event.HasSubscribers()) << "a destroyed subscriber listens no more";
}

TEST(MathTest, TurnsFollowTheLeftHandedConvention) {
    EXPECT_LT(DistanceBetween(Quat::Euler(0, 90, 0) * kForward, kRight), 1e-6F);
    EXPECT_LT(DistanceBetween(Quat::Euler(90, 0, 0) * kForward, -kUp), 1e-6F);
    for (const Vec3 angles : {Vec3{20, 30, 40}, Vec3{340, 200, 10}, Vec3{10, 179, 300}, Vec3{80, 270, 180}}) {
        const Quat turn = Quat::Euler(angles);
        EXPECT_LT(DistanceBetween(turn.EulerAngles(), angles), 0.01F);
        EXPECT_LT(AngleBetween(Quat::Looking(turn * kForward, turn * kUp), turn), 0.01F);
    }
    // The short way from 350 to 70 is 80 degrees through zero. A quarter of it is 20, which ends
    // at 10.
    EXPECT_NEAR(Slerp(Quat::Euler(0, 350, 0), Quat::Euler(0, 70, 0), 0.25F).EulerAngles().y, 10, 0.01F);
}

TEST(RandomTest, DrawsCoverTheirRangeAndDecorationLeavesTheRulesAlone) {
    // When the upper end is not above the lower one, the lower one is returned.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(7, 2), 7);
    const auto draws = [](bool decorated) {
        Random::Seed(3);
        std::vector<int> numbers;
        for (int i = 0; i < 100; ++i) {
            numbers.push_back(Random::Range(-1, 2));
            // Decorative draws come between the others and must not change them, so the two runs
            // from the same seed have to agree.
            if (decorated) Decor::Value();
        }
        return numbers;
    };
    const std::vector<int> plain = draws(false);
    EXPECT_EQ(plain, draws(true));
    // The lower end is included and the upper end is not.
    EXPECT_THAT(std::set(plain.begin(), plain.end()), ElementsAre(-1, 0, 1));
}

} // namespace
} // namespace sixfold
