/*
 * Plays music and effects by name and keeps references to the sources, so they can be found,
 * muted, stopped or changed later. The play methods build a path, let AddSource check and load the
 * clip, set volume and mute from Data, and hand the source to Start before adding it to the music
 * or effects list. Lookups by name go through Newest, which matches the clip's own name. Sources
 * with a finite loop are destroyed on a timer, and the references they leave are swept out by
 * lookups, Mute and a periodic clean-up in Update.
 */
#include "audio/AudioManager.h"

#include <algorithm>
#include <cctype>

#include "audio/AudioNotices.h"
#include "audio/SoundSetData.h"
#include "core/data/Data.h"
#include "core/data/ManagerTable.h"
#include "core/data/Notices.h"
#include "core/data/Scripts.h"
#include "core/save/UserData.h"
#include "engine/app/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"

namespace brakk {

BRAKK_CLASS(AudioManager, eng::Object);
BRAKK_MANAGER(AudioManager, {.frame = FrameStep::Audio, .plainObject = true, .update = [] {
                  if (AudioManager* audio = Scripts::state().audioManager) audio->Update();
              }});

namespace {

// Clips are named by their file alone, so a group in front of the name does not count.
std::string ClipName(const std::string& name, const char* suffix) { return name.substr(name.rfind('/') + 1) + suffix; }

}  // namespace

AudioManager::AudioManager() {
    Scripts::state().audioManager = this;
    // Makes the listener right away, before the first sound is asked for.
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

eng::AudioSource* AudioManager::AddSource(eng::GameObject& target, const std::string& path,
                                          const std::string& missing) {
    // Asked first, so that a missing clip makes one line, ours; a file that is there but does not
    // read is the clip loader's line.
    if (!eng::Engine::Get().resources().Exists(path, {".synth", ".wav"})) {
        eng::Log::Error(missing + path);
        return nullptr;
    }
    std::shared_ptr<eng::AudioClip> clip = eng::AudioClip::Load(path);
    if (!clip) return nullptr;
    auto* source = target.AddComponent<eng::AudioSource>();
    // Start plays it, after volume, mute and loop are set.
    source->playOnAwake = false;
    source->SetClip(clip);
    return source;
}

// A negative loop repeats until stopped, 0 plays once and n plays n + 1 times. The end comes from
// a timed Destroy, so a clip of 2 seconds with loop 2 goes after 6 seconds.
void AudioManager::Start(eng::AudioSource& source, int loop) {
    source.loop = loop != 0;
    if (loop >= 0) eng::Destroy(&source, source.clip()->length() * static_cast<float>(loop + 1));
    source.Play();
}

// The bundle's name is not part of the path, only its presence matters: Cars/Horn gives
// Audio/SFX/Cars/Horn_SFX without one and Audio/Cars/Horn_SFX with one.
std::string AudioManager::EffectPath(const std::string& bundle, const std::string& name) {
    return (bundle.empty() ? "Audio/SFX/" : "Audio/") + name + "_SFX";
}

std::string AudioManager::EffectMissing(const std::string& bundle) {
    return bundle.empty() ? "SFX sound not found: " : "SFX sound not found in bundle " + bundle + ": ";
}

bool AudioManager::EffectsMuted() { return !Data::state().sfx || Data::state().muteAllSound; }

eng::AudioSource* AudioManager::PlayMusic(const std::string& musicName, float volume, int loop,
                                          eng::GameObject* object) {
    return PlayMusic("", musicName, volume, loop, object);
}

eng::AudioSource* AudioManager::PlayMusic(const std::string& bundle, const std::string& musicName, float volume,
                                          int loop, eng::GameObject* object) {
    const Data::State& d = Data::state();
    std::string path = (bundle.empty() ? "Audio/Music/" : "Audio/") + musicName + "_MSC";
    std::string missing = bundle.empty() ? "Music not found: " : "Music not found in bundle " + bundle + ": ";
    eng::AudioSource* source = AddSource(object ? *object : GameAudio(), path, missing);
    if (!source) return nullptr;
    source->priority = 1;
    source->volume = d.musicVolume * volume;
    // A muted sound still plays and is listed, so switching the music back on makes it heard from
    // where it has got to.
    source->mute = !d.music || d.muteAllSound;
    Start(*source, loop);
    musicAudioSources.emplace_back(source);
    return source;
}

eng::AudioSource* AudioManager::PlaySFX(const std::string& sfxName, float volume, int loop) {
    return PlaySFX("", sfxName, volume, loop);
}

eng::AudioSource* AudioManager::PlaySFX(const std::string& bundle, const std::string& sfxName, float volume,
                                        int loop) {
    eng::AudioSource* source = AddSource(GameAudio(), EffectPath(bundle, sfxName), EffectMissing(bundle));
    if (!source) return nullptr;
    source->priority = 10;
    // Setting times request: 0.5 and 0.8 give 0.4. The product is fixed here, so a later change of
    // the setting does not reach this source by itself.
    source->volume = Data::state().sfxVolume * volume;
    source->spatial.minDistance = 50;
    source->spatial.dopplerLevel = 0;
    source->mute = EffectsMuted();
    Start(*source, loop);
    effectsAudioSources.emplace_back(source);
    return source;
}

eng::AudioSource* AudioManager::PlaySFX3D(const std::string& sfxName, eng::GameObject* object,
                                          const std::string& set) {
    return PlaySFX3D("", sfxName, object, set);
}

eng::AudioSource* AudioManager::PlaySFX3D(const std::string& bundle, const std::string& sfxName,
                                          eng::GameObject* object, const std::string& set) {
    if (!object) return nullptr;
    SoundSetData sound;
    // The record goes by set, or by the effect's own name when no set is given; Default stands in
    // for one that is not found.
    if (!SoundSetRecords.Bind(set.empty() ? sfxName : set, sound)) SoundSetRecords.Bind("Default", sound);
    eng::AudioSource* source = AddSource(*object, EffectPath(bundle, sfxName), EffectMissing(bundle));
    if (!source) return nullptr;
    source->priority = 10;
    source->volume = Data::state().sfxVolume * sound.Volume;
    source->pitch = sound.Pitch;
    eng::AudioSpatialSettings& s = source->spatial;
    s.spatialBlend = sound.PanLevel;
    s.minDistance = sound.MinDistance;
    s.maxDistance = sound.MaxDistance;
    s.dopplerLevel = sound.DopplerLevel;
    s.spread = sound.Spread;
    s.rolloff = sound.RolloffMode == "Logarithmic" ? eng::AudioRolloffMode::Logarithmic : eng::AudioRolloffMode::Linear;
    source->mute = EffectsMuted();
    Start(*source, sound.Loop);
    effectsAudioSources.emplace_back(source);
    return source;
}

// A numeric ending after the last underscore asks for a random variant, and the number is one
// above the highest: Hit_4 gives Hit1, Hit2 or Hit3, without the underscore, and Hit_2 can only
// give Hit1. Names without such an ending come back unchanged.
std::string AudioManager::PickVariant(const std::string& name) {
    size_t underscore = name.rfind('_');
    size_t slash = name.rfind('/');
    // An underscore in the group does not count, as in City_2/Horn.
    if (underscore == std::string::npos || (slash != std::string::npos && slash > underscore)) return name;
    std::string digits = name.substr(underscore + 1);
    // At most four digits, which keeps stoi within an int.
    if (digits.empty() || digits.size() > 4 ||
        !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
        return name;
    int count = std::stoi(digits);
    // Below 2 there would be no number to draw from 1 to count - 1.
    if (count < 2) return name;
    return name.substr(0, underscore) + std::to_string(eng::Random::RangeInclusive(1, count - 1));
}

// Walks from the back, where the latest sounds are, and removes dead entries on the way. Erasing
// at i moves only entries already passed, so none is skipped. It stops at the first match, so dead
// entries further forward stay for now.
eng::AudioSource* AudioManager::Newest(SourceList& list, const std::string& clipName) {
    for (size_t i = list.size(); i-- > 0;) {
        eng::AudioSource* s = list[i].Get();
        if (!s || s->destroyPending()) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (s->clip() && s->clip()->name() == clipName) return s;
    }
    return nullptr;
}

// Ends the latest sound of that name only; older ones of the same clip play on.
void AudioManager::Stop(SourceList& list, const std::string& clipName) {
    if (eng::AudioSource* s = Newest(list, clipName)) {
        s->Stop();
        eng::Destroy(s);
        std::erase_if(list, [s](const eng::Ref<eng::AudioSource>& r) { return r.Get() == s; });
    }
}

void AudioManager::StopSFX(const std::string& name) { Stop(effectsAudioSources, ClipName(name, "_SFX")); }
void AudioManager::StopMusic(const std::string& name) { Stop(musicAudioSources, ClipName(name, "_MSC")); }

eng::AudioSource* AudioManager::GetSFX(const std::string& name) {
    return Newest(effectsAudioSources, ClipName(name, "_SFX"));
}

eng::AudioSource* AudioManager::GetMusic(const std::string& name) {
    return Newest(musicAudioSources, ClipName(name, "_MSC"));
}

void AudioManager::SetSFXVolume(const std::string& name, float volume) {
    if (eng::AudioSource* s = GetSFX(name)) s->volume = Data::state().sfxVolume * volume;
}

void AudioManager::SetMusicVolume(const std::string& name, float volume) {
    if (eng::AudioSource* s = GetMusic(name)) s->volume = Data::state().musicVolume * volume;
}

void AudioManager::Mute(SourceList& list, bool muted) {
    for (size_t i = list.size(); i-- > 0;) {
        eng::AudioSource* s = list[i].Get();
        if (s && !s->destroyPending())
            s->mute = muted;
        else
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void AudioManager::StopAll(SourceList& list) {
    for (auto& ref : list)
        if (eng::AudioSource* s = ref.Get()) {
            s->Stop();
            eng::Destroy(s);
        }
    list.clear();
}

// Sets the volume as given, not multiplied by the setting, and replaces each source's own level.
void AudioManager::SetAllVolume(SourceList& list, float volume) {
    for (auto& ref : list)
        if (eng::AudioSource* s = ref.Get()) s->volume = volume;
}

// Reaches only sounds already listed; new ones take their mute from Data, so a lasting change has
// to set both.
void AudioManager::MuteSFX(bool muted) { Mute(effectsAudioSources, muted); }
void AudioManager::MuteMusic(bool muted) { Mute(musicAudioSources, muted); }

void AudioManager::MuteAllAudio(bool muted) {
    MuteSFX(muted);
    MuteMusic(muted);
}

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
    if (eng::Input::GetKeyUp(eng::Key::M)) {
        Data::State& d = Data::state();
        d.muteAllSound = !d.muteAllSound;
        // Both switches follow the overall mute, so sounds started later agree with those changed
        // on the next line.
        d.sfx = d.music = !d.muteAllSound;
        MuteAllAudio(d.muteAllSound);
        Notices<AllSoundMuteToggled>::Send({d.muteAllSound});
        UserData::Save();
    }
    // Counts updates, not seconds. Sources that ended on their timer leave empty references, which
    // would otherwise pile up between searches.
    if (--pCleanLists <= 0) {
        pCleanLists = LIST_CLEAN_TIME;
        CleanAudioSourcesList();
    }
}

}  // namespace brakk
