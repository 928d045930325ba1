#pragma once
// Measures a stretch of mixed stereo output (the loopback capture), so a run can check that a
// sound was heard, how loud, on which side and at what pitch.
#include <span>

namespace eng {

struct AudioLevel {
    float left = 0, right = 0;  // root mean square per channel
    float peak = 0;             // largest absolute sample
    float frequency = 0;        // Hz, from the zero crossings of the louder channel

    float rms() const;  // both channels together

    // samples: interleaved left/right at sampleRate.
    static AudioLevel Measure(std::span<const float> samples, int sampleRate);
    // The last seconds of samples.
    static AudioLevel MeasureLast(std::span<const float> samples, int sampleRate, float seconds);
};

}  // namespace eng
