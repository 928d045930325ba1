#pragma once
// Mixes the audio sources each frame: places them around the listener, hands the device's voices
// to the most important ones, and (headless) renders the frame's samples through the loopback
// device so runs can check what was heard.
#include <memory>
#include <vector>

#include "engine/app/EngineSystem.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSpatial.h"

namespace eng {

class AudioListener;
class AudioSource;
class Engine;

class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;


    AudioDevice& device() { return *device_; }
    // Replaces the device (tests: a small voice count, or silence).
    void ResetDevice(AudioOutput output, int maxVoices = AudioDevice::kDefaultVoices);

    void AfterUpdate() override;
    void EndFrame() override;

    // Sources and listeners report in while switched on.
    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    void Add(AudioListener& listener);
    void Remove(AudioListener& listener);
    AudioListener* listener() const { return listeners_.empty() ? nullptr : listeners_.front(); }

private:
    struct Heard {
        AudioSource* source;
        AudioHearing hearing;
        float gain;
    };

    AudioPose ListenerPose(float dt);
    void Advance(AudioSource& source, float dt, float pitch);
    void AssignVoices();

    std::unique_ptr<AudioDevice> device_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    std::vector<Heard> heard_;
    std::vector<Heard*> voiceOrder_;  // kept to spare an allocation per frame
    Vec3 lastListenerPosition_;
    bool hasListenerPosition_ = false;
    double pendingFrames_ = 0;
};

}  // namespace eng
