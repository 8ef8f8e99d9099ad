/*
 * Runs particle effects in game time and examines the particles that Collect would hand to the
 * renderer. Many runs pass long stretches without collecting, because births, deaths and removal
 * must depend on time and not on how often an effect is drawn.
 */
#include "engine/render/particle_system.h"

#include "support/engine_test.h"

namespace sixfold {
namespace {

class ParticleSystemTest : public EngineTest {
protected:
    void Make(const std::string& fields) {
        LoadObjects("Effect: {ParticleSystem: {" + fields + "}}");
        system_ = FindFirst<ParticleSystem>();
    }
    std::vector<ParticleLook> Looks() {
        std::vector<ParticleLook> looks;
        system_->Collect(looks);
        return looks;
    }

    Ref<ParticleSystem> system_;
};

TEST_F(ParticleSystemTest, ABurstComesOnceAfterItsDelayAndAgainWhenPlayed) {
    // The burst comes at 0.5 and lives until 1.5. The checks fall at 0.6, 1.2 and 1.8 seconds, and
    // Play starts the delay anew.
    Make("emitters: [{burst: 5, delay: 0.5, life: 1}]");
    EXPECT_TRUE(Looks().empty());
    Run(0.6F);
    EXPECT_EQ(Looks().size(), 5U);
    Run(0.6F);
    EXPECT_EQ(Looks().size(), 5U);
    Run(0.6F);
    EXPECT_TRUE(Looks().empty());
    system_->Play();
    Run(0.6F);
    EXPECT_EQ(Looks().size(), 5U);
}

TEST_F(ParticleSystemTest, AStreamIsAsThickHoweverRarelyItIsDrawn) {
    Make("loop: true, emitters: [{rate: 10, life: 2}]");
    Run(100);
    // Ten a second, living two seconds each, make 20 at a time.
    EXPECT_NEAR(Count(Looks()), 20, 1);
    for (int frame = 0; frame < 90; ++frame) {
        Step();
        ASSERT_NEAR(Count(Looks()), 20, 1);
    }
    system_->SetEmitting(false);
    Run(1);
    // A second after the stream stops, the older half has died and 10 are left.
    EXPECT_NEAR(Count(Looks()), 10, 1);
    Run(5);
    system_->SetEmitting(true);
    EXPECT_TRUE(Looks().empty()) << "the pause is not made up for";
}

TEST_F(ParticleSystemTest, ParticlesAreLeftBehindButAHeldOneFollowsAndTakesNewColours) {
    Make("loop: true, duration: 9, emitters: [{hold: true, size: 2}, {burst: 1, life: 5}]");
    // Collected once before the move, so that the burst's particle is born at the old place.
    Looks();
    system_->object().SetPosition({7, 0, 0});
    system_->startColor = kRed;
    system_->startSize = 3;
    Step();
    const std::vector<ParticleLook> looks = Looks();
    ASSERT_EQ(looks.size(), 2U);
    EXPECT_EQ(looks[0].position.x, 7);
    EXPECT_EQ(looks[0].color, kRed);
    EXPECT_EQ(looks[0].size, 6);
    EXPECT_EQ(looks[1].position.x, 0);
}

TEST_F(ParticleSystemTest, AnEffectRemovesItselfAfterItsLastParticleWithoutBeingDrawn) {
    Make("removeWhenDone: true, duration: 1, emitters: [{rate: 5, delay: 0.5, life: [0.2, 1]}]");
    // The delay comes on top of the duration, so the last particle may be born at 1.5 and live
    // until 2.5. The checks at 2.3 and 2.7 lie on either side.
    Run(2.3F);
    EXPECT_TRUE(system_);
    Run(0.4F);
    EXPECT_FALSE(FindObject("Effect"));
}

} // namespace
} // namespace sixfold
