#include "engine/platform/frame_pacer.h"

#include <gtest/gtest.h>

#include <functional>

namespace sixfold {
namespace {

TEST(FramePacerTest, WhatMustBeDrawnAtOnceAndWhatMayWaitForTheIdleRate) {
    constexpr double kStart = 10;
    constexpr double kNextFrame = kStart + 1.0 / 60;
    const FramePacer::Frame resting{.places = 1, .looks = 2, .interface = 3, .now = kStart};
    struct Case {
        const char* what;
        std::function<void(FramePacer::Frame&)> change;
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
        FramePacer pacer;
        ASSERT_TRUE(pacer.Decide(resting).world);
        FramePacer::Frame next = resting;
        next.now = kNextFrame;
        test.change(next);
        const FramePacer::Decision decision = pacer.Decide(next);
        EXPECT_EQ(decision.world, test.world) << test.what;
        EXPECT_EQ(decision.interface, test.interface) << test.what;
    }
}

TEST(FramePacerTest, IdleMotionTakesAtMostItsShareOfACore) {
    constexpr double kFrame = 1.0 / 60, kLooking = 10;
    struct Case {
        const char* what;
        double idleCost;
        double busyCost;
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
            if (pacer.Decide(frame).world) pacer.TakeCost(test.busyCost);
        }
        frame.input = false;
        int pictures = 0;
        const double looking = frame.now + FramePacer::kAfterInput;
        for (const double end = looking + kLooking; frame.now < end; frame.now += kFrame) {
            ++frame.looks;
            if (!pacer.Decide(frame).world) continue;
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
