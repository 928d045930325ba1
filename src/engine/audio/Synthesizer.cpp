/*
 * Renders each layer of a recipe on its own and adds it to a shared float mix, which is then
 * scaled by the clip's gain, clamped and rounded to 16 bits. Within a layer a sample passes from
 * oscillator or noise through low-pass, high-pass, envelope, tremolo and drive to the layer's
 * gain. Phase, filters and noise start afresh for each layer, so layers affect one another only by
 * being summed.
 */
#include "engine/audio/Synthesizer.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathUtil.h"

namespace eng {

namespace {

constexpr float kTwoPi = 2.0f * math::kPi;

// The noise has its own generator so that loading a clip never moves the game's random source.
class NoiseSource {
public:
    // A xorshift generator started at 0 would stay at 0 for good, so that seed is swapped for
    // another.
    explicit NoiseSource(unsigned seed) : state_(seed ? seed : 0x9E3779B9u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t state_;
};

// Second-order low- or high-pass with a cutoff that may move from sample to sample.
class Filter {
public:
    Filter(bool highPass, int rate) : highPass_(highPass), rate_(static_cast<float>(rate)) {}

    void SetCutoff(float hz) {
        // Keeps the cutoff below half the sample rate, where alpha would reach 0 and the filter
        // would ring without dying down. At 44100 Hz the cap is 19845 Hz.
        hz = std::min(hz, 0.45f * rate_);
        const float w = kTwoPi * hz / rate_;
        const float cosw = std::cos(w);
        const float alpha = std::sin(w) / (2.0f * 0.7071f);
        const float a0 = 1.0f + alpha;
        const float edge = highPass_ ? (1.0f + cosw) : (1.0f - cosw);
        b0_ = edge * 0.5f / a0;
        b1_ = (highPass_ ? -edge : edge) / a0;
        b2_ = b0_;
        a1_ = -2.0f * cosw / a0;
        a2_ = (1.0f - alpha) / a0;
    }

