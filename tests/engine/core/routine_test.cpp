/*
 * Starts coroutines on a component and checks when they resume, what stops them and what a throw
 * does. The routines of Actor add marks to a string owned by the test: an opening mark on starting
 * and a closing one after the wait, so the text shows how far each got.
 */
#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "support/engine_test.h"

namespace sixfold {
namespace {

class Actor final : public Component {
public:
    Routine Write(std::string* trace, Wait wait) {
        *trace += "<";
        co_await wait;
        *trace += mark_;
    }
    // The inner routine is moved into the wait, and the exclamation mark shows that the caller
    // resumed after it.
    Routine Around(std::string* trace, Routine inner) {
        co_await std::move(inner);
        *trace += "!";
    }
    Routine DestroySelf(std::string* trace) {
        co_await NextFrame();
        DestroyNow(Ref<Object>(object()));
        *trace += mark_; // Still readable until the frame ends.
        co_await NextFrame();
        *trace += "too far";
    }
    Routine Throw() {
        co_await NextFrame();
        throw std::runtime_error("broken");
    }

private:
    std::string mark_ = ">";
};

class RoutineTest : public EngineTest {
protected:
    static Ref<Actor> Make() { return Object::Create("Actor")->Add<Actor>(); }
    void Start(Wait wait) { actor->StartRoutine(actor->Write(&trace, wait)); }

    // Built after the EngineTest base, so the engine is there when the object is created.
    Ref<Actor> actor = Make();
    std::string trace;
};

TEST_F(RoutineTest, RunsAtOnceAndWaitsInScaledTime) {
    Clock::SetTimeScale(2);
    Start(Seconds(1));
    EXPECT_EQ(trace, "<");
    // At double speed one scaled second takes half a real one, which is over at the fifteenth step
    // and not yet at the fourteenth.
    Step(14);
    EXPECT_EQ(trace, "<");
    Step();
    EXPECT_EQ(trace, "<>");
}

TEST_F(RoutineTest, OnlyWaitsInSecondsStopAtTimeScaleZero) {
    Clock::SetTimeScale(0);
    for (const Wait wait : {Seconds(0.1F), NextFrame(), RealSeconds(0.1F), EndOfFrame()}) Start(wait);
    Run(1);
    // All four begin, but only three finish, as the wait in scaled seconds makes no progress.
    EXPECT_EQ(trace, "<<<<>>>");
}

TEST_F(RoutineTest, DeactivationStopsItForGoodButDisablingDoesNot) {
    Start(NextFrame());
    actor->object().SetActive(false);
    // On an inactive object the routine does not even begin, so it leaves no opening mark. The
    // first one is not taken up again on activation either.
    Start(NextFrame());
    actor->object().SetActive(true);
    Step(2);
    EXPECT_EQ(trace, "<");

    Start(NextFrame());
    actor->SetEnabled(false);
    Step();
    EXPECT_EQ(trace, "<<>");
}

TEST_F(RoutineTest, ItsObjectIsDestroyedFromInsideIt) {
    const RoutineHandle handle = actor->StartRoutine(actor->DestroySelf(&trace));
    Step(5);
    // The routine ends at its next wait after the destruction, so it does not get as far as the
    // last mark.
    EXPECT_EQ(trace, ">");
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, AnAwaitedRoutineOfADestroyedComponentEndsAndItsCallerGoesOn) {
    const Ref<Actor> other = Make();
    actor->StartRoutine(actor->Around(&trace, other->Write(&trace, Seconds(0.5F))));
    // This one is started by actor but is a routine of other, so it ends with other as well and
    // leaves no closing mark.
    actor->StartRoutine(other->Write(&trace, Seconds(0.5F)));
    Destroy(other->object());
    Run(1);
    EXPECT_EQ(trace, "<<!");
}

TEST_F(RoutineTest, AThrowIsOneFaultAndEndsOnlyThatRoutine) {
    actor->StartRoutine(actor->Around(&trace, actor->Throw()));
    Start(Seconds(0.1F));
    Run(1);
    // The caller awaiting the broken routine ends with it and adds no exclamation mark. Together
    // they make one fault, while the routine beside them finishes.
    EXPECT_EQ(trace, "<>");
    EXPECT_EQ(Log::TakeFaults().size(), 1U);
}

} // namespace
} // namespace sixfold
