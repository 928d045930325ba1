/*
 * Enters and leaves the audio system's listener list as it is switched on and off; the volume is
 * shared by all listeners.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/audio/AudioSystem.h"

namespace eng {

BRAKK_COMPONENT(AudioListener, Component);

float AudioListener::volume_ = 1.0f;

// After OnDisable this changes nothing, as Remove ignores a listener not in its list.
AudioListener::~AudioListener() {
    if (AudioSystem* system = System<AudioSystem>()) system->Remove(*this);
}

void AudioListener::SetVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

void AudioListener::OnEnable() {
    if (AudioSystem* system = System<AudioSystem>()) system->Add(*this);
}

void AudioListener::OnDisable() {
    if (AudioSystem* system = System<AudioSystem>()) system->Remove(*this);
}

}  // namespace eng
