/*
 * Serializes a sound into WAVE data in memory: a 44-byte header, then the interleaved samples,
 * built by two helpers that append to one growing vector.
 */
#include "engine/audio/WavWriter.h"

namespace eng {

namespace {

// Emits the low byte first on any host, as RIFF requires: 44100 (0xAC44) in two bytes becomes 44
// AC.
void Put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void Tag(std::vector<uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<uint8_t> WriteWav(const PcmSound& sound) {
    const uint32_t dataBytes = static_cast<uint32_t>(sound.samples.size() * 2);
    const uint32_t blockAlign = static_cast<uint32_t>(sound.channels) * 2;
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    Tag(out, "RIFF");
    // RIFF size excludes its own tag and length: 4 (WAVE) + 24 (fmt chunk) + 8 (data header) = 36.
    Put(out, 36 + dataBytes, 4);
    Tag(out, "WAVE");
    Tag(out, "fmt ");
    Put(out, 16, 4);
    Put(out, 1, 2);
    Put(out, static_cast<uint32_t>(sound.channels), 2);
    Put(out, static_cast<uint32_t>(sound.frequency), 4);
    Put(out, static_cast<uint32_t>(sound.frequency) * blockAlign, 4);
    Put(out, blockAlign, 2);
    Put(out, 16, 2);
    Tag(out, "data");
    Put(out, dataBytes, 4);
    for (int16_t s : sound.samples) Put(out, static_cast<uint16_t>(s), 2);
    return out;
}

}  // namespace eng
