/*
 * Parses recipe text line by line into a SynthRecipe, and turns note names into frequencies. Run
 * cuts the text into lines and Words cuts each line into words; Line then picks the setting by the
 * first word and stores its values, which are range-checked on the way. A layer line opens a layer
 * that the following lines fill in, until the next layer line or the end of the text closes it and
 * checks it as a whole. A mistake at any depth throws ParseError, which Run catches and turns into
 * the error text and an empty result.
 */
#include "engine/audio/SynthRecipe.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>

namespace eng {

namespace {

// Bounds that keep a bad recipe from asking for absurd memory or unstable filters.
constexpr float kMaxLength = 60.0f;
constexpr float kMaxFrequency = 20000.0f;

// The words are views into the caller's text, so they hold only while that text lives. The recipe
// keeps none of them, just numbers and enum values.
std::vector<std::string_view> Words(std::string_view line) {
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        size_t j = i;
        while (j < line.size() && !std::isspace(static_cast<unsigned char>(line[j]))) ++j;
        if (j > i) words.push_back(line.substr(i, j - i));
        i = j;
    }
    return words;
}

// The whole word has to be a number: "0.5" passes, "0.5s" leaves a rest and is refused. from_chars
// also reads "inf" and "nan", hence the isfinite test; a NaN would slip through the range
// comparisons in Value.
std::optional<float> Number(std::string_view word) {
    float v = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::string Text(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

struct ParseError {
    std::string message;
};

// Good for one Run, since the recipe and the open layer build up in members. layer_ is null until
// the first layer line, and while set it points at the last element of recipe_.layers.
class Parser {
public:
    explicit Parser(std::string& error) : error_(error) {}

    std::optional<SynthRecipe> Run(std::string_view text) {
        try {
            int lineNo = 0;
            size_t pos = 0;
            // The <= lets a last line without a newline through. Text that ends in a newline
            // yields one more empty line, which Line ignores.
            while (pos <= text.size()) {
                size_t end = text.find('\n', pos);
                if (end == std::string_view::npos) end = text.size();
                ++lineNo;
                line_ = lineNo;
                Line(Words(text.substr(pos, end - pos)));
                pos = end + 1;
            }
            // No further layer line comes to close the last layer, so it is checked here.
            FinishLayer();
            // Value accepts no length under 0.001, so 0 can only mean that no length line was
            // read.
            if (recipe_.length <= 0) throw ParseError{"no length given"};
            if (recipe_.layers.empty()) throw ParseError{"no layer given"};
            return recipe_;
        } catch (const ParseError& e) {
            error_ = e.message;
            return std::nullopt;
        }
    }

private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw ParseError{"line " + std::to_string(line_) + ": " + what};
    }

    // Reads word i as a number from lo to hi, both included. The index is checked first, so
    // callers may ask for a word that the line lacks and get a proper message.
    float Value(const std::vector<std::string_view>& w, size_t i, float lo, float hi) const {
        if (i >= w.size()) Fail("'" + std::string(w[0]) + "' needs more values");
        auto v = Number(w[i]);
        if (!v) Fail("'" + std::string(w[i]) + "' is not a number");
        if (*v < lo || *v > hi)
            Fail("'" + std::string(w[0]) + "' value " + std::string(w[i]) + " is outside " +
                 Text(lo) + " .. " + Text(hi));
        return *v;
    }

    // n counts the keyword too: "envelope" with its four values is 5.
    void Arity(const std::vector<std::string_view>& w, size_t n) const {
        if (w.size() != n) Fail("'" + std::string(w[0]) + "' takes " + std::to_string(n - 1) + " value(s)");
    }

    // "<hz>" or "<hz> -> <hz>" from index i.
    SynthSweep Sweep(const std::vector<std::string_view>& w, size_t i) const {
        SynthSweep s;
        s.from = s.to = Value(w, i, 1.0f, kMaxFrequency);
        // A single value leaves both ends equal, which the synthesizer takes as no movement.
        // Otherwise exactly three words must follow from i: in "lowpass 4000 -> 500" i is 1 and
        // the line has 4 words.
        if (w.size() == i + 1) return s;
        if (w.size() != i + 3 || w[i + 1] != "->") Fail("expected '<hz> -> <hz>'");
        s.to = Value(w, i + 2, 1.0f, kMaxFrequency);
        return s;
    }

    SynthLayer& Layer(const std::vector<std::string_view>& w) const {
        // Fail does not return, so the pointer is set whenever the next line is reached.
        if (!layer_) Fail("'" + std::string(w[0]) + "' belongs to a layer; start one with 'layer'");
        return *layer_;
    }

    void Line(const std::vector<std::string_view>& w) {
        if (w.empty()) return;
        const std::string_view key = w[0];
        if (key == "length") {
            Arity(w, 2);
            recipe_.length = Value(w, 1, 0.001f, kMaxLength);
        } else if (key == "seed") {
            Arity(w, 2);
            // The value is read as a float and its fraction is cut off: 2.7 gives seed 2.
            recipe_.seed = static_cast<unsigned>(Value(w, 1, 0, 1e9f));
        } else if (key == "gain") {
            // The same word serves the clip and the layers: before the first layer line it sets
            // the clip's gain, after it the open layer's.
            Arity(w, 2);
            (layer_ ? layer_->gain : recipe_.gain) = Value(w, 1, 0, 16);
        } else if (key == "layer") {
            StartLayer(w);
        } else if (key == "at") {
            Arity(w, 2);
            Layer(w).start = Value(w, 1, 0, kMaxLength);
        } else if (key == "for") {
            Arity(w, 2);
            Layer(w).duration = Value(w, 1, 0.001f, kMaxLength);
        } else if (key == "envelope") {
            Arity(w, 5);
            Layer(w).envelope =
                SynthEnvelope{Value(w, 1, 0, kMaxLength), Value(w, 2, 0, kMaxLength), Value(w, 3, 0, 1),
                              Value(w, 4, 0, kMaxLength)};
        } else if (key == "slide") {
            Arity(w, 2);
            if (w[1] == "linear") Layer(w).slide = SynthSlide::Linear;
            else if (w[1] == "exponential") Layer(w).slide = SynthSlide::Exponential;
            else Fail("slide is 'linear' or 'exponential', not '" + std::string(w[1]) + "'");
        } else if (key == "lowpass") {
            Layer(w).lowpass = Sweep(w, 1);
        } else if (key == "highpass") {
            Layer(w).highpass = Sweep(w, 1);
        } else if (key == "vibrato") {
            Arity(w, 3);
            // The rate cannot be 0 here, as a rate of 0 is how a layer says it has no vibrato.
            // Tremolo does the same.
            Layer(w).vibratoRate = Value(w, 1, 0.01f, 100);
            Layer(w).vibratoSemitones = Value(w, 2, 0, 24);
        } else if (key == "tremolo") {
            Arity(w, 3);
            Layer(w).tremoloRate = Value(w, 1, 0.01f, 100);
            Layer(w).tremoloDepth = Value(w, 2, 0, 1);
        } else if (key == "duty") {
            Arity(w, 2);
            // Keeping clear of 0 and 1 leaves a square wave both a high and a low part.
            Layer(w).duty = Value(w, 1, 0.01f, 0.99f);
        } else if (key == "drive") {
            Arity(w, 2);
            Layer(w).drive = Value(w, 1, 0, 100);
        } else if (key == "notes") {
            Notes(w);
        } else {
            Fail("unknown word '" + std::string(key) + "'");
        }
    }

    void StartLayer(const std::vector<std::string_view>& w) {
        // Closes the previous layer before the list grows: push_back may move the layers, which
        // would leave layer_ dangling. The pointer is taken anew after the push.
        FinishLayer();
        static const std::map<std::string_view, SynthWave> waves = {
            {"sine", SynthWave::Sine}, {"square", SynthWave::Square}, {"saw", SynthWave::Saw},
            {"triangle", SynthWave::Triangle}, {"noise", SynthWave::Noise}};
        if (w.size() < 2) Fail("'layer' needs a wave: sine, square, saw, triangle or noise");
        auto wave = waves.find(w[1]);
        if (wave == waves.end()) Fail("unknown wave '" + std::string(w[1]) + "'");
        SynthLayer layer;
        layer.wave = wave->second;
        if (w.size() > 2) {
            SynthSweep f = Sweep(w, 2);
            layer.frequency = f.from;
            layer.frequencyTo = f.to;
        }
        recipe_.layers.push_back(layer);
        layer_ = &recipe_.layers.back();
        layerLine_ = line_;
    }

    void Notes(const std::vector<std::string_view>& w) {
        SynthLayer& layer = Layer(w);
        if (w.size() < 3) Fail("'notes' needs a step length and at least one note");
        layer.noteStep = Value(w, 1, 0.005f, kMaxLength);
        // A second notes line in the same layer replaces the first one's step and notes.
        layer.notes.clear();
        for (size_t i = 2; i < w.size(); ++i) {
            if (w[i] == "-") {
                // A rest is stored as 0 Hz and still takes up one step.
                layer.notes.push_back(0);
                continue;
            }
            auto f = NoteFrequency(w[i]);
            if (!f || *f > kMaxFrequency) Fail("'" + std::string(w[i]) + "' is not a note");
            layer.notes.push_back(*f);
        }
    }

    // These checks wait until the layer is complete because its notes may come on any line after
    // the layer line. Noise is let off the second one, since without a frequency it is plain
    // noise.
    void FinishLayer() {
        if (!layer_) return;
        const int here = line_;
        // Errors found here concern the layer as a whole, so for the moment they are reported at
        // the line that opened it.
        line_ = layerLine_;
        const bool hasNotes = !layer_->notes.empty();
        if (hasNotes && layer_->frequency > 0) Fail("a layer with notes takes no frequency");
        if (!hasNotes && layer_->wave != SynthWave::Noise && layer_->frequency <= 0)
            Fail("a tone layer needs a frequency or notes");
        line_ = here;
        layer_ = nullptr;
    }

    std::string& error_;
    SynthRecipe recipe_;
    SynthLayer* layer_ = nullptr;
    int line_ = 0;
    int layerLine_ = 0;
};

}  // namespace

// Counts semitones as MIDI note numbers, where A4 is 69, and goes from there in equal steps of a
// twelfth of an octave. Bb2 is 11 - 1 = 10 in octave 2, so 3 * 12 + 10 = 46, 23 below A4, about
// 116.5 Hz. The octave must be 0 to 9 with nothing after it.
std::optional<float> NoteFrequency(std::string_view note) {
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') return std::nullopt;
    int semitone = kSemitone[note[0] - 'A'];
    size_t i = 1;
    if (note[i] == '#') {
        ++semitone;
        ++i;
    } else if (note[i] == 'b') {
        // May go to -1, which the sum below carries into the octave beneath: Cb4 is 60 - 1 = 59,
        // the same as B3.
        --semitone;
        ++i;
    }
    int octave = 0;
    auto [end, ec] = std::from_chars(note.data() + i, note.data() + note.size(), octave);
    if (ec != std::errc() || end != note.data() + note.size() || octave < 0 || octave > 9) return std::nullopt;
    const int midi = (octave + 1) * 12 + semitone;
    return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
}

std::optional<SynthRecipe> ParseSynthRecipe(std::string_view text, std::string& error) {
    return Parser(error).Run(text);
}

}  // namespace eng
