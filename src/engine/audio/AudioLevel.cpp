/*
 * Reduces interleaved stereo samples to loudness per channel, peak and an estimated pitch;
 * MeasureLast trims the span and leaves the work to Measure.
 */
#include "engine/audio/AudioLevel.h"

#include <algorithm>
#include <cmath>

namespace eng {

// Averages the power of both channels: 0.6 and 0.8 give sqrt(0.5), about 0.71.
float AudioLevel::rms() const { return std::sqrt((left * left + right * right) * 0.5f); }

AudioLevel AudioLevel::Measure(std::span<const float> samples, int sampleRate) {
    AudioLevel level;
    const size_t frames = samples.size() / 2;
    if (frames == 0) return level;
    double sumLeft = 0, sumRight = 0;
    for (size_t i = 0; i < frames; ++i) {
        const float l = samples[2 * i], r = samples[2 * i + 1];
        sumLeft += double(l) * l;
        sumRight += double(r) * r;
        level.peak = std::max({level.peak, std::fabs(l), std::fabs(r)});
    }
    level.left = static_cast<float>(std::sqrt(sumLeft / frames));
    level.right = static_cast<float>(std::sqrt(sumRight / frames));

    const size_t channel = level.right > level.left ? 1 : 0;
    int crossings = 0;
    for (size_t i = 1; i < frames; ++i)
        if ((samples[2 * (i - 1) + channel] < 0) != (samples[2 * i + channel] < 0)) ++crossings;
    // A plain tone changes sign twice a cycle, so 880 crossings in 44,100 frames at 44,100 Hz read
    // as 440 Hz.
    level.frequency = crossings * 0.5f * sampleRate / static_cast<float>(frames);
    return level;
}

AudioLevel AudioLevel::MeasureLast(std::span<const float> samples, int sampleRate, float seconds) {
    // Counts whole frames, then two floats for each: 0.5 seconds at 44,100 Hz is 44,100 floats.
    const size_t wanted = static_cast<size_t>(std::max(seconds, 0.0f) * sampleRate) * 2;
    return Measure(samples.last(std::min(wanted, samples.size() & ~size_t(1))), sampleRate);
}

}  // namespace eng
