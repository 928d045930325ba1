#pragma once
// How a source is heard from the listener: gain for its distance, Doppler pitch, and the
// direction and spread it pans to; all blended from flat (2D) to fully positioned (3D), so a
// flat sound is centred, unattenuated and unshifted.
#include "engine/math/Quat.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/math/Vec.h"

namespace eng {

enum class AudioRolloffMode { Logarithmic, Linear };
BRAKK_ENUM(AudioRolloffMode, Logarithmic, Linear)

struct AudioSpatialSettings {
    float spatialBlend = 0;  // 0 flat .. 1 fully 3D
    float minDistance = 1, maxDistance = 500;
    AudioRolloffMode rolloff = AudioRolloffMode::Logarithmic;
    float dopplerLevel = 1;
    float spread = 0;  // degrees
};

struct AudioPose {
    Vec3 position;
    Quat rotation = Quat::Identity();
    Vec3 velocity;  // metres per second
};

struct AudioHearing {
    float gain = 1;
    float pitch = 1;   // Doppler factor
    Vec3 direction;    // in the listener's frame; zero = straight ahead
    float spread = 0;  // degrees
};

// Full volume up to minDistance; logarithmic falls as minDistance / distance and stops falling
// at maxDistance; linear falls to silence at maxDistance.
float DistanceGain(AudioRolloffMode mode, float minDistance, float maxDistance, float distance);

// Pitch factor heard from a source moving relative to the listener; level scales the effect.
float DopplerPitch(const Vec3& sourcePosition, const Vec3& sourceVelocity, const Vec3& listenerPosition,
                   const Vec3& listenerVelocity, float level);

AudioHearing Hear(const AudioSpatialSettings& settings, const AudioPose& source, const AudioPose& listener);

}  // namespace eng
