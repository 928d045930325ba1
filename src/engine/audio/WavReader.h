#pragma once
// Reads RIFF WAVE data: integer PCM of 8, 16, 24 or 32 bits or 32-bit float, mono or stereo.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace eng {

struct PcmSound {
    int channels = 1;
    int frequency = 44100;
    std::vector<int16_t> samples;  // interleaved
};

// On failure returns none and sets error to what is wrong with the data.
std::optional<PcmSound> ReadWav(std::span<const uint8_t> bytes, std::string& error);

}  // namespace eng
