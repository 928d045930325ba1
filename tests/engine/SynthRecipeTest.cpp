/*
 * Checks how the text of a sound recipe is parsed into a clip with a list of layers, without
 * rendering any audio. ParseSynthRecipe hands back a recipe that tests false on failure and then
 * puts the reason in the error string. Good input is checked field by field, defaults included,
 * while bad input is checked by the message it yields. NoteFrequency, which turns note names into
 * hertz, is tested on its own.
 */
#include "engine/audio/SynthRecipe.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

// The three layers split the work: the sine sets nearly every option, the noise shows the
// defaults, and the square carries notes.
TEST(SynthRecipe, ReadsClipAndLayerLines) {
    std::string error;
    auto recipe = ParseSynthRecipe(R"(# a test sound
length 0.5
gain 0.8   # clip gain before any layer
seed 42

layer sine 440 -> 220
  at 0.1
  for 0.2
  gain 0.5
  envelope 0.01 0.05 0.3 0.1
  slide linear
  lowpass 2000 -> 300
  vibrato 5 0.5
  tremolo 8 0.25
layer noise
  highpass 1000
  drive 3
layer square
  duty 0.25
  notes 0.125 A4 - C4 Bb2
)",
                                   error);
    ASSERT_TRUE(recipe) << error;
    EXPECT_FLOAT_EQ(recipe->length, 0.5f);
    // The same word has two meanings by position: before the first layer it sets the clip gain,
    // after a layer line that layer's gain.
    EXPECT_FLOAT_EQ(recipe->gain, 0.8f);
    EXPECT_EQ(recipe->seed, 42u);
    ASSERT_EQ(recipe->layers.size(), 3u);

    const SynthLayer& tone = recipe->layers[0];
    EXPECT_EQ(tone.wave, SynthWave::Sine);
    EXPECT_FLOAT_EQ(tone.frequency, 440);
    EXPECT_FLOAT_EQ(tone.frequencyTo, 220);
    EXPECT_FLOAT_EQ(tone.start, 0.1f);
    EXPECT_FLOAT_EQ(tone.duration, 0.2f);
    EXPECT_FLOAT_EQ(tone.gain, 0.5f);
    ASSERT_TRUE(tone.envelope);
    EXPECT_FLOAT_EQ(tone.envelope->sustain, 0.3f);
    EXPECT_FLOAT_EQ(tone.envelope->release, 0.1f);
    EXPECT_EQ(tone.slide, SynthSlide::Linear);
    EXPECT_FLOAT_EQ(tone.lowpass.from, 2000);
    EXPECT_FLOAT_EQ(tone.lowpass.to, 300);
    // A filter with no line of its own stays off.
    EXPECT_FALSE(tone.highpass.active());
    EXPECT_FLOAT_EQ(tone.vibratoSemitones, 0.5f);
    EXPECT_FLOAT_EQ(tone.tremoloDepth, 0.25f);

    const SynthLayer& noise = recipe->layers[1];
    EXPECT_EQ(noise.wave, SynthWave::Noise);
    EXPECT_FLOAT_EQ(noise.frequency, 0);
    EXPECT_FLOAT_EQ(noise.highpass.from, 1000);
    // A single value without an arrow fills both ends, so the filter does not sweep.
    EXPECT_FLOAT_EQ(noise.highpass.to, 1000);
    // A layer's gain defaults to 1 and does not take over the clip's 0.8.
    EXPECT_FLOAT_EQ(noise.gain, 1);
    // A layer without a "for" line keeps -1, a marker and not a length in seconds.
    EXPECT_FLOAT_EQ(noise.duration, -1);

    const SynthLayer& tune = recipe->layers[2];
    EXPECT_FLOAT_EQ(tune.duty, 0.25f);
    EXPECT_FLOAT_EQ(tune.noteStep, 0.125f);
    ASSERT_EQ(tune.notes.size(), 4u);
    EXPECT_FLOAT_EQ(tune.notes[0], 440);
    // A rest is stored as frequency 0 and keeps its place in the list, which is why four entries
    // are expected.
    EXPECT_FLOAT_EQ(tune.notes[1], 0);
}

