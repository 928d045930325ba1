/*
 * Finds curves that need no evaluating and turns a running play time into a time within the clip.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace eng {

void ClipTrack::FindZeros() {
    for (size_t i = 0; i < 3; ++i) {
        const auto& keys = curves[i].keys;
        auto flat = [](float tangent) { return tangent == 0 || std::isinf(tangent); };
        zero[i] = !keys.empty() && std::all_of(keys.begin(), keys.end(), [&](const Keyframe& k) {
                      return k.value == 0 && !std::signbit(k.value) && flat(k.inTangent) && flat(k.outTangent);
                  });
    }
}

float AnimationClip::LocalTime(double playTime) const {
    if (playTime <= 0) return 0;
    if (!loop) return playTime < length ? static_cast<float>(playTime) : length;
    // In a looping clip of 2 seconds, play time 5 gives 1, and exactly 4 gives 0, the start.
    return static_cast<float>(std::fmod(playTime, static_cast<double>(length)));
}

}  // namespace eng
