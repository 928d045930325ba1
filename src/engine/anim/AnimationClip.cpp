#include "engine/anim/AnimationClip.h"

#include <cmath>

namespace eng {

float AnimationClip::LocalTime(double playTime) const {
    if (playTime <= 0) return 0;
    if (!loop) return playTime < length ? static_cast<float>(playTime) : length;
    return static_cast<float>(std::fmod(playTime, static_cast<double>(length)));
}

}  // namespace eng
