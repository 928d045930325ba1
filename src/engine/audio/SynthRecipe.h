#pragma once
// A sound described as text: a few layers of tones or noise, each shaped by an envelope,
// pitch slide, filters and wobbles, mixed into one mono clip at load.
//
//   # Interface click
//   length 0.06
//   layer sine 2400 -> 1600
//     envelope 0.001 0.03 0 0.02
//   layer noise
//     highpass 4000
//     envelope 0 0.01 0 0
//     gain 0.3
//
// Clip lines: length <s> (required), gain <g>, seed <n>.
// "layer <wave> [<hz> [-> <hz>]]" starts a layer; wave is sine, square, saw, triangle or noise
// (noise with a rate in Hz is stepped noise). Layer lines: at <s>, for <s>, gain <g>,
// envelope <attack s> <decay s> <sustain level> <release s>, slide linear|exponential,
// lowpass <hz> [-> <hz>], highpass <hz> [-> <hz>], vibrato <hz> <semitones>,
// tremolo <hz> <depth>, duty <fraction>, drive <amount>,
// notes <step s> <note>... (C4, F#3, Bb2; "-" rests; the envelope restarts on every note).
// "#" starts a comment.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class SynthWave { Sine, Square, Saw, Triangle, Noise };
enum class SynthSlide { Exponential, Linear };

struct SynthEnvelope {
    float attack = 0, decay = 0, sustain = 1, release = 0;
};

struct SynthSweep {
    float from = 0, to = 0;  // Hz; 0 = no filter
    bool active() const { return from > 0; }
};

struct SynthLayer {
    SynthWave wave = SynthWave::Sine;
    float frequency = 0, frequencyTo = 0;  // Hz; the slide target equals frequency when there is none
    SynthSlide slide = SynthSlide::Exponential;
    float start = 0;
    float duration = -1;  // seconds; < 0 lasts to the end of the clip
    float gain = 1;
    std::optional<SynthEnvelope> envelope;
    SynthSweep lowpass, highpass;
    float vibratoRate = 0, vibratoSemitones = 0;
    float tremoloRate = 0, tremoloDepth = 0;
    float duty = 0.5f;
    float drive = 0;
    float noteStep = 0;          // seconds per note; 0 = no note sequence
    std::vector<float> notes;    // Hz per step; 0 = rest
};

struct SynthRecipe {
    float length = 0;
    float gain = 1;
    unsigned seed = 1;
    std::vector<SynthLayer> layers;
};

// Parses recipe text. On failure returns none and sets error to "line N: what is wrong".
std::optional<SynthRecipe> ParseSynthRecipe(std::string_view text, std::string& error);

// "A4" -> 440, "C4" -> 261.63, "F#3", "Bb2"; none for anything else.
std::optional<float> NoteFrequency(std::string_view note);

}  // namespace eng
