/*
 * Works out gain, Doppler pitch, direction and spread for one source from its pose and the
 * listener's, without touching OpenAL. Hear combines DistanceGain and DopplerPitch and scales
 * their effect by spatialBlend.
 */
#include "engine/audio/AudioSpatial.h"

#include <algorithm>

#include "engine/math/MathUtil.h"

namespace eng {

namespace {
constexpr float kSpeedOfSound = 343.0f;
constexpr float kMaxDopplerShift = 4.0f;
}  // namespace

float DistanceGain(AudioRolloffMode mode, float minDistance, float maxDistance, float distance) {
    minDistance = std::max(minDistance, 0.0f);
    if (distance <= minDistance) return 1.0f;
    if (mode == AudioRolloffMode::Linear) {
        if (maxDistance <= minDistance) return 0.0f;
        return 1.0f - math::InverseLerp(minDistance, maxDistance, distance);
    }
    if (minDistance <= 0.0f) return 0.0f;
    // With minDistance 1 and maxDistance 500, distance 4 gives 0.25, and from 500 on the gain
    // stays at 0.002.
    return minDistance / std::max(std::min(distance, maxDistance), minDistance);
}

float DopplerPitch(const Vec3& sourcePosition, const Vec3& sourceVelocity, const Vec3& listenerPosition,
                   const Vec3& listenerVelocity, float level) {
    if (level <= 0.0f) return 1.0f;
    const Vec3 away = (sourcePosition - listenerPosition).Normalized();
    if (away == Vec3{}) return 1.0f;
    // Closing speeds along the line between them, kept below the speed of sound.
    const float limit = 0.9f * kSpeedOfSound;
    // Positive when the listener moves toward the source, which raises the pitch; sourceAway is
    // positive when the source recedes, which lowers it.
    const float listenerToward = math::Clamp(Vec3::Dot(listenerVelocity, away) * level, -limit, limit);
    const float sourceAway = math::Clamp(Vec3::Dot(sourceVelocity, away) * level, -limit, limit);
    // A source closing at 34.3 m/s gives 343 / 308.7, about 1.11. The limit keeps the divisor at
    // about 34.3 or more.
    const float pitch = (kSpeedOfSound + listenerToward) / (kSpeedOfSound + sourceAway);
    return math::Clamp(pitch, 1.0f / kMaxDopplerShift, kMaxDopplerShift);
}

AudioHearing Hear(const AudioSpatialSettings& settings, const AudioPose& source, const AudioPose& listener) {
    const float blend = math::Clamp01(settings.spatialBlend);
    AudioHearing hearing;
    // A flat sound keeps the defaults: gain 1, pitch 1 and no direction.
    if (blend <= 0.0f) return hearing;

    const Vec3 offset = source.position - listener.position;
    const float distance = offset.Length();
    const float distanceGain =
        DistanceGain(settings.rolloff, settings.minDistance, settings.maxDistance, distance);
    // At blend 0.5 a distance gain of 0.2 becomes 0.6.
    hearing.gain = math::Lerp(1.0f, distanceGain, blend);
    hearing.pitch = DopplerPitch(source.position, source.velocity, listener.position, listener.velocity,
                                 settings.dopplerLevel * blend);
    // Partly flat sounds lean from straight ahead toward where they are.
    const Vec3 local = (listener.rotation.Inverse() * offset).Normalized();
    hearing.direction = Vec3::Lerp(Vec3{0, 0, 1}, local, blend).Normalized();
    hearing.spread = settings.spread * blend;
    return hearing;
}

}  // namespace eng
