#pragma once

#include <cstdint>
#include <vector>

namespace sixfold {

class DataNode;
struct ReadContext;
template <class T> struct Codec;

/// One player of the band.
struct ScorePart {
    int program = 0; ///< The General MIDI instrument, counted from 0.
    bool isDrumKit = false;
    float volume = 1;
    float pan = 0; ///< From -1, left, to 1.
};

/// Times are in beats from the start of the section.
struct ScoreNote {
    int part = 0;
    int key = 0; ///< Middle C is 60.
    float start = 0;
    float length = 0;
    float force = 1;
};

struct ScoreSection {
    float beats = 0;
    std::vector<ScoreNote> notes;
};

/// A piece of music. docs/content.md explains how one is written.
struct Score {
    /// In seconds.
    float Length() const;
    /// When the section that plays at `seconds` began. Past its end the piece goes round again.
    float SectionStart(float seconds) const;

    float tempo = 120; ///< Beats a minute.
    std::vector<ScorePart> parts;
    std::vector<ScoreSection> sections; ///< In the order of playing.
};

template <> struct Codec<Score> {
    static void Read(Score& score, const DataNode& node, const ReadContext& context);
};

/// A standard MIDI file of `rounds` times through the piece, the first beginning with the section that plays at
/// `fromSeconds`. It ends with time for the last notes to ring out.
std::vector<std::uint8_t> ToMidi(const Score& score, float fromSeconds = 0, int rounds = 1);

} // namespace sixfold
