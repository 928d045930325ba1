#include "audio/AudioManager.h"

#include "core/data/Data.h"
#include "core/data/ManagerTable.h"
#include "core/data/Scripts.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"

namespace brakk {

BRAKK_CLASS(AudioManager, eng::Object);
BRAKK_MANAGER(AudioManager, {.frame = FrameStep::Audio, .plainObject = true, .update = [] {
                  if (AudioManager* audio = Scripts::state().audioManager) audio->Update();
              }});

AudioManager::AudioManager() {
    Scripts::state().audioManager = this;
    GameAudio();
}

eng::GameObject& AudioManager::GameAudio() {
    if (eng::GameObject* g = audioGameObject_.Get()) return *g;
    eng::GameObject* g = eng::GameObject::Create("GameAudio");
    g->AddComponent<eng::AudioListener>();
    g->DontDestroyOnLoad();
    audioGameObject_ = g;
    return *g;
}

eng::AudioSource* AudioManager::PlayFlat(const std::string& path, const std::string& missing, float volume,
                                         bool muted, int loop) {
    std::shared_ptr<eng::AudioClip> clip = eng::AudioClip::Load(path);
    if (!clip) {
        eng::Log::Error(missing + path);
        return nullptr;
    }
    auto* source = GameAudio().AddComponent<eng::AudioSource>();
    source->playOnAwake = false;
    source->SetClip(clip);
    source->volume = volume;
    source->mute = muted;
    source->loop = loop != 0;
    if (loop >= 0) eng::Destroy(source, clip->length() * static_cast<float>(loop + 1));
    return source;
}

eng::AudioSource* AudioManager::PlayMusic(const std::string& musicName, float volume, int loop) {
    const Data::State& d = Data::state();
    eng::AudioSource* source = PlayFlat("Audio/Music/" + musicName + "_MSC", "Music not found: ",
                                        d.musicVolume * volume, !d.music || d.muteAllSound, loop);
    if (!source) return nullptr;
    source->priority = 1;
    source->Play();
    musicAudioSources.emplace_back(source);
    return source;
}

eng::AudioSource* AudioManager::PlaySFX(const std::string& sfxName, float volume, int loop) {
    const Data::State& d = Data::state();
    eng::AudioSource* source = PlayFlat("Audio/SFX/" + sfxName + "_SFX", "SFX sound not found: ",
                                        d.sfxVolume * volume, !d.sfx || d.muteAllSound, loop);
    if (!source) return nullptr;
    source->priority = 10;
    source->spatial.minDistance = 50;
    source->spatial.dopplerLevel = 0;
    source->Play();
    effectsAudioSources.emplace_back(source);
    return source;
}

void AudioManager::StopSFX(const std::string& name) {
    // Clips are named by their file alone, so a group in front of the name does not count.
    std::string clipName = name.substr(name.rfind('/') + 1) + "_SFX";
    for (size_t i = effectsAudioSources.size(); i-- > 0;) {
        eng::AudioSource* s = effectsAudioSources[i].Get();
        if (!s || s->destroyPending() || !s->clip()) continue;
        if (s->clip()->name() == clipName) {
            s->Stop();
            eng::Destroy(s);
            effectsAudioSources.erase(effectsAudioSources.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void AudioManager::Mute(std::vector<eng::Ref<eng::AudioSource>>& list, bool muted) {
    // Newest first, dropping dead entries on the way.
    for (size_t i = list.size(); i-- > 0;) {
        if (eng::AudioSource* s = list[i].Get())
            s->mute = muted;
        else
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void AudioManager::StopAll(std::vector<eng::Ref<eng::AudioSource>>& list) {
    for (auto& ref : list)
        if (eng::AudioSource* s = ref.Get()) {
            s->Stop();
            eng::Destroy(s);
        }
    list.clear();
}

void AudioManager::SetAllVolume(std::vector<eng::Ref<eng::AudioSource>>& list, float volume) {
    for (auto& ref : list)
        if (eng::AudioSource* s = ref.Get()) s->volume = volume;
}

void AudioManager::MuteSFX(bool muted) { Mute(effectsAudioSources, muted); }
void AudioManager::MuteMusic(bool muted) { Mute(musicAudioSources, muted); }
void AudioManager::StopAllSFX() { StopAll(effectsAudioSources); }
void AudioManager::StopAllMusic() { StopAll(musicAudioSources); }

void AudioManager::StopAllAudio() {
    StopAllSFX();
    StopAllMusic();
}

void AudioManager::SetAllSFXVolume(float volume) { SetAllVolume(effectsAudioSources, volume); }
void AudioManager::SetAllMusicVolume(float volume) { SetAllVolume(musicAudioSources, volume); }

void AudioManager::CleanAudioSourcesList() {
    auto dead = [](const eng::Ref<eng::AudioSource>& r) { return !r || r->destroyPending(); };
    std::erase_if(effectsAudioSources, dead);
    std::erase_if(musicAudioSources, dead);
}

void AudioManager::Update() {
    if (--pCleanLists <= 0) {
        pCleanLists = LIST_CLEAN_TIME;
        CleanAudioSourcesList();
    }
}

}  // namespace brakk
