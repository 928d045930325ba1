#pragma once
// The OpenAL device and context. Speakers play through the system's sound output; Loopback
// mixes only when asked (Render) into a buffer that tests and headless runs read back; Silent
// plays nothing. A device that cannot be opened falls back to Silent with one log line.
// One device is open at a time.
#include <AL/alc.h>

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioVoice.h"

namespace eng {

class AudioClip;

enum class AudioOutput { Speakers, Loopback, Silent };

class AudioDevice {
public:
    static constexpr int kLoopbackRate = 44100;
    static constexpr int kDefaultVoices = 64;
    // The loopback capture keeps at most this many seconds, dropping the oldest.
    static constexpr int kCaptureSeconds = 30;

    explicit AudioDevice(AudioOutput wanted, int maxVoices = kDefaultVoices);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // The open device, or none.
    static AudioDevice* Current();

    AudioOutput output() const { return output_; }
    int sampleRate() const { return sampleRate_; }

    // A free voice, or none when all are in use (always none when silent).
    AudioVoice* AcquireVoice();
    void ReleaseVoice(AudioVoice* voice);
    int voiceCount() const { return static_cast<int>(voices_.size()); }
    int freeVoiceCount() const { return static_cast<int>(free_.size()); }

    void SetMasterVolume(float volume);

    // Loopback: mixes the next frames sample frames (stereo) onto the end of the capture.
    void Render(int frames);
    // Interleaved left/right samples mixed since the last ClearCapture.
    std::span<const float> captured() const { return capture_; }
    void ClearCapture() { capture_.clear(); }

    // The device buffer holding the clip's samples, uploaded on first use.
    unsigned BufferFor(const AudioClip& clip);
    // Frees a clip's buffer if the device that made it is still open.
    static void ReleaseBuffer(unsigned buffer, uint64_t deviceSerial);

private:
    bool OpenSpeakers();
    bool OpenLoopback();
    void CreateVoices(int maxVoices);
    void Close();

    AudioOutput output_ = AudioOutput::Silent;
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    uint64_t serial_ = 0;
    int sampleRate_ = kLoopbackRate;
    std::vector<std::unique_ptr<AudioVoice>> voices_;
    std::vector<AudioVoice*> free_;
    std::vector<float> capture_;
    std::unordered_set<unsigned> buffers_;
    void (*renderSamples_)(ALCdevice*, void*, int) = nullptr;
};

}  // namespace eng