TEST(SynthRecipe, NoteNames) {
    EXPECT_NEAR(*NoteFrequency("A4"), 440.0f, 0.01f);
    EXPECT_NEAR(*NoteFrequency("C4"), 261.63f, 0.01f);
    EXPECT_NEAR(*NoteFrequency("A#4"), *NoteFrequency("Bb4"), 0.001f);
    EXPECT_NEAR(*NoteFrequency("A5"), 880.0f, 0.01f);
    // E2 lies 29 semitones below A4: 440 * 2^(-29/12) = 82.41.
    EXPECT_NEAR(*NoteFrequency("E2"), 82.41f, 0.01f);
    for (const char* bad : {"", "H4", "A", "a4", "A#", "A10", "C-1", "A4x"}) EXPECT_FALSE(NoteFrequency(bad)) << bad;
}

// Faults in a single line carry that line's number. Faults of a whole layer, such as notes beside
// a frequency, carry the number of the layer line, and a missing length or layer has no number.
// With both missing, the length is reported.
TEST(SynthRecipe, BadRecipesNameTheLineAndTheFault) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"", "no length given"},
        {"length 1", "no layer given"},
        {"layer sine 100", "no length given"},
        {"length 1\nlayer sinus 100", "line 2: unknown wave 'sinus'"},
        {"length 1\nlayer sine", "line 2: a tone layer needs a frequency or notes"},
        {"length 1\nlayer sine 100\nnotes 0.1 A4", "line 2: a layer with notes takes no frequency"},
        {"length 1\nenvelope 0 0 1 0\nlayer sine 100", "line 2: 'envelope' belongs to a layer"},
        {"length abc", "line 1: 'abc' is not a number"},
        {"length 1e9", "line 1: 'length' value 1e9 is outside"},
        {"length -1", "line 1: 'length' value -1 is outside"},
        {"length nan", "line 1: 'nan' is not a number"},
        {"length 1\nlayer sine 30000", "line 2: 'layer' value 30000 is outside"},
        {"length 1\nlayer sine 100 to 200", "line 2: expected '<hz> -> <hz>'"},
        {"length 1\nlayer sine 100 ->", "line 2: expected '<hz> -> <hz>'"},
        {"length 1\nlayer sine 100\n  envelope 0 0 2 0", "line 3: 'envelope' value 2 is outside"},
        {"length 1\nlayer sine 100\n  envelope 0 0 1", "line 3: 'envelope' takes 4 value(s)"},
        {"length 1\nlayer sine 100\n  slide sideways", "line 3: slide is 'linear' or 'exponential'"},
        {"length 1\nlayer square\n  notes 0.1 A4 Q7", "line 3: 'Q7' is not a note"},
        {"length 1\nlayer square\n  notes 0.1", "line 3: 'notes' needs a step length"},
        {"length 1\nlayer saw 100\n  wobble 3", "line 3: unknown word 'wobble'"},
        {"length 1\nlayer square 100\n  duty 1", "line 3: 'duty' value 1 is outside"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseSynthRecipe(c.text, error)) << c.text;
        // The expected text need only occur somewhere in the message, so the range cases leave the
        // limits themselves unchecked.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << "\n  gave: " << error;
    }
}

TEST(SynthRecipe, CommentsBlankLinesAndWindowsLineEndsAreIgnored) {
    std::string error;
    // After "triangle 200" the carriage return directly follows the number, so it must be dropped
    // before the number is read.
    auto recipe = ParseSynthRecipe("# only a comment\r\n\r\nlength 0.25 # trailing\r\n   \r\nlayer triangle 200\r\n", error);
    ASSERT_TRUE(recipe) << error;
    EXPECT_FLOAT_EQ(recipe->length, 0.25f);
    ASSERT_EQ(recipe->layers.size(), 1u);
    EXPECT_EQ(recipe->layers[0].wave, SynthWave::Triangle);
}

}  // namespace
}  // namespace eng
