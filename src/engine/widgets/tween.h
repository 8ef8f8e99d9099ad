#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "engine/core/actions.h"
#include "engine/core/math.h"

namespace sixfold {

enum class Ease { Linear, In, Out, InOut, Overshoot };
enum class TweenStyle { Once, Loop, PingPong };

/// Moves a value of its object between two ends, on unscaled time. A tween runs while it is enabled and disables
/// itself when it arrives. One from the content waits at `from` until it is played.
///
/// Each kind's static `Start` runs the object's tween of that kind from the current value to a new end, adding one if
/// there is none and dropping its earlier finish actions:
///
///     TweenAlpha::Start(window, 0.5F, 0)->Then(this, &Dialog::ResetUI);
class Tween : public Component {
public:
    static void Describe(Schema<Tween>& schema);

    /// Goes on from where it is, keeping its ends and `onFinished`.
    void Play(bool forward);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    /// Jumps to `from`.
    void ResetToBeginning();
    /// Jumps to `from` and plays forward.
    void Replay();
    /// Halts where it is and drops the actions added by `Then`.
    void Stop();
    /// A playing tween jumps to the end it is heading for and finishes there as if it had arrived.
    void Arrive();
    bool IsPlaying() const { return IsEnabled(); }
    /// 0 at `from`, 1 at `to`.
    float Progress() const { return progress_; }

    /// Runs once, when the tween next arrives, unless `owner` is gone by then.
    void Then(Ref<Component> owner, std::function<void()> action) { onFinished.AddOnce(owner, std::move(action)); }
    template <class Owner, class Base> void Then(Owner* owner, void (Base::*method)()) {
        Then(Ref<Component>(owner), [owner, method] { (owner->*method)(); });
    }

    float duration = 0.3F;
    /// Waited each time the tween sets off from rest, in either direction.
    float delay = 0;
    Ease ease = Ease::Linear;
    TweenStyle style = TweenStyle::Once;
    /// Plays forward when its object first becomes active.
    bool autoplay = false;
    /// Runs on arrival at either end.
    Actions onFinished;

protected:
    /// Shows the value that lies `share` of the way from `from` to `to`.
    virtual void Apply(float share) = 0;
    /// The object's tween of that kind, rewound and running, for the caller to give its ends.
    template <class Kind> static Ref<Kind> Restarted(Ref<Object> object, float seconds, Ease ease, float delay);

private:
    void OnWake() override;
    void OnFrame() override;
    void Finish();

    float progress_ = 0;
    float waited_ = 0;
    bool forward_ = true;
    bool played_ = false;
};

/// Fades the object's widget and all below it.
class TweenAlpha final : public Tween {
public:
    static void Describe(Schema<TweenAlpha>& schema);
    static Ref<TweenAlpha> Start(Ref<Object> object, float seconds, float to, Ease ease = Ease::Linear,
                                 float delay = 0);
    float Value() const;
    void SetValue(float value);

    float from = 0;
    float to = 1;

private:
    void Apply(float share) override;
};

class TweenColor final : public Tween {
public:
    static void Describe(Schema<TweenColor>& schema);
    static Ref<TweenColor> Start(Ref<Object> object, float seconds, Color to, Ease ease = Ease::Linear,
                                 float delay = 0);

    Color from = kWhite;
    Color to = kWhite;

private:
    void Apply(float share) override;
};

class TweenHeight final : public Tween {
public:
    static void Describe(Schema<TweenHeight>& schema);
    static Ref<TweenHeight> Start(Ref<Object> object, float seconds, float to, Ease ease = Ease::Linear,
                                  float delay = 0);

    float from = 0;
    float to = 0;

private:
    void Apply(float share) override;
};

/// Moves the local position.
class TweenPosition final : public Tween {
public:
    static void Describe(Schema<TweenPosition>& schema);
    static Ref<TweenPosition> Start(Ref<Object> object, float seconds, Vec3 to, Ease ease = Ease::Linear,
                                    float delay = 0);

    Vec3 from;
    Vec3 to;

private:
    void Apply(float share) override;
};

/// Turns the local rotation; the ends are Euler angles in degrees.
class TweenRotation final : public Tween {
public:
    static void Describe(Schema<TweenRotation>& schema);
    static Ref<TweenRotation> Start(Ref<Object> object, float seconds, Vec3 to, Ease ease = Ease::Linear,
                                    float delay = 0);

    Vec3 from;
    Vec3 to;

private:
    void Apply(float share) override;
};

class TweenScale final : public Tween {
public:
    static void Describe(Schema<TweenScale>& schema);
    static Ref<TweenScale> Start(Ref<Object> object, float seconds, Vec3 to, Ease ease = Ease::Linear, float delay = 0);

    Vec3 from = kOne;
    Vec3 to = kOne;

private:
    void Apply(float share) override;
};

/// Brings the object from where it stood when the tween began to the local position, rotation and scale of a marker.
class TweenTransform final : public Tween {
public:
    static void Describe(Schema<TweenTransform>& schema);
    static Ref<TweenTransform> Start(Ref<Object> object, float seconds, Ref<Object> to, Ease ease = Ease::Linear,
                                     float delay = 0);

    Ref<Object> to;

private:
    void Apply(float share) override;

    std::optional<Pose> from_;
};

/// Plays all the tweens of an object together.
class TweenPlayer final : public Component {
public:
    static void Describe(Schema<TweenPlayer>& schema);

    /// Activates the target first.
    void Play(bool forward);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }

    /// Its own object when unset.
    Ref<Object> target;
    bool includeChildren = false;
    /// Playing forward starts from the beginning each time.
    bool restart = false;
};

} // namespace sixfold
