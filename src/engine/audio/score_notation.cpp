/*
 * Reads a score from its written form, where chords and lines of words stand for notes. The parts
 * come first and give two lists in the same order, one kept in the score and one of players that
 * guides the reading. Each section then sets out its chords in time, and every line is turned into
 * notes against the chord that sounds at each stroke. Whatever cannot be read is reported through
 * the data node it came from.
 */
#include <charconv>
#include <span>

#include "engine/audio/score.h"
#include "engine/core/lists.h"
#include "engine/core/math.h"
#include "engine/data/schema.h"

namespace sixfold {
namespace {

constexpr int kOctave = 12;
constexpr int kHighestKey = 127;
// MIDI has 16 channels and one is kept for drums, which leaves 15 for the other parts.
constexpr int kMostParts = 15;
// Lets a bar be filled with rounded lengths: three strokes of 0.333 make 0.999 beats and still
// pass for one.
constexpr float kBeatTolerance = 0.01F;
constexpr float kPlainForce = 0.7F;
constexpr float kAccent = 1.22F;
constexpr float kOffBeat = 0.88F;

struct Named {
    std::string_view name;
    int number;
};

// Numbers are General MIDI programs counted from 0. The 0 of the drums picks no instrument of its
// own: ReadParts marks such a part as a drum kit, which moves it to the drum channel.
constexpr Named kInstruments[] = {{"celesta", 8},
                                  {"marimba", 12},
                                  {"bells", 14},
                                  {"dulcimer", 15},
                                  {"accordion", 21},
                                  {"guitar", 24},
                                  {"upright bass", 32},
                                  {"violin", 40},
                                  {"cello", 42},
                                  {"contrabass", 43},
                                  {"tremolo strings", 44},
                                  {"pizzicato", 45},
                                  {"harp", 46},
                                  {"timpani", 47},
                                  {"strings", 48},
                                  {"slow strings", 49},
                                  {"choir", 52},
                                  {"trumpet", 56},
                                  {"trombone", 57},
                                  {"tuba", 58},
                                  {"horn", 60},
                                  {"brass", 61},
                                  {"oboe", 68},
                                  {"english horn", 69},
                                  {"bassoon", 70},
                                  {"clarinet", 71},
                                  {"flute", 73},
                                  {"recorder", 74},
                                  {"taiko", 116},
                                  {"drums", 0}};
// On the drum channel a key chooses an instrument instead of a pitch; these are the General MIDI
// keys.
constexpr Named kDrums[] = {{"kick", 36},  {"stick", 37},      {"snare", 38}, {"floor", 41},  {"tom", 45},
                            {"crash", 49}, {"tambourine", 54}, {"conga", 64}, {"shaker", 70}, {"triangle", 81}};
constexpr Named kLetters[] = {{"C", 0}, {"D", 2}, {"E", 4}, {"F", 5}, {"G", 7}, {"A", 9}, {"B", 11}};
/// The semitones from a chord's root to its middle note.
constexpr Named kChordKinds[] = {{"", 4}, {"m", 3}, {"sus", 5}};
constexpr int kFifth = 7;

struct Chord {
    float start = 0;
    // Semitones above C, without an octave. It may fall just outside 0 to 11, as Cb gives -1 and
    // B# gives 12; AtOrAbove brings both into range.
    int root = 0;
    int third = 0;
};

/// What a part's lines are read with.
struct Player {
    std::string name;
    bool isDrumKit = false;
    int lowest = 0; ///< Where the octave begins in which it plays the roots of chords.
    int transpose = 0;
};

/// A word of a line, such as `D4+A4:2>`.
struct Stroke {
    // A view into the text that the stroke was read from, which must outlive it.
    std::string_view keys;
    float start = 0;
    float length = 0;
    bool accented = false;
};

// Pieces that are blank are dropped, so bar lines at either end and doubled spaces do no harm, and
// no piece is ever empty. An empty bar is therefore skipped, not read as silence; a silent bar
// needs a rest. Pieces keep the spaces around them.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        const std::string_view piece = text.substr(0, text.find_first_of(separators));
        if (piece.find_first_not_of(" \n") != std::string_view::npos) pieces.push_back(piece);
        text.remove_prefix(std::min(piece.size() + 1, text.size()));
    }
    return pieces;
}

