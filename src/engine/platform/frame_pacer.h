#pragma once

#include <cstdint>

namespace sixfold {

/// Decides, frame by frame in the real-time loop, what must be drawn again. A turn-based game spends most of its
/// time waiting for the player: then nothing is drawn, or only the interface, and slow idle motion (breathing,
/// flames, glowing markers) runs at a lower rate that the eye does not miss. Input is always answered at once.
class FramePacer {
public:
    /// Between two pictures of idle motion. A breath moves a pixel or two in this time and a flame's light flickers at
    /// random anyway, while a picture drawn in software costs a tenth of a core's second at 1280x720.
    static constexpr double kIdleMotionStep = 1.0 / 5;
    /// Idle motion takes at most this share of a core: where its pictures cost more than that at the rate above, as
    /// they do drawn in software, they come further apart.
    static constexpr double kIdleShare = 0.25;
    /// After input the world is drawn at the full rate for this long, so that what answers it never stutters.
    static constexpr double kAfterInput = 0.75;
    /// A paused game that has shown nothing new for this long is only looked at every `kPausedRest`, unless the player
    /// acts first. It is longer than a caret's blink, which so keeps the full rate.
    static constexpr double kStillBeforeRest = 1;
    static constexpr double kPausedRest = 0.1;

    /// What one frame is drawn from.
    struct Frame {
        /// Where the cameras look from and where things stand: a change here is drawn at once.
        std::uint64_t places = 0;
        /// Everything else in the 3D picture: poses, effects, lights, colours.
        std::uint64_t looks = 0;
        std::uint64_t interface = 0;
        /// A clip or an effect that plays once is under way, which must not stutter. It waits while paused.
        bool busy = false;
        /// The player did something in this frame.
        bool input = false;
        /// The surface changed or lost its picture.
        bool redraw = false;
        /// The time scale is 0: what still moves only pulses in real time, and is left as it was.
        bool paused = false;
        /// Seconds of the real clock.
        double now = 0;
    };
    struct Decision {
        bool world = false;
        /// Also whenever the world is drawn.
        bool interface = false;

        bool Any() const { return interface; }
    };

    Decision Decide(const Frame& frame);
    /// What the world's picture that was last decided on cost to draw and show, in seconds of the processor with
    /// every drawing thread counted. Only pictures of idle motion set its rate.
    void TakeCost(double processorSeconds);
    /// Between two pictures of idle motion, as things stand.
    double IdleStep() const;
    /// How long after the frame last decided the game may wait for the player before its next frame: 0 for the next
    /// frame at the full rate.
    double Rest() const;

private:
    bool drawn_ = false;
    std::uint64_t places_ = 0;
    std::uint64_t looks_ = 0;
    std::uint64_t interface_ = 0;
    double lastInput_ = -kAfterInput;
    double lastWorld_ = 0;
    bool idlePicture_ = false;
    /// What pictures of idle motion have cost lately.
    double idleCost_ = 0;
    double lastPicture_ = 0;
    double now_ = 0;
    bool paused_ = false;
};

} // namespace sixfold
