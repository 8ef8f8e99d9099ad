#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/listed.h"
#include "engine/render/sprite_shape.h"

namespace sixfold {

enum class ParticleFacing {
    Camera,
    Ground,  ///< Lies flat.
    Motion,  ///< Drawn out along its path by `stretch`.
    Upright, ///< Stands on its position and turns only about the vertical; `stretch` times as tall as wide.
};

/// One kind of particle of a system. A pair of numbers is a range to draw from.
struct Emitter {
    static void Describe(Schema<Emitter>& schema);

    SpriteShape sprite = SpriteShape::Glow;
    ParticleFacing facing = ParticleFacing::Camera;
    int burst = 0;  ///< Emitted at once, after `delay`.
    float rate = 0; ///< Emitted per second while the system plays.
    /// One particle that stays at the object for as long as the system plays: rings and markers.
    bool hold = false;
    float delay = 0;
    Vec2 life{0.5F, 0.5F};

    Vec3 at;
    Vec3 box;         ///< Particles start anywhere within a box of this size...
    float circle = 0; ///< ...moved out to a level circle of this radius.
    Vec3 direction{0, 1, 0};
    float spread = 0; ///< Degrees away from `direction`; 180 is every way.
    Vec2 speed{0, 0};
    float outward = 0; ///< Speed away from the middle of the circle.
    float orbit = 0;   ///< Degrees per second around it.
    float gravity = 0;
    float drag = 0;

    Vec2 size{0.2F, 0.2F};
    float grow = 1; ///< The size at the end of life over the size at birth.
    float stretch = 1;
    float spin = 0;      ///< Degrees per second.
    bool tumble = false; ///< Starts at any angle and spins either way.
    float pulse = 0;     ///< The fraction of a held particle's size that swells and shrinks.

    Color color = kWhite;
    Color endColor = kTransparent; ///< All zero keeps `color`.
    float fadeIn = 0;              ///< Fractions of life.
    float fadeOut = 0.5F;
    float additive = 0;  ///< 0 covers what is behind it, 1 adds light to it.
    bool follow = false; ///< Moves with the object instead of being left behind.
};

/// A particle's path follows from its birth alone, so nothing is stepped: a system costs only when it is drawn.
struct Particle {
    std::uint32_t seed = 0;
    std::uint32_t emitter = 0;
    double birth = 0;
    Vec3 origin;
    Quat rotation;
};

/// A particle at one moment, ready to draw.
struct ParticleLook {
    const Emitter* emitter = nullptr;
    Vec3 position;
    Vec3 velocity;
    float size = 0;
    float angle = 0;
    Color color;
};

class ParticleSystem final : public Listed<ParticleSystem> {
public:
    static void Describe(Schema<ParticleSystem>& schema);

    /// Starts from the beginning. Particles in the air fly on.
    void Play();
    /// Emits no more. Particles in the air fly on.
    void Stop();
    /// Removes the particles in the air.
    void Clear();
    bool IsPlaying() const;
    /// Pauses or resumes emitting without starting again.
    void SetEmitting(bool on);
    /// Seconds from `Play` until the last particle of a system that does not loop is gone.
    float TotalTime() const;

    /// Brings the particles up to the present and appends those that show.
    void Collect(std::vector<ParticleLook>& looks);

    std::vector<Emitter> emitters;
    Color startColor = kWhite; ///< Multiplies every particle's colour.
    float startSize = 1;       ///< Scales the whole effect.
    float duration = 0.1F;
    bool loop = false;
    bool playOnWake = true;
    bool emitting = true;
    bool prewarm = false; ///< A loop that starts as if it had always run.
    /// Destroys the object once the last particle is gone.
    bool removeWhenDone = false;

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    void EmitUntilNow();
    void Emit(std::uint32_t index, double to);
    std::optional<ParticleLook> LookOf(const Particle& particle) const;
    ParticleLook HeldLook(const Emitter& emitter) const;
    /// How much larger than written the effect is.
    float Scale() const;

    std::vector<Particle> particles_;
    bool playing_ = false;
    double startTime_ = 0;
    double emittedUntil_ = 0;
    Vec3 lastPosition_;
    std::uint32_t seed_ = 0;
};

} // namespace sixfold