[[noreturn]] void Refuse(std::string_view word, const DataNode& where) {
    where.Fail("'" + std::string(word) + "' means nothing here");
}

int Lookup(std::span<const Named> table, std::string_view name, const DataNode& where) {
    const auto found = std::ranges::find(table, name, &Named::name);
    if (found == table.end()) Refuse(name, where);
    return found->number;
}

// The number must take up the whole word: "2x" and an empty word are refused, and so is a value
// too large for the type asked for.
template <class Number> Number ReadNumber(std::string_view word, const DataNode& where) {
    Number number{};
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    if (error != std::errc() || end != word.data() + word.size()) Refuse(word, where);
    return number;
}

/// Takes a letter and its sharp or flat off the front of `word`.
int TakeNoteName(std::string_view& word, const DataNode& where) {
    // An empty word is refused here, since no letter has an empty name; only then may a character
    // be taken off.
    const int natural = Lookup(kLetters, word.substr(0, 1), where);
    word.remove_prefix(1);
    // "Bbm" is read as B, then a flat, giving 10 and leaving "m" for the caller. "Bm" has no flat
    // and gives 11.
    const int shift = int(word.starts_with('#')) - int(word.starts_with('b'));
    word.remove_prefix(shift == 0 ? 0 : 1);
    return natural + shift;
}

int ReadKey(std::string_view word, const DataNode& where) {
    // The name has to come off in a statement of its own, so that only the octave is left in
    // `word` for the next line. C4 gives 0 + 12 * 5 = 60.
    const int note = TakeNoteName(word, where);
    return note + kOctave * (ReadNumber<std::int8_t>(word, where) + 1);
}

/// The first key from `lowest` up that has the same name as `note`.
int AtOrAbove(int note, int lowest) { return lowest + ((note - lowest) % kOctave + kOctave) % kOctave; }

/// Reads the lines of one section against its chords.
class SectionReader {
public:
    // Chords share their bar evenly: two in a bar of four beats start on 0 and 2. While a bar is
    // read, the section's beats are the bar's start, so they grow only after its last chord. The
    // chords come out in order of time with the first at 0, and ChordAt relies on both.
    SectionReader(const DataNode& chords, int beatsPerBar) : beatsPerBar_(float(beatsPerBar)) {
        for (const std::string_view bar : Split(chords.Text(), "|")) {
            const std::vector<std::string_view> words = Split(bar, " \n");
            for (int index = 0; index < Count(words); ++index) {
                std::string_view word = words[index];
                const int root = TakeNoteName(word, chords);
                const float start = section.beats + beatsPerBar_ * float(index) / float(words.size());
                chords_.push_back({start, root, Lookup(kChordKinds, word, chords)});
            }
            section.beats += beatsPerBar_;
        }
        if (chords_.empty()) chords.Fail("a section needs at least one bar of chords");
    }

