#include "engine/audio/AudioVoice.h"

#include <AL/al.h>
#ifndef __EMSCRIPTEN__
#include <AL/alext.h>
#endif

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/math/MathUtil.h"

namespace eng {

void AudioVoice::Start(const AudioClip& clip, float offset, bool loop) {
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(AudioDevice::Current()->BufferFor(clip)));
    alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(source_, AL_SEC_OFFSET, std::clamp(offset, 0.0f, clip.length()));
    alSourcePlay(source_);
}

void AudioVoice::Pause() { alSourcePause(source_); }

void AudioVoice::Resume() {
    ALint state = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    if (state == AL_PAUSED) alSourcePlay(source_);
}

void AudioVoice::Stop() {
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
}

void AudioVoice::SetLooping(bool loop) { alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE); }

// A value gone bad upstream (NaN from a broken setting) silences or flattens the voice instead of
// leaving it at whatever it had.
void AudioVoice::SetGain(float gain) {
    alSourcef(source_, AL_GAIN, std::isfinite(gain) ? std::max(gain, 0.0f) : 0.0f);
}

void AudioVoice::SetPitch(float pitch) {
    alSourcef(source_, AL_PITCH, std::isfinite(pitch) ? std::clamp(pitch, 0.0f, 10.0f) : 1.0f);
}

void AudioVoice::SetPan(const Vec3& direction, float spreadDegrees) {
    // Sources sit at unit distance around the listener, which never moves; OpenAL faces -z.
    alSource3f(source_, AL_POSITION, direction.x, direction.y, -direction.z);
#ifdef __EMSCRIPTEN__
    // The browser's OpenAL has no source radius: a spread sound pans as a point.
    (void)spreadDegrees;
#else
    // At unit distance a source of radius r covers 2 asin(r) up to half a turn and
    // 2 pi - pi / r beyond it.
    const float spread = math::Clamp(spreadDegrees, 0.0f, 360.0f) * math::kDeg2Rad;
    float radius;
    if (spread <= math::kPi) radius = std::sin(spread * 0.5f);
    else if (spread < 2.0f * math::kPi - 1e-4f) radius = math::kPi / (2.0f * math::kPi - spread);
    else radius = 1e6f;
    alSourcef(source_, AL_SOURCE_RADIUS, radius);
#endif
}

bool AudioVoice::Finished() const {
    ALint state = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state == AL_STOPPED;
}

float AudioVoice::Offset() const {
    ALfloat seconds = 0;
    alGetSourcef(source_, AL_SEC_OFFSET, &seconds);
    return seconds;
}

}  // namespace eng
