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

} // namespace
} // namespace sixfold