    /// A line that is shorter than the section is repeated to fill it.
    void AddLine(const DataNode& line, int part, const Player& player, float loudness) {
        const std::vector<Stroke> strokes = ReadStrokes(line);
        // Rounding undoes the small error of lengths such as 0.333, so the remainder below can be
        // compared with 0 exactly. A line of 8 beats fills a section of 32 in four rounds; one of
        // 12 is refused.
        const float beats = strokes.empty() ? 0 : std::round(strokes.back().start + strokes.back().length);
        if (beats == 0 || std::fmod(section.beats, beats) != 0) line.Fail("these bars do not fill the section evenly");
        for (int round = 0; round < RoundToInt(section.beats / beats); ++round) {
            for (const Stroke& stroke : strokes) {
                const float start = float(round) * beats + stroke.start;
                // An accent overrides the place in the bar. Without one, a stroke that starts on a
                // whole beat keeps its plain force of 0.7 and any other drops to about 0.62.
                const float stress = stroke.accented ? kAccent : start == std::floor(start) ? 1 : kOffBeat;
                // The chord is looked up by the time in the section, not in the line, so a line of
                // one bar written in degrees follows the harmony each time it is repeated.
                for (const int key : KeysOf(stroke.keys, ChordAt(start), player, line)) {
                    // Checked last, because the octave, the interval and the transposition can
                    // each push a key out of MIDI's range.
                    if (key < 0 || key > kHighestKey) Refuse(stroke.keys, line);
                    section.notes.push_back({part, key, start, stroke.length, kPlainForce * loudness * stress});
                }
            }
        }
    }

    ScoreSection section;

private:
    std::vector<Stroke> ReadStrokes(const DataNode& line) const {
        std::vector<Stroke> strokes;
        // Carried from word to word and over bar lines until another length is given: in "C4:0.5
        // D4 E4:1" the D lasts half a beat too.
        float length = 1;
        int barsRead = 0;
        for (const std::string_view bar : Split(line.Text(), "|")) {
            float beat = 0;
            for (std::string_view word : Split(bar, " \n")) {
                // The accent comes after the length, so it must go before the number is read:
                // `D4+A4:2>` leaves a length of 2 and the keys `D4+A4`.
                const bool accented = word.ends_with('>');
                word.remove_suffix(accented ? 1 : 0);
                const std::size_t colon = word.find(':');
                if (colon != std::string_view::npos) length = ReadNumber<float>(word.substr(colon + 1), line);
                // Written this way round, the test also refuses a length that is not a number, for
                // which every comparison is false.
                if (!(length > 0)) Refuse(word, line);
                // Starts are reckoned from the bar's number, so that rounding errors within one
                // bar are not carried into the next.
                strokes.push_back({word.substr(0, colon), float(barsRead) * beatsPerBar_ + beat, length, accented});
                beat += length;
            }
            ++barsRead;
            if (std::abs(beat - beatsPerBar_) > kBeatTolerance)
                line.Fail("bar " + std::to_string(barsRead) + (beat < beatsPerBar_ ? " is too short" : " is too long"));
        }
        return strokes;
    }

    const Chord& ChordAt(float beat) const {
        // Takes the last chord that starts at or before the beat. The tolerance lets a stroke at
        // 1.998, meant for beat 2, have the chord that enters there. Stepping back by one is valid
        // because a chord always starts at 0.
        return *(std::ranges::upper_bound(chords_, beat + kBeatTolerance, {}, &Chord::start) - 1);
    }

    // A rest gives no keys, though its stroke has already taken up its time in the bar. Degrees
    // and the chord sign follow the harmony from the player's lowest key; only notes written by
    // name are transposed.
    static std::vector<int> KeysOf(std::string_view text, const Chord& chord, const Player& player,
                                   const DataNode& where) {
        std::vector<int> keys;
        if (text == "r") return keys;
        for (const std::string_view word : Split(text, "+")) {
            if (player.isDrumKit) {
                keys.push_back(Lookup(kDrums, word, where));
            } else if (word == "x") {
                // Kept within one octave, the chords take whichever inversion moves least.
                for (const int step : {0, chord.third, kFifth})
                    keys.push_back(AtOrAbove(chord.root + step, player.lowest));
            } else if (word.front() >= '1' && word.front() <= '9') {
                // For a G chord and a lowest key of 48 the root is 55, and "3" adds 4 to give 59.
                // Unlike the notes of "x", degrees may climb out of the octave.
                keys.push_back(AtOrAbove(chord.root, player.lowest) + Interval(word, chord, where));
            } else {
                keys.push_back(ReadKey(word, where) + player.transpose);
            }
        }
        return keys;
    }

