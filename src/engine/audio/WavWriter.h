#pragma once
// Writes 16-bit PCM RIFF WAVE data (synthesized clips saved for listening or shipping).
#include <cstdint>
#include <vector>

#include "engine/audio/WavReader.h"

namespace eng {

std::vector<uint8_t> WriteWav(const PcmSound& sound);

}  // namespace eng
