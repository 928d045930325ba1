/*
 * Owns the OpenAL device, its context, a fixed pool of voices and the clip buffers uploaded to it.
 * The constructor opens the wanted output, registers the device as current and builds the pool; a
 * failed open goes through Close and leaves a silent device. Sources borrow voices with
 * AcquireVoice and hand them back with ReleaseVoice. Clips remember their buffer together with the
 * serial of the device that made it, so a buffer is reused or deleted only on that device.
 */
#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#ifndef __EMSCRIPTEN__
#include <AL/alext.h>
#endif

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/QuietSoundLibraries.h"
#include "engine/log/Log.h"

namespace eng {

namespace {

AudioDevice* gCurrent = nullptr;
// Starts at 1, so the 0 in a clip never uploaded matches no open device.
uint64_t gNextSerial = 1;

ALenum BufferFormat(int channels) { return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16; }

}  // namespace

AudioDevice::AudioDevice(AudioOutput wanted, int maxVoices) {
    if (wanted == AudioOutput::Silent) return;
    if (gCurrent) {
        Log::Error("[Audio] An audio device is already open; this one stays silent");
        return;
    }
    const bool opened = wanted == AudioOutput::Speakers ? OpenSpeakers() : OpenLoopback();
    if (!opened) {
        Log::Warning(wanted == AudioOutput::Speakers ? "[Audio] No audio device could be opened; the game runs silent"
                                                     : "[Audio] The loopback audio device could not be opened; the game runs silent");
        Close();
        return;
    }
    output_ = wanted;
    serial_ = gNextSerial++;
    gCurrent = this;
    // Distance, Doppler and 2D/3D blend are worked out per source; OpenAL only pans and mixes.
    alDistanceModel(AL_NONE);
    alDopplerFactor(0.0f);
    CreateVoices(maxVoices);
}

AudioDevice::~AudioDevice() { Close(); }

AudioDevice* AudioDevice::Current() { return gCurrent; }

bool AudioDevice::OpenSpeakers() {
    QuietSoundLibraries quiet;
    device_ = alcOpenDevice(nullptr);
    if (!device_) return false;
    context_ = alcCreateContext(device_, nullptr);
    if (!context_ || !alcMakeContextCurrent(context_)) return false;
    ALCint rate = 0;
    alcGetIntegerv(device_, ALC_FREQUENCY, 1, &rate);
    if (rate > 0) sampleRate_ = rate;
    return true;
}

bool AudioDevice::OpenLoopback() {
#ifdef __EMSCRIPTEN__
    // The browser's OpenAL plays through Web Audio only.
    return false;
#else
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    renderSamples_ = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !renderSamples_) return false;
    device_ = open(nullptr);
    if (!device_) return false;
    // No head-related filtering or limiter: levels read back must follow the sources' gains.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, kLoopbackRate, ALC_HRTF_SOFT, ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, 0};
    // Render relies on this stereo float format when it reserves two floats for each frame.
    context_ = alcCreateContext(device_, attributes);
    if (!context_ || !alcMakeContextCurrent(context_)) return false;
    sampleRate_ = kLoopbackRate;
    return true;
#endif
}

// Makes up to maxVoices sources, bounded by what the device reports, and settles for fewer at the
// first failure.
void AudioDevice::CreateVoices(int maxVoices) {
    ALCint available = 0;
    alcGetIntegerv(device_, ALC_MONO_SOURCES, 1, &available);
    const int count = std::clamp(maxVoices, 0, available > 0 ? static_cast<int>(available) : maxVoices);
    for (int i = 0; i < count; ++i) {
        ALuint source = 0;
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) break;
        // Positions are taken relative to the listener, matching the direction that Hear gives in
        // the listener's frame.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        voices_.push_back(std::make_unique<AudioVoice>(source));
    }
    // Pushed in reverse because AcquireVoice takes from the back, so the first voice made is the
    // first handed out.
    for (auto it = voices_.rbegin(); it != voices_.rend(); ++it) free_.push_back(it->get());
}

void AudioDevice::Close() {
    if (context_) {
        // Sources go before buffers, since OpenAL refuses to delete a buffer still attached to a
        // source, and both need the context current.
        for (auto& voice : voices_) {
            ALuint source = voice->alSource();
            alSourceStop(source);
            alDeleteSources(1, &source);
        }
        for (unsigned buffer : buffers_) {
            ALuint b = buffer;
            alDeleteBuffers(1, &b);
        }
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
    }
    if (device_) alcCloseDevice(device_);
    voices_.clear();
    free_.clear();
    buffers_.clear();
    context_ = nullptr;
    device_ = nullptr;
    if (gCurrent == this) gCurrent = nullptr;
    output_ = AudioOutput::Silent;
}

AudioVoice* AudioDevice::AcquireVoice() {
    if (free_.empty()) return nullptr;
    AudioVoice* voice = free_.back();
    free_.pop_back();
    return voice;
}

// Callers must drop their pointer and release a voice once only; free_ is not searched, and a
// second entry would give one voice to two sources.
void AudioDevice::ReleaseVoice(AudioVoice* voice) {
    if (!voice) return;
    voice->Stop();
    free_.push_back(voice);
}

void AudioDevice::SetMasterVolume(float volume) {
    if (context_) alListenerf(AL_GAIN, std::max(volume, 0.0f));
}

void AudioDevice::Render(int frames) {
    if (output_ != AudioOutput::Loopback || frames <= 0) return;
    const size_t limit = static_cast<size_t>(kCaptureSeconds) * kLoopbackRate * 2;
    const size_t incoming = static_cast<size_t>(frames) * 2;
    if (capture_.size() + incoming > limit) {
        // The limit is 30 * 44,100 * 2 = 2,646,000 floats; passing it keeps at most the newest
        // 1,323,000, or 15 seconds, so old samples are not shifted on every call.
        const size_t keep = std::min(capture_.size(), limit / 2);
        capture_.erase(capture_.begin(), capture_.end() - static_cast<std::ptrdiff_t>(keep));
    }
    const size_t at = capture_.size();
    // Growing may move the storage, so a span from captured() must not be held across Render.
    capture_.resize(at + incoming);
    renderSamples_(device_, capture_.data() + at, frames);
}

unsigned AudioDevice::BufferFor(const AudioClip& clip) {
    if (!context_) return 0;
    // A buffer number from an earlier device means nothing here; the serial must match too, or the
    // clip is uploaded again.
    if (clip.bufferDevice_ == serial_ && clip.buffer_ != 0) return clip.buffer_;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, BufferFormat(clip.channels()), clip.samples().data(),
                 static_cast<ALsizei>(clip.samples().size() * sizeof(int16_t)), clip.frequency());
    buffers_.insert(buffer);
    clip.buffer_ = buffer;
    clip.bufferDevice_ = serial_;
    return buffer;
}

void AudioDevice::ReleaseBuffer(unsigned buffer, uint64_t deviceSerial) {
    // Clips may outlive the device; a stale serial must not delete a newer buffer that happens to
    // share the number.
    if (!gCurrent || buffer == 0 || deviceSerial != gCurrent->serial_) return;
    ALuint b = buffer;
    alGetError();
    alDeleteBuffers(1, &b);
    // A buffer still bound to a voice cannot go yet; closing the device frees it.
    if (alGetError() == AL_NO_ERROR) gCurrent->buffers_.erase(buffer);
}

}  // namespace eng