    float Process(float x) {
        const float y = b0_ * x + z1_;
        // Uses z2_ from the previous sample, so it must come before z2_ is updated. Both survive
        // SetCutoff, which lets a sweep go on without a restart.
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    bool highPass_;
    float rate_;
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float z1_ = 0, z2_ = 0;
};

float Glide(float from, float to, float t, SynthSlide slide) {
    // Besides saving work, this keeps 0 / 0 out of the power below when noise has no frequency.
    // Halfway from 2400 to 1600 the linear slide is at 2000, the exponential one near 1960.
    if (from == to) return from;
    if (slide == SynthSlide::Linear) return from + (to - from) * t;
    return from * std::pow(to / from, t);
}

// Attack, decay and sustain, ignoring the release.
float HeldLevel(const SynthEnvelope& e, float t) {
    // The division is reached only when t is below the attack, so an attack of 0 never divides;
    // the same goes for decay.
    if (t < e.attack) return t / e.attack;
    if (t < e.attack + e.decay) return 1.0f - (1.0f - e.sustain) * (t - e.attack) / e.decay;
    return e.sustain;
}

float EnvelopeLevel(const SynthEnvelope& e, float t, float duration) {
    if (e.release <= 0) return HeldLevel(e, t);
    // The release lies inside the duration and fades from the level reached at its start. With
    // duration 0.06, release 0.02 and a level of 0.5 at 0.04, time 0.05 gives 0.5 * 0.01 / 0.02 =
    // 0.25.
    const float releaseStart = std::max(duration - e.release, 0.0f);
    if (t <= releaseStart) return HeldLevel(e, t);
    return HeldLevel(e, releaseStart) * std::max(duration - t, 0.0f) / e.release;
}

float Oscillator(SynthWave wave, float phase, float duty) {
    switch (wave) {
        case SynthWave::Sine: return std::sin(kTwoPi * phase);
        case SynthWave::Square: return phase < duty ? 1.0f : -1.0f;
        case SynthWave::Saw: return 2.0f * phase - 1.0f;
        case SynthWave::Triangle: return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
        case SynthWave::Noise: break;
    }
    return 0.0f;
}

void RenderLayer(const SynthLayer& layer, unsigned seed, int rate, std::vector<float>& mix) {
    const float clipLength = static_cast<float>(mix.size()) / rate;
    float duration = layer.duration;
    if (duration < 0)
        duration = layer.notes.empty() ? clipLength - layer.start : layer.noteStep * layer.notes.size();
    const size_t first = static_cast<size_t>(std::lround(layer.start * rate));
    // Cuts the layer at the end of the mix; one that starts beyond it gets 0 samples. Progress
    // still runs over the full duration, so a 2 s slide in a 1 s clip stops halfway.
    const size_t count = std::min(static_cast<size_t>(std::lround(duration * rate)),
                                  mix.size() > first ? mix.size() - first : 0);
    if (count == 0) return;

    NoiseSource noise(seed);
    Filter lowpass(false, rate), highpass(true, rate);
    const bool sweeping = layer.lowpass.from != layer.lowpass.to || layer.highpass.from != layer.highpass.to;
    if (layer.lowpass.active()) lowpass.SetCutoff(layer.lowpass.from);
    if (layer.highpass.active()) highpass.SetCutoff(layer.highpass.from);

    float phase = 0.0f;
    float held = noise.Next();
    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / rate;
        const float progress = t / duration;

        float frequency = Glide(layer.frequency, layer.frequencyTo, progress, layer.slide);
        float noteTime = t, noteLength = duration;
        if (!layer.notes.empty()) {
            // A layer that outlasts its notes stays on the last one, whose time keeps counting.
            const size_t step = std::min(static_cast<size_t>(t / layer.noteStep), layer.notes.size() - 1);
            frequency = layer.notes[step];
            noteTime = t - step * layer.noteStep;
            noteLength = layer.noteStep;
            // A rest adds nothing and leaves phase and filters as they were.
            if (frequency <= 0) continue;
        }
        if (layer.vibratoRate > 0)
            frequency *= std::pow(2.0f, layer.vibratoSemitones / 12.0f * std::sin(kTwoPi * layer.vibratoRate * t));

        // Summing small steps keeps the wave joined up while the frequency changes.
        phase += frequency / rate;
        const bool wrapped = phase >= 1.0f;
        phase -= std::floor(phase);

        float x;
        if (layer.wave == SynthWave::Noise) {
            // Without a frequency each sample is new. With one, the value is held for a cycle:
            // 4000 Hz at a rate of 48000 changes every 12 samples.
            if (frequency <= 0 || wrapped) held = noise.Next();
            x = held;
        } else {
            x = Oscillator(layer.wave, phase, layer.duty);
        }

        // New coefficients cost several math calls, so a sweep moves in steps of 16 samples.
        if (sweeping && i % 16 == 0) {
            if (layer.lowpass.active()) lowpass.SetCutoff(Glide(layer.lowpass.from, layer.lowpass.to, progress, SynthSlide::Exponential));
            if (layer.highpass.active()) highpass.SetCutoff(Glide(layer.highpass.from, layer.highpass.to, progress, SynthSlide::Exponential));
        }
        if (layer.lowpass.active()) x = lowpass.Process(x);
        if (layer.highpass.active()) x = highpass.Process(x);

        if (layer.envelope) x *= EnvelopeLevel(*layer.envelope, noteTime, noteLength);
        if (layer.tremoloRate > 0)
            x *= 1.0f - layer.tremoloDepth * (0.5f - 0.5f * std::cos(kTwoPi * layer.tremoloRate * t));
        // Dividing by tanh(drive) keeps an input of 1 at 1 while raising quieter ones: drive 2
        // takes 0.5 to about 0.79.
        if (layer.drive > 0) x = std::tanh(x * layer.drive) / std::tanh(layer.drive);

        mix[first + i] += x * layer.gain;
    }
}

}  // namespace

std::vector<int16_t> Synthesize(const SynthRecipe& recipe, int sampleRate) {
    std::vector<float> mix(static_cast<size_t>(std::lround(recipe.length * sampleRate)), 0.0f);
    // Each layer gets its own seed, so two noise layers do not play the same noise.
    for (size_t i = 0; i < recipe.layers.size(); ++i)
        RenderLayer(recipe.layers[i], recipe.seed * 7919u + static_cast<unsigned>(i) * 104729u, sampleRate, mix);
    std::vector<int16_t> out(mix.size());
    // Clamping waits for the clip's gain: layers that sum to 3 still fit with a gain of 0.25.
    for (size_t i = 0; i < mix.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(math::Clamp(mix[i] * recipe.gain, -1.0f, 1.0f) * 32767.0f));
    return out;
}

}  // namespace eng
