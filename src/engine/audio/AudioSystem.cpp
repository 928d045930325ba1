/*
 * Mixes the game's sources each frame. AfterUpdate brings each source's time up to date, works out
 * how the playing ones are heard and collects them in heard_; AssignVoices then shares out the
 * device's voices by priority and loudness, and the last loop passes gain, pitch and pan to them.
 * A playing source without a voice keeps its time running, so it can rejoin at the right place.
 * EndFrame renders the frame's length into the capture when the output is Loopback.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/math/MathUtil.h"
#include "engine/time/Time.h"

namespace eng {

BRAKK_ENGINE_SYSTEM(AudioSystem, SystemOrder::Audio);

namespace {

// Anything faster moved by being placed, not by travelling; it makes no Doppler shift.
constexpr float kMaxTravelSpeed = 343.0f;

// A move of 10 metres in 0.016 seconds is 625 m/s, past the limit, so it counts as a jump and
// gives zero.
Vec3 Velocity(const Vec3& now, const Vec3& before, bool hasBefore, float dt) {
    if (!hasBefore || dt <= 0.0f) return {};
    const Vec3 v = (now - before) / dt;
    return v.Length() > kMaxTravelSpeed ? Vec3{} : v;
}

}  // namespace

AudioSystem::AudioSystem(Engine& engine)
    : device_(std::make_unique<AudioDevice>(engine.config().headless ? AudioOutput::Loopback : AudioOutput::Speakers)) {
    // The volume is static and would otherwise carry over from an earlier engine.
    AudioListener::SetVolume(1.0f);
}

// Sources may outlive the system; cleared pointers and an index of -1 keep them from reaching the
// device or the list.
AudioSystem::~AudioSystem() {
    for (AudioSource* s : sources_) {
        s->voice_ = nullptr;
        s->systemIndex_ = -1;
    }
}

// Sources lose their voices without releasing them, since these die with the old device; playing
// ones restart at time_ on the new one.
void AudioSystem::ResetDevice(AudioOutput output, int maxVoices) {
    for (AudioSource* s : sources_)
        if (s->voice_) {
            s->voice_ = nullptr;
            s->restart_ = s->isPlaying();
        }
    // The old device has to close first, for a second one opened beside it would stay silent.
    device_.reset();
    device_ = std::make_unique<AudioDevice>(output, maxVoices);
    pendingFrames_ = 0;
}

void AudioSystem::Add(AudioSource& source) {
    if (source.systemIndex_ >= 0) return;
    source.systemIndex_ = static_cast<int>(sources_.size());
    source.hasLastPosition_ = false;
    sources_.push_back(&source);
}

void AudioSystem::Remove(AudioSource& source) {
    const int i = source.systemIndex_;
    if (i < 0) return;
    if (source.voice_) device_->ReleaseVoice(source.voice_);
    source.voice_ = nullptr;
    // The last source fills the gap, so removal needs no shifting but changes the order.
    sources_[i] = sources_.back();
    sources_[i]->systemIndex_ = i;
    sources_.pop_back();
    // Comes last because a source that was itself at the end has just had its index set again
    // above.
    source.systemIndex_ = -1;
}

void AudioSystem::Add(AudioListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) != listeners_.end()) return;
    listeners_.push_back(&listener);
    if (listeners_.size() == 1) hasListenerPosition_ = false;
    else Log::WarningOnce("[Audio] More than one audio listener is switched on; the first one is heard");
}

void AudioSystem::Remove(AudioListener& listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), &listener);
    if (it == listeners_.end()) return;
    // The next listener may stand elsewhere; measuring from the old one's position would give a
    // false velocity.
    if (it == listeners_.begin()) hasListenerPosition_ = false;
    listeners_.erase(it);
}

AudioPose AudioSystem::ListenerPose(float dt) {
    AudioPose pose;
    AudioListener* ears = listener();
    if (!ears) return pose;
    pose.position = ears->transform().position();
    pose.rotation = ears->transform().rotation();
    pose.velocity = Velocity(pose.position, lastListenerPosition_, hasListenerPosition_, dt);
    lastListenerPosition_ = pose.position;
    hasListenerPosition_ = true;
    return pose;
}

void AudioSystem::Advance(AudioSource& source, float dt, float pitch) {
    const float length = source.clip_->length();
    source.time_ += dt * pitch;
    if (source.time_ < length) return;
    // With length 2, a time of 2.2 wraps to 0.2. An empty clip stops even when looping, as fmod by
    // 0 has no result.
    if (source.loop && length > 0) {
        source.time_ = std::fmod(source.time_, length);
    } else {
        source.state_ = AudioSource::State::Stopped;
        source.time_ = 0;
    }
}

void AudioSystem::AfterUpdate() {
    // Playback runs on unscaled time, like EndFrame's rendering, while velocities use the game
    // step in which the objects moved.
    const float mixedTime = Time::unscaledDeltaTime();
    const float gameDt = Time::deltaTime();
    const AudioPose ears = ListenerPose(gameDt);
    device_->SetMasterVolume(AudioListener::volume());

    heard_.clear();
    for (AudioSource* s : sources_) {
        AudioSource& source = *s;
        // Catch up with what the mix played since the last frame.
        if (source.isPlaying() && !source.restart_) {
            if (source.voice_) {
                if (source.voice_->Finished()) {
                    source.state_ = AudioSource::State::Stopped;
                    source.time_ = 0;
                } else {
                    source.time_ = source.voice_->Offset();
                }
            } else if (source.clip_) {
                Advance(source, mixedTime, source.mixPitch_);
            }
        }
        if (!source.isPlaying() || !source.clip_) {
            if (source.voice_) device_->ReleaseVoice(source.voice_);
            source.voice_ = nullptr;
            source.hasLastPosition_ = false;
            continue;
        }

        AudioPose pose;
        pose.position = source.transform().position();
        pose.velocity = Velocity(pose.position, source.lastPosition_, source.hasLastPosition_, gameDt);
        source.lastPosition_ = pose.position;
        source.hasLastPosition_ = true;
        const AudioHearing hearing = Hear(source.spatial, pose, ears);
        const float gain = source.mute ? 0.0f : math::Clamp01(source.volume) * hearing.gain;
        source.mixPitch_ = std::max(source.pitch, 0.0f) * hearing.pitch;
        heard_.push_back({&source, hearing, gain});
    }
    if (!heard_.empty() && !listener())
        Log::WarningOnce("[Audio] No audio listener is switched on; sounds are heard from the world origin");

    AssignVoices();

    for (const Heard& h : heard_) {
        AudioSource& source = *h.source;
        if (AudioVoice* voice = source.voice_) {
            // Set before Start, so the clip does not begin with the voice's previous settings.
            voice->SetGain(h.gain);
            voice->SetPitch(source.mixPitch_);
            voice->SetPan(h.hearing.direction, h.hearing.spread);
            if (source.restart_) voice->Start(*source.clip_, source.time_, source.loop);
            else voice->SetLooping(source.loop);
        }
        // Cleared without a voice as well, so the source's time moves on through Advance next
        // frame.
        source.restart_ = false;
    }
}

void AudioSystem::AssignVoices() {
    // Who gets a voice: the most important first, then the loudest; silent sources need none.
    std::vector<Heard*>& order = voiceOrder_;
    order.clear();
    for (Heard& h : heard_)
        if (h.gain > 0.0f) order.push_back(&h);
    // Ties keep the sources' order (the pointers run through heard_), as a stable sort would, without its buffer.
    std::sort(order.begin(), order.end(), [](const Heard* a, const Heard* b) {
        if (a->source->priority != b->source->priority) return a->source->priority < b->source->priority;
        if (a->gain != b->gain) return a->gain > b->gain;
        return a < b;
    });
    const size_t voices = static_cast<size_t>(device_->voiceCount());
    for (Heard& h : heard_) h.source->mixRank_ = -1;
    for (size_t i = 0; i < order.size() && i < voices; ++i) order[i]->source->mixRank_ = static_cast<int>(i);

    // Voices are taken back before new ones are handed out, or the pool could be empty for a
    // higher ranked source.
    for (Heard& h : heard_) {
        AudioSource& source = *h.source;
        if (source.mixRank_ < 0 && source.voice_) {
            // Saves the place for the stretch without a voice, unless a pending restart already
            // set time_.
            if (!source.restart_) source.time_ = source.voice_->Offset();
            device_->ReleaseVoice(source.voice_);
            source.voice_ = nullptr;
        }
    }
    for (Heard& h : heard_) {
        AudioSource& source = *h.source;
        if (source.mixRank_ >= 0 && !source.voice_) {
            source.voice_ = device_->AcquireVoice();
            source.restart_ = true;
        }
    }
}

void AudioSystem::EndFrame() {
    if (device_->output() != AudioOutput::Loopback) return;
    pendingFrames_ += static_cast<double>(Time::unscaledDeltaTime()) * device_->sampleRate();
    const int frames = static_cast<int>(pendingFrames_);
    // Carries the fraction on: 306.25 frames render as 306, and every fourth such frame renders
    // 307.
    pendingFrames_ -= frames;
    device_->Render(frames);
}

}  // namespace eng
