#pragma once
// Renders a recipe into mono 16-bit samples.
#include <cstdint>
#include <vector>

#include "engine/audio/SynthRecipe.h"

namespace eng {

std::vector<int16_t> Synthesize(const SynthRecipe& recipe, int sampleRate);

}  // namespace eng
