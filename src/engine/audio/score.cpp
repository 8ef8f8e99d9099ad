/*
 * Turns a score into the bytes of a standard MIDI file, and finds the section that plays at a
 * given second. The one track holds the set-up of tempo and channels, then section after section,
 * then a silence and the end mark. Each event opens with its delay since the one before, so ticks
 * left silent at the end of a section are handed on to the next.
 */
#include "engine/audio/score.h"

#include <algorithm>
#include <string_view>

#include "engine/core/lists.h"
#include "engine/core/math.h"

namespace sixfold {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kTicksPerBeat = 96;
constexpr int kDrumChannel = 9;
constexpr float kRingOutSeconds = 2;
constexpr float kReverb = 0.75F;
/// A note ends just before the next begins, or a repeated key would be silenced by its own release.
constexpr int kGapTicks = 2;

constexpr int kNoteOff = 0x80;
constexpr int kNoteOn = 0x90;
constexpr int kControl = 0xB0;
constexpr int kProgram = 0xC0;
constexpr int kVolumeControl = 7;
constexpr int kPanControl = 10;
constexpr int kReverbControl = 91;

struct Message {
    int tick = 0;
    int status = 0;
    int key = 0;
    int value = 0;
};

int Ticks(float beats) { return RoundToInt(beats * kTicksPerBeat); }
// A MIDI data byte must keep its top bit clear, so the result stops at 127 even for a force above
// 1.
int SevenBits(float fraction) { return RoundToInt(Clamp01(fraction) * 127); }
float SecondsOf(const Score& score, const ScoreSection& section) { return section.beats * 60 / score.tempo; }

// With two sections of 8 seconds, 26 wraps to 10, which lies 2 seconds into index 1. Index 0 is
// the answer when rounding leaves no section that brings the rest below 0.
int SectionAt(const Score& score, float seconds) {
    float left = std::fmod(seconds, score.Length());
    for (int index = 0; index < Count(score.sections); ++index) {
        left -= SecondsOf(score, score.sections[index]);
        if (left < 0) return index;
    }
    return 0;
}

// Melodic parts step over the drum channel: part 8 plays on 8, part 9 on 10 and part 14 on 15, the
// last there is.
int ChannelOf(const Score& score, int part) {
    if (score.parts.at(part).isDrumKit) return kDrumChannel;
    return part < kDrumChannel ? part : part + 1;
}

void Put(Bytes& bytes, std::initializer_list<int> values) {
    for (const int value : values) bytes.push_back(std::uint8_t(value));
}

// Highest byte first; Put cuts each shifted value to its low eight bits. 500000 in three bytes is
// 07 A1 20.
void PutNumber(Bytes& bytes, int value, int width) {
    while (width-- > 0) Put(bytes, {value >> (8 * width)});
}

/// Seven bits a byte; the top bit says that more follow.
void PutDelay(Bytes& bytes, int ticks) {
    // 200 ticks become 0x81 0x48: 1 with the top bit set, then 72.
    for (int shift = 21; shift > 0; shift -= 7) {
        if (ticks >> shift != 0) Put(bytes, {0x80 | ticks >> shift});
    }
    Put(bytes, {ticks & 0x7F});
}

void PutSetUp(Bytes& track, const Score& score) {
    Put(track, {0, 0xFF, 0x51, 3}); // The tempo, in microseconds a beat.
    PutNumber(track, RoundToInt(60e6F / score.tempo), 3);
    for (int index = 0; index < Count(score.parts); ++index) {
        const ScorePart& part = score.parts[index];
        const int channel = ChannelOf(score, index);
        Put(track, {0, kProgram | channel, part.program});
        Put(track, {0, kControl | channel, kVolumeControl, SevenBits(part.volume)});
        Put(track, {0, kControl | channel, kPanControl, SevenBits((part.pan + 1) / 2)});
        Put(track, {0, kControl | channel, kReverbControl, SevenBits(kReverb)});
    }
}

void PutSection(Bytes& track, const Score& score, const ScoreSection& section, int& silentTicks) {
    std::vector<Message> messages;
    for (const ScoreNote& note : section.notes) {
        const int channel = ChannelOf(score, note.part);
        const int start = Ticks(note.start);
        messages.push_back({start, kNoteOn | channel, note.key, SevenBits(note.force)});
        messages.push_back(
            {std::max(start, Ticks(note.start + note.length) - kGapTicks), kNoteOff | channel, note.key});
    }
    // A very short note starts and ends on one tick. The stable order keeps its release behind its
    // start; the other way round, the key would sound on.
    std::ranges::stable_sort(messages, {}, &Message::tick);

    // Ticks count from the start of this section, so earlier silence lies below 0: with 2 ticks
    // left over, a note at tick 0 gets a delay of 2. Messages must lie within the section's beats,
    // as a delay cannot be negative.
    int now = -silentTicks;
    for (const Message& message : messages) {
        PutDelay(track, message.tick - now);
        Put(track, {message.status, message.key, message.value});
        now = message.tick;
    }
    silentTicks = Ticks(section.beats) - now;
}

void PutChunk(Bytes& file, std::string_view tag, const Bytes& body) {
    file.insert(file.end(), tag.begin(), tag.end());
    PutNumber(file, Count(body), 4);
    file.insert(file.end(), body.begin(), body.end());
}

} // namespace

float Score::Length() const {
    float seconds = 0;
    for (const ScoreSection& section : sections) seconds += SecondsOf(*this, section);
    return seconds;
}

float Score::SectionStart(float seconds) const {
    float start = 0;
    for (int index = SectionAt(*this, seconds); index-- > 0;) start += SecondsOf(*this, sections[index]);
    return start;
}

Bytes ToMidi(const Score& score, float fromSeconds, int rounds) {
    Bytes track;
    PutSetUp(track, score);
    int silentTicks = 0;
    const int count = Count(score.sections);
    // The sections skipped at the start count towards the first round: three sections from index 1
    // for two rounds play 1, 2, 0, 1, 2.
    for (int index = SectionAt(score, fromSeconds); index < rounds * count; ++index)
        PutSection(track, score, score.sections[index % count], silentTicks);
    PutDelay(track, silentTicks + Ticks(kRingOutSeconds * score.tempo / 60));
    Put(track, {0xFF, 0x2F, 0}); // The end of the track.

    Bytes header;
    for (const int formatTracksAndTicks : {0, 1, kTicksPerBeat}) PutNumber(header, formatTracksAndTicks, 2);
    Bytes file;
    PutChunk(file, "MThd", header);
    PutChunk(file, "MTrk", track);
    return file;
}

} // namespace sixfold
