/*
 * Tests the pacer on its own, with hand-made frames and a clock that the tests set. Each frame
 * carries numbers standing for the state of places, looks and interface, and it is their change
 * from one Decide to the next that counts, not their values. Decide must therefore be called in
 * order of time, with TakeCost after a picture that was drawn and Rest after the last decision.
 */
#include "engine/platform/frame_pacer.h"

#include <gtest/gtest.h>

#include <functional>

namespace sixfold {
namespace {

TEST(FramePacerTest, WhatMustBeDrawnAtOnceAndWhatMayWaitForTheIdleRate) {
    constexpr double kStart = 10;
    // A sixtieth of a second after the first picture, too soon for the idle rate to allow another.
    constexpr double kNextFrame = kStart + 1.0 / 60;
    const FramePacer::Frame resting{.places = 1, .looks = 2, .interface = 3, .now = kStart};
    struct Case {
        const char* what;
        std::function<void(FramePacer::Frame&)> change;
        // Wherever the table expects the world to be drawn it expects the interface too, since
        // that lies on top of it.
        bool world;
        bool interface;
    };
    const Case cases[] = {
        {"nothing", [](FramePacer::Frame&) {}, false, false},
        {"a breath", [](FramePacer::Frame& frame) { frame.looks = 9; }, false, false},
        {"a strike", [](FramePacer::Frame& frame) { frame.looks = 9, frame.busy = true; }, true, true},
        {"a strike held by a pause",
         [](FramePacer::Frame& frame) { frame.looks = 9, frame.busy = frame.paused = true; }, false, false},
        {"a step", [](FramePacer::Frame& frame) { frame.places = 9; }, true, true},
        {"a camera move while paused", [](FramePacer::Frame& frame) { frame.places = 9, frame.paused = true; }, true,
         true},
        {"a hover", [](FramePacer::Frame& frame) { frame.interface = 9; }, false, true},
        {"a resized or exposed window", [](FramePacer::Frame& frame) { frame.redraw = true; }, true, true},
    };
    for (const Case& test : cases) {
        // A new pacer for each case, so that no earlier drawing affects the timing.
        FramePacer pacer;
        // The first frame has nothing before it, so it is always drawn. It becomes the state that
        // the changed frame is compared with.
        ASSERT_TRUE(pacer.Decide(resting).world);
        FramePacer::Frame next = resting;
        next.now = kNextFrame;
        test.change(next);
        const FramePacer::Decision decision = pacer.Decide(next);
        EXPECT_EQ(decision.world, test.world) << test.what;
        EXPECT_EQ(decision.interface, test.interface) << test.what;
    }
}

TEST(FramePacerTest, OnlyAPausedGameThatShowedNothingNewForASecondMayRest) {
    constexpr double kFrame = 1.0 / 60;
    constexpr double kLooked = 3;
    struct Case {
        const char* what;
        bool paused;
        /// Done to the frame at 2.5 s, half a second before the last one.
        std::function<void(FramePacer::Frame&)> change;
        // Seconds the loop may wait before its next frame; 0 means that it must not wait.
        double rest;
    };
    const Case cases[] = {
        {"a still pause", true, [](FramePacer::Frame&) {}, FramePacer::kPausedRest},
        {"a pulse under a pause", true, [](FramePacer::Frame& frame) { frame.looks = 9; }, FramePacer::kPausedRest},
        {"the player's turn", false, [](FramePacer::Frame&) {}, 0},
        {"a key half a second ago", true, [](FramePacer::Frame& frame) { frame.input = true; }, 0},
        {"a caret's blink", true, [](FramePacer::Frame& frame) { frame.interface = 9; }, 0},
        {"a camera that moved", true, [](FramePacer::Frame& frame) { frame.places = 9; }, 0},
    };
    for (const Case& test : cases) {
        FramePacer pacer;
        // Kept across the loop, so a changed number stays changed and counts as one change, not as
        // a change and a return.
        FramePacer::Frame frame{.places = 1, .looks = 2, .interface = 3, .paused = test.paused};
        for (int i = 0; i * kFrame <= kLooked; ++i) {
            frame.now = i * kFrame;
            // Input belongs to a single frame, unlike the other fields, so it is cleared before
            // each one.
            frame.input = false;
            // With the change at 2.5 s and the last frame at 3 s, only half a second of stillness
            // remains, which is too short to rest. Without it the stillness goes back to the
            // start.
            if (i == int(2.5 / kFrame)) test.change(frame);
            pacer.Decide(frame);
        }
        EXPECT_EQ(pacer.Rest(), test.rest) << test.what;
    }
}

TEST(FramePacerTest, APausedWorldAnswersThePlayerAtTheIdleRateAtMost) {
    constexpr double kFrame = 1.0 / 60, kMoving = 2;
    FramePacer pacer;
    // Long paused, with a pulse that plays in real time under the pause menu.
    FramePacer::Frame frame{.places = 1, .looks = 0, .interface = 1, .paused = true, .now = 10};
    ASSERT_TRUE(pacer.Decide(frame).world);
    // Three seconds in which looks changes at every frame, far longer than the idle step, so
    // nothing but the pause can be holding the drawing back.
    for (const double end = frame.now + 3; frame.now < end; frame.now += kFrame) {
        ++frame.looks;
        ASSERT_FALSE(pacer.Decide(frame).world) << "paused, the pulse is left as it was";
    }
    // Stays set for the rest of the test, so every later frame counts as one with input.
    frame.input = true;
    ++frame.looks;
    EXPECT_TRUE(pacer.Decide(frame).world) << "the first act of the player is answered at once";
    // The pointer goes over the menu in every frame.
    int pictures = 0;
    for (const double end = frame.now + kMoving; frame.now < end;) {
        frame.now += kFrame;
        ++frame.looks;
        pictures += pacer.Decide(frame).world ? 1 : 0;
    }
    // Two seconds divided by the idle step. Steady input must not turn the pulse into a picture
    // per frame, which would make about 120.
    EXPECT_NEAR(pictures, kMoving / FramePacer::kIdleMotionStep, 2);
    // A camera move is drawn at once all the same.
    frame.now += kFrame;
    // A change of place is not held to the idle rate, even straight after another picture.
    ++frame.places;
    EXPECT_TRUE(pacer.Decide(frame).world);
}

TEST(FramePacerTest, IdleMotionTakesAtMostItsShareOfACore) {
    constexpr double kFrame = 1.0 / 60, kLooking = 10;
    struct Case {
        const char* what;
        // Seconds that each picture costs once input has stopped.
        double idleCost;
        // The same for pictures drawn while the player was acting.
        double busyCost;
        // Pictures expected in the 10 seconds watched. A cheap picture is limited by the idle
        // step. One of 0.15 s is limited by the share: it has to be followed by a gap of about
        // 0.15 / kIdleShare seconds, which leaves 10 * kIdleShare / 0.15 of them.
        double pictures;
    };
    // Drawn in software, a picture of the whole screen costs about a seventh of a second.
    const Case cases[] = {
        {"cheap pictures keep the full idle rate", 0.01, 0, kLooking / FramePacer::kIdleMotionStep},
        {"dear ones come further apart", 0.15, 0, kLooking * FramePacer::kIdleShare / 0.15},
        {"what answers the player does not slow idle motion", 0.01, 0.5, kLooking / FramePacer::kIdleMotionStep},
    };
    for (const Case& test : cases) {
        FramePacer pacer;
        FramePacer::Frame frame{.places = 1, .looks = 0, .interface = 1, .input = true};
        // A second of play first, with every picture drawn at once and costing what it costs.
        for (; frame.now < 1; frame.now += kFrame) {
            ++frame.looks;
            // A cost is reported only for a picture that was really drawn.
            if (pacer.Decide(frame).world) pacer.TakeCost(test.busyCost);
        }
        frame.input = false;
        int pictures = 0;
        // For kAfterInput seconds after the last input the idle rate does not apply yet, so
        // counting starts when they are over.
        const double looking = frame.now + FramePacer::kAfterInput;
        for (const double end = looking + kLooking; frame.now < end; frame.now += kFrame) {
            ++frame.looks;
            if (!pacer.Decide(frame).world) continue;
            // Pictures before that moment are left out of the count, but their cost is still
            // reported below, as it would be in play.
            pictures += frame.now >= looking ? 1 : 0;
            pacer.TakeCost(test.idleCost);
        }
        // The pictures fall on whole frames.
        EXPECT_NEAR(pictures, test.pictures, test.pictures * 0.1) << test.what;
        // However dear the pictures, input is answered at once.
        frame.input = true;
        ++frame.looks;
        EXPECT_TRUE(pacer.Decide(frame).world) << test.what;
    }
}

} // namespace
} // namespace sixfold
