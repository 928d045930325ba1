#pragma once
// Plays a clip from its object: flat (2D) or placed in the world (3D), following the object.
// The audio system mixes it each frame; a source dies with its object.
#include <memory>
#include <string>

#include "engine/audio/AudioSpatial.h"
#include "engine/scene/Component.h"

namespace eng {

class AudioClip;
class AudioVoice;

class AudioSource : public Component {
public:
    ~AudioSource() override;

    // Settings, read every frame.
    float volume = 1;        // 0..1
    float pitch = 1;         // playback speed; 2 is an octave up
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;  // plays whenever it is switched on with a clip
    int priority = 128;       // 0 most important .. 256 least; decides who is heard when voices run out
    AudioSpatialSettings spatial;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Stops what is playing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    // Loads by resource path ("Audio/SFX/Interface/Select_SFX"); none when missing.
    void SetClip(std::string_view resourcePath);

    // Starts the clip from the beginning; nothing happens without a clip or while switched off.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    // Seconds into the clip.
    float time() const { return time_; }
    void SetTime(float seconds);

    // Heard through a device voice this frame (false when muted, out of range or out-prioritised).
    bool audible() const { return voice_ != nullptr; }

    template <class V>
    void Reflect(V& v) {
        Component::Reflect(v);
        v("clip", clipPath_);
        v("volume", volume);
        v("pitch", pitch);
        v("loop", loop);
        v("mute", mute);
        v("playOnAwake", playOnAwake);
        v("priority", priority);
        v("spatialBlend", spatial.spatialBlend);
        v("minDistance", spatial.minDistance);
        v("maxDistance", spatial.maxDistance);
        v("rolloffMode", spatial.rolloff);
        v("dopplerLevel", spatial.dopplerLevel);
        v("spread", spatial.spread);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    enum class State { Stopped, Playing, Paused };

    void LoadClipFromPath();

    std::shared_ptr<AudioClip> clip_;
    std::string clipPath_;
    std::string loadedPath_;
    State state_ = State::Stopped;
    float time_ = 0;
    // Mixing state kept by the audio system.
    AudioVoice* voice_ = nullptr;
    bool restart_ = false;
    float mixPitch_ = 1;
    int mixRank_ = -1;
    bool hasLastPosition_ = false;
    Vec3 lastPosition_;
    int systemIndex_ = -1;
};

}  // namespace eng
