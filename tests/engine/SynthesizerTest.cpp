#include "engine/audio/Synthesizer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace eng {
namespace {

constexpr int kRate = 44100;

std::vector<int16_t> Render(const char* text) {
    std::string error;
    auto recipe = ParseSynthRecipe(text, error);
    EXPECT_TRUE(recipe) << error;
    return recipe ? Synthesize(*recipe, kRate) : std::vector<int16_t>{};
}

// Level and zero-crossing frequency of samples [from, to) seconds.
struct Stretch {
    float rms = 0, frequency = 0, peak = 0;
};
Stretch Measure(const std::vector<int16_t>& s, float from, float to) {
    const size_t a = static_cast<size_t>(from * kRate), b = std::min(s.size(), static_cast<size_t>(to * kRate));
    Stretch m;
    if (b <= a) return m;
    double sum = 0;
    int crossings = 0;
    for (size_t i = a; i < b; ++i) {
        const float x = s[i] / 32767.0f;
        sum += x * x;
        m.peak = std::max(m.peak, std::fabs(x));
        if (i > a && (s[i - 1] < 0) != (s[i] < 0)) ++crossings;
    }
    m.rms = static_cast<float>(std::sqrt(sum / (b - a)));
    m.frequency = crossings * 0.5f * kRate / (b - a);
    return m;
}

TEST(Synthesizer, SineHasItsLengthFrequencyAndLevel) {
    auto s = Render("length 0.5\nlayer sine 441");
    EXPECT_EQ(s.size(), static_cast<size_t>(kRate / 2));
    Stretch m = Measure(s, 0, 0.5f);
    EXPECT_NEAR(m.frequency, 441, 5);
    EXPECT_NEAR(m.rms, 0.7071f, 0.01f);
    EXPECT_GT(m.peak, 0.99f);
}

TEST(Synthesizer, WavesHaveTheirLevels) {
    // Full-scale square 1, saw and triangle 1/sqrt(3); a pulse of duty d averages 1 in power too.
    EXPECT_NEAR(Measure(Render("length 0.5\nlayer square 100"), 0, 0.5f).rms, 1.0f, 0.01f);
    EXPECT_NEAR(Measure(Render("length 0.5\nlayer saw 100"), 0, 0.5f).rms, 0.577f, 0.01f);
    EXPECT_NEAR(Measure(Render("length 0.5\nlayer triangle 100"), 0, 0.5f).rms, 0.577f, 0.01f);
    EXPECT_NEAR(Measure(Render("length 0.5\nlayer noise"), 0, 0.5f).rms, 0.577f, 0.02f);
}

TEST(Synthesizer, PitchSlidesFromStartToEnd) {
    auto exp = Render("length 1\nlayer sine 880 -> 220");
    EXPECT_NEAR(Measure(exp, 0, 0.05f).frequency, 880 * std::pow(0.25f, 0.025f), 20);
    EXPECT_NEAR(Measure(exp, 0.475f, 0.525f).frequency, 440, 15);  // exponential: halfway is the octave
    EXPECT_NEAR(Measure(exp, 0.95f, 1).frequency, 220 * std::pow(4.0f, 0.025f), 10);

    auto lin = Render("length 1\nlayer sine 880 -> 220\nslide linear");
    EXPECT_NEAR(Measure(lin, 0.475f, 0.525f).frequency, 550, 15);
}

TEST(Synthesizer, LayerPlaysOnlyInsideItsTime) {
    auto s = Render("length 1\nlayer sine 500\n  at 0.25\n  for 0.5");
    EXPECT_EQ(Measure(s, 0, 0.24f).peak, 0);
    EXPECT_NEAR(Measure(s, 0.3f, 0.7f).rms, 0.707f, 0.01f);
    EXPECT_EQ(Measure(s, 0.76f, 1).peak, 0);
}

TEST(Synthesizer, EnvelopeShapesTheLevel) {
    auto s = Render("length 1\nlayer square 200\n  envelope 0.1 0.1 0.5 0.2");
    EXPECT_LT(Measure(s, 0, 0.01f).rms, 0.1f);             // attack starts silent
    EXPECT_NEAR(Measure(s, 0.095f, 0.105f).peak, 1, 0.05f);  // peak at the end of the attack
    EXPECT_NEAR(Measure(s, 0.3f, 0.7f).rms, 0.5f, 0.01f);    // sustain
    EXPECT_NEAR(Measure(s, 0.895f, 0.905f).peak, 0.25f, 0.02f);  // halfway down the release
    EXPECT_LT(Measure(s, 0.995f, 1).peak, 0.03f);           // released by the end
}

TEST(Synthesizer, NotesRestartTheEnvelopeAndRestIsSilent) {
    auto s = Render("length 1\nlayer sine\n  notes 0.25 A4 - A5 E5\n  envelope 0.01 0.2 0 0");
    EXPECT_NEAR(Measure(s, 0, 0.1f).frequency, 440, 10);
    EXPECT_EQ(Measure(s, 0.25f, 0.5f).peak, 0);
    EXPECT_NEAR(Measure(s, 0.5f, 0.6f).frequency, 880, 15);
    EXPECT_NEAR(Measure(s, 0.75f, 0.85f).frequency, 659.25f, 15);
    // Each note swells anew: the start of the third note is louder than the tail of the first.
    EXPECT_GT(Measure(s, 0.51f, 0.55f).rms, 4 * Measure(s, 0.2f, 0.24f).rms);
}

TEST(Synthesizer, FiltersRemoveTheirBand) {
    const float white = Measure(Render("length 0.5\nlayer noise"), 0, 0.5f).rms;
    const float low = Measure(Render("length 0.5\nlayer noise\n  lowpass 200"), 0, 0.5f).rms;
    EXPECT_LT(low, white * 0.15f);
    EXPECT_GT(low, 0.005f);
    // A high-pass far above a low tone leaves almost nothing; far below, almost all of it.
    EXPECT_LT(Measure(Render("length 0.5\nlayer sine 100\n  highpass 5000"), 0.1f, 0.5f).rms, 0.01f);
    EXPECT_NEAR(Measure(Render("length 0.5\nlayer sine 5000\n  highpass 100"), 0.1f, 0.5f).rms, 0.707f, 0.02f);
    // A sweeping low-pass opens over time.
    auto sweep = Render("length 1\nlayer noise\n  lowpass 100 -> 10000");
    EXPECT_GT(Measure(sweep, 0.9f, 1).rms, 3 * Measure(sweep, 0, 0.1f).rms);
}

TEST(Synthesizer, SteppedNoiseChangesAtItsRate) {
    auto s = Render("length 1\nlayer noise 100");
    int changes = 0;
    for (size_t i = 1; i < s.size(); ++i) changes += s[i] != s[i - 1];
    EXPECT_NEAR(changes, 100, 2);
}

TEST(Synthesizer, NoiseRepeatsForTheSameSeedOnly) {
    auto a = Render("length 0.1\nseed 3\nlayer noise");
    EXPECT_EQ(a, Render("length 0.1\nseed 3\nlayer noise"));
    EXPECT_NE(a, Render("length 0.1\nseed 4\nlayer noise"));
}

TEST(Synthesizer, GainsAndDriveAreAppliedAndTheMixIsClipped) {
    EXPECT_NEAR(Measure(Render("length 0.5\ngain 0.5\nlayer sine 441"), 0, 0.5f).rms, 0.3536f, 0.005f);
    EXPECT_NEAR(Measure(Render("length 0.5\nlayer sine 441\n  gain 0.25"), 0, 0.5f).rms, 0.1768f, 0.005f);
    // Two full-scale layers overflow: samples stop at full scale instead of wrapping round.
    auto loud = Render("length 0.5\nlayer square 100\nlayer square 100");
    EXPECT_EQ(*std::max_element(loud.begin(), loud.end()), 32767);
    EXPECT_EQ(*std::min_element(loud.begin(), loud.end()), -32767);
    EXPECT_NEAR(Measure(loud, 0, 0.5f).rms, 1.0f, 0.01f);
    // Drive squares a sine off: same peak, more power.
    Stretch driven = Measure(Render("length 0.5\nlayer sine 441\n  drive 5"), 0, 0.5f);
    EXPECT_NEAR(driven.peak, 1, 0.01f);
    EXPECT_GT(driven.rms, 0.85f);
}

TEST(Synthesizer, TremoloAndVibratoWobble) {
    auto trem = Render("length 1\nlayer sine 1000\n  tremolo 2 1");
    EXPECT_GT(Measure(trem, 0.0f, 0.02f).rms, 0.65f);   // starts at full level
    EXPECT_LT(Measure(trem, 0.24f, 0.26f).rms, 0.05f);  // silent at the bottom of the swing
    auto vib = Render("length 1\nlayer sine 1000\n  vibrato 1 12");
    EXPECT_NEAR(Measure(vib, 0.24f, 0.26f).frequency, 2000, 60);  // an octave up at the crest
    EXPECT_NEAR(Measure(vib, 0.74f, 0.76f).frequency, 500, 30);   // and down in the trough
}

}  // namespace
}  // namespace eng
