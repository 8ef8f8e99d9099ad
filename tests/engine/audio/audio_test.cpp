/*
 * Turns sound recipes into samples and measures these, then checks how sources and the device
 * behave when there is no sound output. Sounds come from the fixture's text or from the game's own
 * content, are looked up with Sound and rendered by Synthesise. RisingCrossings, Peak and
 * Brightness reduce the samples to one number each for pitch, loudness and tone. The source tests
 * use no samples and look only at whether a source is playing as frames pass.
 */
#include <cstdlib>

#include <fmt/format.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/synthesiser.h"
#include "engine/core/clock.h"
#include "engine/data/schema.h"
#include "support/engine_test.h"

namespace sixfold {
namespace {

class AudioTest : public EngineTest {
protected:
    AudioTest() {
        AddContent(R"(
sound beep: {layers: [{pitch: 200, length: 1, hold: true}]}
sound high beep: {base: beep, transpose: 12}
sound tune: {layers: [{start: 0.5, length: 0.25, notes: [0, 2, 4], step: 1}, {length: 1}]}
)");
    }

    static Asset<AudioClip> Sound(std::string_view name) { return Assets<AudioClip>::Find(name); }
};

// A wave rises through zero once in each cycle, so for a sound of one second the count is its
// pitch in hertz.
int RisingCrossings(const std::vector<std::int16_t>& samples) {
    int count = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) count += samples[i - 1] < 0 && samples[i] >= 0 ? 1 : 0;
    return count;
}

// Both ends are widened to int before they are compared, so a lowest sample of -32768 gives 32768
// without overflow. The samples must not be empty.
int Peak(const std::vector<std::int16_t>& samples) {
    return std::max(int(std::ranges::max(samples)), -std::ranges::min(samples));
}

TEST_F(AudioTest, ARecipeGivesItsPitchAndLength) {
    EXPECT_NEAR(RisingCrossings(Synthesise(*Sound("beep"))), 200, 2);
    // Twelve semitones are an octave, which doubles 200 to 400.
    EXPECT_NEAR(RisingCrossings(Synthesise(*Sound("high beep"))), 400, 2);
    // The notes start at 0.5, 1.5 and 2.5, and the last one lasts 0.25, so the tune ends at 2.75.
    // The other layer is over after 1.
    EXPECT_FLOAT_EQ(Sound("tune")->Length(), 2.75F);
    EXPECT_EQ(Synthesise(*Sound("tune")).size(), std::size_t(2.75 * kSampleRate));
}

TEST_F(AudioTest, EveryEffectOfTheGameIsAudibleAndUnclipped) {
    for (const std::string& name : Assets<AudioClip>::Names()) {
        if (Sound(name)->score) continue;
        const int peak = Peak(Synthesise(*Sound(name)));
        EXPECT_GT(peak, 1000) << name;
        EXPECT_LT(peak, 30000) << name;
    }
}

TEST_F(AudioTest, EveryPieceOfTheGameLastsAMinuteButItsCuesAreShort) {
    constexpr float kShortestPiece = 60;
    constexpr float kLongestCue = 15;
    int pieces = 0;
    for (const std::string& name : Assets<AudioClip>::Names()) {
        if (!Sound(name)->score) continue;
        ++pieces;
        const bool isCue = name.ends_with("victory") || name.ends_with("defeat");
        if (isCue) EXPECT_LT(Sound(name)->Length(), kLongestCue) << name;
        else EXPECT_GE(Sound(name)->Length(), kShortestPiece) << name;
    }
    // The count keeps the test from passing when the loop has found no scores to check.
    EXPECT_GE(pieces, 5) << "menu, camp, battle, victory and defeat";
}

TEST_F(AudioTest, ARumbleIsMadeStrongerToSeemAsLoud) {
    AddContent("sound rumble: {base: beep, transpose: -18}");
    // Eighteen semitones down from 200 is about 71 hertz, against 400 for the high beep.
    EXPECT_GT(Peak(Synthesise(*Sound("rumble"))), 2 * Peak(Synthesise(*Sound("high beep"))));
}

/// The share of a sound's motion that lies in its fast wiggles: more for a brighter vowel.
double Brightness(const std::vector<std::int16_t>& samples) {
    // Dividing by the size takes loudness out: doubling every sample doubles both sums and leaves
    // the ratio alone. A silent sound would give zero over zero, which passes no comparison.
    double change = 0;
    double size = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        change += std::abs(samples[i] - samples[i - 1]);
        size += std::abs(samples[i]);
    }
    return change / size;
}

TEST_F(AudioTest, AThroatMovesTheVowelButNotThePitch) {
    for (const char* wave : {"Saw", "Voice"}) {
        SCOPED_TRACE(wave);
        // Doubled braces come out of the formatting as single ones, while {0} becomes the name of
        // the wave.
        AddContent(fmt::format(R"(
sound plain {0}: {{layers: [{{wave: {0}, pitch: 200, cutoff: 500, length: 1, hold: true}}]}}
sound gruff {0}: {{base: plain {0}, throat: -12}}
sound bright {0}: {{base: plain {0}, throat: 12}})",
                               wave));
        std::vector<double> brightness;
        for (const char* throat : {"gruff", "plain", "bright"}) {
            const std::vector<std::int16_t> samples = Synthesise(*Sound(fmt::format("{} {}", throat, wave)));
            brightness.push_back(Brightness(samples));
            if (std::string_view(wave) == "Saw") EXPECT_NEAR(RisingCrossings(samples), 200, 2) << throat;
        }
        EXPECT_LT(brightness.at(0), brightness.at(1));
        EXPECT_LT(brightness.at(1), brightness.at(2));
    }
}

TEST_F(AudioTest, ASeamlessSoundRunsFromItsEndIntoItsStart) {
    // At 200.5 cycles a second, a plain tone of one second would end half a cycle away from where
    // it began.
    AddContent("sound hum: {seamless: true, layers: [{pitch: 200.5, length: 1, hold: true}]}");
    const std::vector<std::int16_t> samples = Synthesise(*Sound("hum"));
    EXPECT_GT(samples.front(), 2000) << "it neither swells nor dies away";
    EXPECT_NEAR(samples.back(), samples.front(), 200);
}

TEST_F(AudioTest, WithoutADeviceASourceKeepsRealTime) {
    LoadObjects(R"(
Once: {AudioSource: {clip: beep, playOnWake: true}}
Loop: {AudioSource: {clip: beep, playOnWake: true, loop: true}}
)");
    const auto sources = FindAll<AudioSource>();
    // With the time scale at zero the beep of one second still ends, after 20 steps but within 40,
    // so sources do not follow scaled time.
    Clock::SetTimeScale(0);
    Step(20);
    EXPECT_TRUE(sources.at(0)->IsPlaying());
    Step(20);
    EXPECT_FALSE(sources.at(0)->IsPlaying());
    EXPECT_TRUE(sources.at(1)->IsPlaying());
    sources.at(1)->object().SetActive(false);
    EXPECT_FALSE(sources.at(1)->IsPlaying());
}

TEST_F(AudioTest, AMachineWithoutSoundPlaysSilently) {
    // SDL reads the variable when its audio starts, so it must be set before the device is built.
    // It is cleared again so that later tests in the same process do not meet it.
    setenv("SDL_AUDIODRIVER", "no such driver", 1);
    const AudioDevice device;
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(AudioDevice::Current(), nullptr);
}

} // namespace
} // namespace sixfold
