/*
 * Runs particle effects without stepping them: a particle stores only its birth, its seed and
 * where it was born, and its look is worked out from its age. `Collect` drives it all, first
 * adding the births since the last call, then gathering the looks and dropping the dead. Births
 * are placed at their exact times in between, so they do not bunch up at frames. `emittedUntil_`
 * marks how far births have been made, and `Play`, `Clear` and `SetEmitting` move it.
 */
#include "engine/render/particle_system.h"

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/data/schema.h"
#include "engine/render/matrix.h"
#include "engine/render/noise.h"
#include "engine/render/quality.h"

namespace sixfold {
namespace {

const RegisterComponents<ParticleSystem> registered;

constexpr float kPulseSpeed = 4;
/// Bursts this small make the shape of an effect, so no quality level thins them.
constexpr int kSmallBurst = 4;

std::uint32_t playCount = 0;
// Starting the count again gives the same seeds for the same order of plays after a restart.
const RestartHook restart([] { playCount = 0; });

Vec3 DirectionWithin(Vec3 axis, float spread, Dice& dice) {
    // Picking the cosine evenly, not the angle, spreads directions evenly over the cone's cap
    // instead of crowding its middle. A spread of 0 gives the axis itself.
    const float along = Lerp(1.0F, std::cos(spread * kDegToRad), dice.Next());
    const float aside = std::sqrt(std::max(0.0F, 1 - along * along));
    const float angle = dice.Between(0, 2 * kPi);
    const Vec3 forward = axis.Normalized();
    // Near the vertical the cross product with `kUp` would shrink to nothing, so another axis
    // takes over.
    const Vec3 right = Cross(std::abs(forward.y) < 0.9F ? kUp : kRight, forward).Normalized();
    return forward * along + (right * std::cos(angle) + Cross(forward, right) * std::sin(angle)) * aside;
}

Color ColorAt(const Emitter& emitter, float lifeSpent) {
    // A transparent `endColor` means none was given, so the colour holds.
    Color color = emitter.endColor == kTransparent ? emitter.color : Lerp(emitter.color, emitter.endColor, lifeSpent);
    if (emitter.fadeIn > 0) color.a *= SmoothRamp(0, emitter.fadeIn, lifeSpent);
    // The ramp runs backwards: with `fadeOut` 0.25 the alpha is full until 0.75 of the life and
    // reaches zero at its end.
    if (emitter.fadeOut > 0) color.a *= SmoothRamp(1, 1 - emitter.fadeOut, lifeSpent);
    return color;
}

} // namespace

void Emitter::Describe(Schema<Emitter>& schema) {
    schema.Field("sprite", &Emitter::sprite)
        .Field("facing", &Emitter::facing)
        .Field("burst", &Emitter::burst)
        .Field("rate", &Emitter::rate)
        .Field("hold", &Emitter::hold)
        .Field("delay", &Emitter::delay)
        .Field("life", &Emitter::life)
        .Field("at", &Emitter::at)
        .Field("box", &Emitter::box)
        .Field("circle", &Emitter::circle)
        .Field("direction", &Emitter::direction)
        .Field("spread", &Emitter::spread)
        .Field("speed", &Emitter::speed)
        .Field("outward", &Emitter::outward)
        .Field("orbit", &Emitter::orbit)
        .Field("gravity", &Emitter::gravity)
        .Field("drag", &Emitter::drag)
        .Field("size", &Emitter::size)
        .Field("grow", &Emitter::grow)
        .Field("stretch", &Emitter::stretch)
        .Field("spin", &Emitter::spin)
        .Field("tumble", &Emitter::tumble)
        .Field("pulse", &Emitter::pulse)
        .Field("color", &Emitter::color)
        .Field("endColor", &Emitter::endColor)
        .Field("fadeIn", &Emitter::fadeIn)
        .Field("fadeOut", &Emitter::fadeOut)
        .Field("additive", &Emitter::additive)
        .Field("follow", &Emitter::follow);
}

void ParticleSystem::Describe(Schema<ParticleSystem>& schema) {
    schema.Field("emitters", &ParticleSystem::emitters)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("playOnWake", &ParticleSystem::playOnWake)
        .Field("emitting", &ParticleSystem::emitting)
        .Field("prewarm", &ParticleSystem::prewarm)
        .Field("removeWhenDone", &ParticleSystem::removeWhenDone);
    schema.Handler("Play", &ParticleSystem::Play).Handler("Stop", &ParticleSystem::Stop);
}

void ParticleSystem::OnEnable() {
    Listed::OnEnable();
    if (playOnWake) Play();
}

void ParticleSystem::OnStart() {
    if (removeWhenDone) Destroy(Ref<Object>(object()), TotalTime());
}

// Drops the living particles at once, unlike `Stop`, which lets them finish.
void ParticleSystem::OnDisable() {
    Listed::OnDisable();
    playing_ = false;
    particles_.clear();
}

void ParticleSystem::Play() {
    constexpr float kJustBefore = 1e-4F;
    playing_ = true;
    // Prewarming pretends that the effect began one full run ago, so the first `Collect` fills in
    // those still alive.
    startTime_ = Clock::Time() - (prewarm ? TotalTime() : 0);
    // Births at exactly `emittedUntil_` count as made already, so it has to lie just before the
    // start or the opening burst would be lost.
    emittedUntil_ = startTime_ - kJustBefore;
    lastPosition_ = object().Position();
    seed_ = Scramble(++playCount);
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() {
    particles_.clear();
    emittedUntil_ = Clock::Time();
}

bool ParticleSystem::IsPlaying() const { return playing_ && (loop || Clock::Time() < startTime_ + TotalTime()); }

void ParticleSystem::SetEmitting(bool on) {
    if (on && !emitting) {
        // Skips the time spent switched off, which would otherwise be filled with births at the
        // next `Collect`. A call while already on must not do this, as it would lose births still
        // due.
        emittedUntil_ = Clock::Time();
        lastPosition_ = object().Position();
    }
    emitting = on;
}

float ParticleSystem::TotalTime() const {
    float total = duration;
    for (const Emitter& emitter : emitters) {
        // With `duration` 2, `delay` 0.5 and a longest life of 1, a steady emitter ends at 3.5. A
        // burst alone ends at 1.5, so the duration of 2 holds.
        if (!emitter.hold) total = std::max(total, emitter.delay + (emitter.rate > 0 ? duration : 0) + emitter.life.y);
    }
    return total;
}

float ParticleSystem::Scale() const { return startSize * std::abs(object().WorldScale().x); }

void ParticleSystem::EmitUntilNow() {
    const double now = Clock::Time();
    if (playing_ && emitting && now > emittedUntil_) {
        for (std::uint32_t index = 0; index < emitters.size(); ++index) Emit(index, now);
    }
    // Moves on even when nothing was emitted, so a pause is not made up for later.
    emittedUntil_ = now;
    lastPosition_ = object().Position();
}

void ParticleSystem::Emit(std::uint32_t index, double to) {
    const Emitter& emitter = emitters[index];
    const double begin = startTime_ + emitter.delay;
    // Whatever was born before this is dead already, however long ago the last frame was drawn.
    const double from = std::max(emittedUntil_, to - emitter.life.y);
    const auto add = [&](double birth) {
        // Spreads births along the path since the last call, so a fast object leaves a trail and
        // not clumps. The caller has checked that `to` is later than `emittedUntil_`, so this does
        // not divide by zero.
        const auto travelled = static_cast<float>((birth - emittedUntil_) / (to - emittedUntil_));
        particles_.push_back(
            {++seed_, index, birth, Lerp(lastPosition_, object().Position(), travelled), object().Rotation()});
    };
    const auto addEvery = [&](double interval, double end, int count) {
        // Finds the first birth strictly after `from`, while the loop includes `end`, so calls
        // that follow each other neither repeat nor miss one. With `begin` 10, `interval` 0.5 and
        // `from` 10.6, n is 2 and the birth is at 11.
        const double first = std::max(0.0, std::floor((from - begin) / interval) + 1);
        for (double n = first; begin + n * interval <= end; ++n) {
            for (int i = 0; i < count; ++i) add(begin + n * interval);
        }
    };

    const float share = Quality::Current().particles;
    // At a share of 0.25 a burst of 20 becomes 5 and a burst of 3 stays 3. A share above 1 does
    // not enlarge bursts, though it does raise the steady rate below.
    const int burst =
        std::max(std::min(emitter.burst, kSmallBurst), RoundToInt(float(emitter.burst) * std::min(share, 1.0F)));
    // Unless looping, the end is `begin` itself, which leaves just the first burst. The lower
    // bound on the interval keeps a zero duration from looping without end.
    if (burst > 0) addEvery(std::max(duration, 0.01F), loop ? to : std::min(to, begin), burst);
    if (emitter.rate > 0) addEvery(1 / (emitter.rate * share), loop ? to : std::min(to, begin + duration), 1);
}

std::optional<ParticleLook> ParticleSystem::LookOf(const Particle& particle) const {
    // Particles refer to emitters by index, so `at` throws if the list was shortened while some
    // were alive.
    const Emitter& emitter = emitters.at(particle.emitter);
    // The same seed gives the same rolls at each call, which is what holds a particle steady
    // between frames. Adding or moving a roll changes all the later ones, and so the look of
    // existing effects.
    Dice dice(particle.seed);
    const float life = dice.Between(emitter.life);
    const auto age = static_cast<float>(Clock::Time() - particle.birth);
    if (age >= life) return std::nullopt;

    const float slowing = std::exp(-emitter.drag * age);
    // The distance covered at unit launch speed when drag slows it exponentially. With `drag` 2
    // and `age` 1 it is about 0.43 instead of 1. Zero drag needs its own case, as the formula
    // would divide by zero.
    const float flight = emitter.drag > 0 ? (1 - slowing) / emitter.drag : age;
    const float angle = dice.Between(0, 2 * kPi) + emitter.orbit * kDegToRad * age;
    const Vec3 outward{std::sin(angle), 0, std::cos(angle)};
    const Vec3 heading = DirectionWithin(emitter.direction, emitter.spread, dice);
    const Vec3 launch = heading * dice.Between(emitter.speed) + outward * emitter.outward;
    const Vec3 start = emitter.at + dice.InCube() * emitter.box * 0.5F + outward * emitter.circle;

    const Vec3 origin = emitter.follow ? object().Position() : particle.origin;
    const Quat rotation = emitter.follow ? object().Rotation() : particle.rotation;
    const float spent = age / life;
    // Growth is quick at first: half way through life, 0.75 of it is done.
    const float eased = 1 - (1 - spent) * (1 - spent);
    ParticleLook look{.emitter = &emitter};
    // Gravity stays outside the rotation, so particles fall straight down however the object is
    // turned. Drag slows the launch but not the fall.
    look.position = origin + (rotation * (start + launch * flight) - kUp * (emitter.gravity * age * age / 2)) * Scale();
    look.velocity = (rotation * launch * slowing - kUp * (emitter.gravity * age)) * Scale();
    look.size = dice.Between(emitter.size) * Lerp(1.0F, emitter.grow, eased) * Scale();
    look.angle = emitter.spin * age;
    if (emitter.tumble) look.angle = look.angle * (dice.Next() < 0.5F ? -1.0F : 1.0F) + dice.Between(0, 360);
    look.color = ColorAt(emitter, spent) * startColor;
    return look;
}

ParticleLook ParticleSystem::HeldLook(const Emitter& emitter) const {
    // Held sprites keep no particle and run on `RealTime`, whereas births and ages use
    // `Clock::Time`.
    const auto time = static_cast<float>(Clock::RealTime());
    const bool flat = emitter.facing == ParticleFacing::Ground;
    // A marker on the ground is lifted straight up, however its object is turned.
    const Vec3 offset = flat ? emitter.at : object().Rotation() * emitter.at;
    return {.emitter = &emitter,
            .position = object().Position() + offset * Scale(),
            .velocity = object().Forward(),
            .size = emitter.size.x * Scale() * (1 + emitter.pulse * std::sin(time * kPulseSpeed)),
            .angle = emitter.spin * time,
            .color = emitter.color * startColor};
}

void ParticleSystem::Collect(std::vector<ParticleLook>& looks) {
    // Comes first so that particles born since the last call are in this frame's looks.
    EmitUntilNow();
    for (const Emitter& emitter : emitters) {
        if (emitter.hold && emitting && IsPlaying()) looks.push_back(HeldLook(emitter));
    }
    // One pass both gathers and removes, so each look is worked out only once. The looks point
    // into `emitters`, so they must be used before that list changes.
    std::erase_if(particles_, [&](const Particle& particle) {
        const std::optional<ParticleLook> look = LookOf(particle);
        if (look) looks.push_back(*look);
        return !look;
    });
}

} // namespace sixfold
