/*
 * Reads short scores from text and checks the notes, lengths and error messages that come out.
 * ReadScore puts the same tempo, bar and two parts before the sections of each test, and NotesOf
 * flattens a section into key, start and length. The last test also looks for key numbers in the
 * MIDI bytes made from a score.
 */
#include "engine/audio/score.h"

#include <gmock/gmock.h>

#include "engine/data/schema.h"

namespace sixfold {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;

// At tempo 60 a beat lasts one second, so beats and seconds are the same number here. The sections
// are appended to the last line and so must be written in braces.
Score ReadScore(const std::string& sections) {
    return ReadAs<Score>(DataNode::Parse(R"(
tempo: 60
beats: 2
parts: {lead: {instrument: flute, volume: 1, transpose: 12}, harp: {instrument: harp, volume: 1, from: A2}}
sections: )" + sections));
}

/// Key, start and length.
std::vector<std::tuple<int, float, float>> NotesOf(const ScoreSection& section) {
    std::vector<std::tuple<int, float, float>> notes;
    notes.reserve(section.notes.size());
    for (const ScoreNote& note : section.notes) notes.emplace_back(note.key, note.start, note.length);
    return notes;
}

TEST(ScoreTest, LinesGiveNotesAndPatternsFollowTheChords) {
    const Score score = ReadScore(R"({
        Tune: {chords: C | Am G, lead: "C4:0.5 F#4 r Bb3 | D4+A4:2"},
        Pattern: {like: Tune, lead: remove, harp: 1 10},
        Chord: {chords: Dm, harp: "x:2"}})");
    // C4 is key 60 and the lead is transposed by 12, hence 72. A length holds for the notes after
    // it, so the rest fills 1 to 1.5 and Bb3 starts at 1.5.
    EXPECT_THAT(NotesOf(score.sections.at(0)),
                ElementsAre(FieldsAre(72, 0, 0.5F), FieldsAre(78, 0.5F, 0.5F), FieldsAre(70, 1.5F, 0.5F),
                            FieldsAre(74, 2, 2), FieldsAre(81, 2, 2)));
    // The harp takes chord notes from A2, key 45, upwards. Over C, 1 is 48 and 10 is the third an
    // octave higher, 64. Am and G share the second bar, one beat each.
    EXPECT_THAT(NotesOf(score.sections.at(1)),
                ElementsAre(FieldsAre(48, 0, 1), FieldsAre(64, 1, 1), FieldsAre(45, 2, 1), FieldsAre(71, 3, 1)));
    // An x sounds the whole chord. The A of Dm is 45, below its D, because each note is the lowest
    // one from A2 up.
    EXPECT_THAT(NotesOf(score.sections.at(2)),
                ElementsAre(FieldsAre(50, 0, 2), FieldsAre(53, 0, 2), FieldsAre(45, 0, 2)));
    EXPECT_FLOAT_EQ(score.Length(), 10);
}

TEST(ScoreTest, ASlipOfThePenIsReported) {
    for (const auto& [lines, complaint] : {std::pair{"lead: C4 D4 | E4", "bar 2 is too short"},
                                           {"lead: C4 C4 | C4 C4 | C4 C4", "do not fill the section"},
                                           {"lead: H4 C4", "'H'"},
                                           {"lead: C12 C4", "'C12'"},
                                           {"harp: 1 4", "'4'"},
                                           {"kazoo: C4 C4", "no part 'kazoo'"}}) {
        EXPECT_THAT([text = lines] { ReadScore(std::string("{A: {chords: C | G, ") + text + "}}"); },
                    testing::ThrowsMessage<ContentError>(HasSubstr(complaint)));
    }
}

TEST(ScoreTest, APieceIsTakenUpAtTheStartOfTheSectionWhereItWasLeft) {
    const Score score = ReadScore(R"({A: {chords: C, lead: "C4:2"}, B: {chords: C | C, lead: "D4:2 | r"}})");
    EXPECT_FLOAT_EQ(score.SectionStart(1.9F), 0);
    // The piece lasts 6 seconds, so this wraps to 5.5, which lies in B; B starts at 2.
    EXPECT_FLOAT_EQ(score.SectionStart(6 + 5.5F), 2);

    const std::vector<std::uint8_t> midi = ToMidi(score, 5.5F, 2);
    std::vector<int> keys;
    for (std::size_t i = 0; i + 1 < midi.size(); ++i) {
        if (midi[i] == 0x90) keys.push_back(midi[i + 1]);
    }
    // The first pass begins at B and gives 74; the second is whole and gives 72 and 74.
    EXPECT_THAT(keys, ElementsAre(74, 72, 74));
}

} // namespace
} // namespace sixfold
