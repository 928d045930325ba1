/*
 * Keeps the playback state of one source and leaves the mixing to AudioSystem. Play, UnPause and
 * SetTime touch no voice: they set the state, time_ and restart_, and the system's next
 * AfterUpdate starts a voice at time_. Stop, by contrast, gives the voice back at once.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioVoice.h"

namespace eng {

BRAKK_COMPONENT(AudioSource, Component);

AudioSource::~AudioSource() {
    if (systemIndex_ >= 0)
        if (AudioSystem* system = System<AudioSystem>()) system->Remove(*this);
}

void AudioSource::LoadClipFromPath() {
    if (clipPath_ == loadedPath_) return;
    // Remembered before loading, so a path that failed is not tried again on each Play.
    loadedPath_ = clipPath_;
    clip_ = clipPath_.empty() ? nullptr : AudioClip::Load(clipPath_);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // The voice may still be playing the old clip, so it goes back first.
    Stop();
    clip_ = std::move(clip);
    clipPath_ = loadedPath_ = clip_ ? clip_->resourcePath() : std::string();
}

void AudioSource::SetClip(std::string_view resourcePath) {
    Stop();
    clipPath_ = resourcePath;
    LoadClipFromPath();
}

void AudioSource::Awake() { LoadClipFromPath(); }

void AudioSource::OnEnable() {
    if (AudioSystem* system = System<AudioSystem>()) system->Add(*this);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (AudioSystem* system = System<AudioSystem>()) system->Remove(*this);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) return;
    LoadClipFromPath();
    if (!clip_) return;
    state_ = State::Playing;
    time_ = 0;
    restart_ = true;
}

void AudioSource::Stop() {
    state_ = State::Stopped;
    time_ = 0;
    restart_ = false;
    if (voice_)
        if (AudioSystem* system = System<AudioSystem>()) {
            system->device().ReleaseVoice(voice_);
            voice_ = nullptr;
        }
}

void AudioSource::Pause() {
    if (state_ != State::Playing) return;
    // With a restart pending the voice has not yet moved to time_, so its offset would be out of
    // date.
    if (voice_ && !restart_) time_ = voice_->Offset();
    state_ = State::Paused;
}

void AudioSource::UnPause() {
    if (state_ != State::Paused) return;
    state_ = State::Playing;
    // The system takes a paused source's voice in its next update, so playing resumes from time_.
    restart_ = true;
}

void AudioSource::SetTime(float seconds) {
    time_ = clip_ ? std::clamp(seconds, 0.0f, clip_->length()) : 0.0f;
    if (state_ == State::Playing) restart_ = true;
}

}  // namespace eng