    /// The semitones from the root to a chord's 1, 3, 5, 8, 10 and so on, or to the 2 or 9 that passes between them.
    static int Interval(std::string_view word, const Chord& chord, const DataNode& where) {
        constexpr int kSteps = 7;
        constexpr int kNone = -1;
        // Counted from 0, so that the remainder is the step and the quotient the octave: "10"
        // becomes 9, which is the third, one octave up. The caller lets only words with a leading
        // 1 to 9 through, so it is never negative.
        const int degree = ReadNumber<std::int8_t>(word, where) - 1;
        const std::array<int, kSteps> semitones = {0, 2, chord.third, kNone, kFifth, kNone, kNone};
        if (semitones.at(degree % kSteps) == kNone) Refuse(word, where);
        return semitones.at(degree % kSteps) + degree / kSteps * kOctave;
    }

    float beatsPerBar_;
    std::vector<Chord> chords_;
};

// Each part is added to the score and to the players together, so one index serves both. The notes
// carry that index.
std::vector<Player> ReadParts(Score& score, const DataNode& parts) {
    if (Count(parts.Entries()) > kMostParts) parts.Fail("a score has at most " + std::to_string(kMostParts) + " parts");
    std::vector<Player> players;
    for (const auto& [name, part] : parts.Entries()) {
        part.AllowOnly({"instrument", "volume", "pan", "from", "transpose"});
        const DataNode& instrument = part.Required("instrument");
        const bool isDrumKit = instrument.Text() == "drums";
        score.parts.push_back({Lookup(kInstruments, instrument.Text(), instrument), isDrumKit,
                               part.Required("volume").AsFloat(), part.Has("pan") ? part["pan"].AsFloat() : 0});
        players.push_back({name, isDrumKit, ReadKey(part.Has("from") ? part["from"].Text() : "C3", part),
                           part.Has("transpose") ? part["transpose"].AsInt() : 0});
    }
    return players;
}

ScoreSection ReadSection(const DataNode& lines, const std::vector<Player>& players, int beatsPerBar) {
    SectionReader reader(lines.Required("chords"), beatsPerBar);
    const float loudness = lines.Has("loudness") ? lines["loudness"].AsFloat() : 1;
    for (const auto& [name, line] : lines.Entries()) {
        // These entries belong to the section itself, so a part with one of these names would
        // never be given a line.
        if (name == "chords" || name == "loudness" || name == "like") continue;
        const auto player = std::ranges::find(players, name, &Player::name);
        if (player == players.end()) line.Fail("there is no part '" + name + "'");
        reader.AddLine(line, int(player - players.begin()), *player, loudness);
    }
    return std::move(reader.section);
}

} // namespace

void Codec<Score>::Read(Score& score, const DataNode& node, const ReadContext& /*context*/) {
    node.AllowOnly({"tempo", "beats", "parts", "sections"});
    score.tempo = node.Required("tempo").AsFloat();
    const int beatsPerBar = node.Required("beats").AsInt();
    // Later code divides by the tempo and takes each bar to have a length, so neither may be 0.
    if (score.tempo <= 0 || beatsPerBar <= 0) node.Fail("tempo and beats must be above 0");
    const std::vector<Player> players = ReadParts(score, node.Required("parts"));

    // Holds each section as it stands after merging. A section can thus be like one that is itself
    // like another, but only if that one was written before it.
    DataNode earlier = DataNode::Map(node);
    for (const auto& [name, written] : node.Required("sections").Entries()) {
        const DataNode lines =
            written.Has("like") ? earlier.Required(written["like"].Text()).MergedWith(written) : written;
        score.sections.push_back(ReadSection(lines, players, beatsPerBar));
        earlier.Set(name, lines);
    }
    if (score.sections.empty()) node.Fail("a score needs a section");
}

} // namespace sixfold
