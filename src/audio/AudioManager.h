#pragma once
// Starts and controls the game's music and sound effects by name. A plain object made once at
// start-up (Scripts::state().audioManager); its "GameAudio" object carries the listener and the flat
// sources and is kept across scene loads.
//
// Names may hold groups ("Interface/Select", "Weapons/M4Fire"): effects load from "Audio/SFX/" +
// name + "_SFX", music from "Audio/Music/" + name + "_MSC"; with a bundle both load from "Audio/" +
// name. Lookups by name (stop, get, volume) take the bare name, for clips are named by their file.
// A loop count of 0 plays once, n plays n + 1 times and a negative count loops until stopped.
// Every play returns none when the clip is missing, and the log says which file.
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"

namespace brakk {

class AudioManager : public eng::Object {
public:
    static constexpr int LIST_CLEAN_TIME = 60;

    // Newest last; destroyed sources stay until the lists are cleaned.
    std::vector<eng::Ref<eng::AudioSource>> effectsAudioSources;
    std::vector<eng::Ref<eng::AudioSource>> musicAudioSources;

    AudioManager();

    // Music on object, or on "GameAudio" without one.
    eng::AudioSource* PlayMusic(const std::string& musicName, float volume = 1.0f, int loop = 0,
                                eng::GameObject* object = nullptr);
    eng::AudioSource* PlayMusic(const std::string& bundle, const std::string& musicName, float volume = 1.0f,
                                int loop = 0, eng::GameObject* object = nullptr);

    // A flat effect on "GameAudio".
    eng::AudioSource* PlaySFX(const std::string& sfxName, float volume = 1.0f, int loop = 0);
    eng::AudioSource* PlaySFX(const std::string& bundle, const std::string& sfxName, float volume = 1.0f,
                              int loop = 0);

    // An effect placed on object and following it, heard as the Shared "SoundSet" record set says
    // (the sound's own name when set is empty, "Default" when there is no such record). None
    // without an object.
    eng::AudioSource* PlaySFX3D(const std::string& sfxName, eng::GameObject* object, const std::string& set = "");
    eng::AudioSource* PlaySFX3D(const std::string& bundle, const std::string& sfxName, eng::GameObject* object,
                                const std::string& set);

    // "Base_N" is one of Base1 .. Base(N-1), drawn from the game's random source; any other name
    // is itself. The group in front stays ("Effects/Explosion_4" gives "Effects/Explosion2").
    static std::string PickVariant(const std::string& name);

    void MuteSFX(bool muted);
    void MuteMusic(bool muted);
    void MuteAllAudio(bool muted);
    // Stop and remove the newest live source of that clip.
    void StopSFX(const std::string& name);
    void StopMusic(const std::string& name);
    void StopAllSFX();
    void StopAllMusic();
    // Before every scene change.
    void StopAllAudio();
    // The newest live source of that clip, or none.
    eng::AudioSource* GetSFX(const std::string& name);
    eng::AudioSource* GetMusic(const std::string& name);
    // The newest live source of that clip gets the volume setting times volume.
    void SetSFXVolume(const std::string& name, float volume);
    void SetMusicVolume(const std::string& name, float volume);
    // Every live source of the list gets exactly volume.
    void SetAllSFXVolume(float volume);
    void SetAllMusicVolume(float volume);
    void CleanAudioSourcesList();

    // Once per frame, driven by the level: the M key switches all sound off and on.
    void Update();

    // The kept object, made again if something destroyed it.
    eng::GameObject& GameAudio();

private:
    using SourceList = std::vector<eng::Ref<eng::AudioSource>>;

    // A source on target for the clip at path, set up but not yet playing; none, and missing +
    // path in the log, when there is no such clip.
    static eng::AudioSource* AddSource(eng::GameObject& target, const std::string& path, const std::string& missing);
    // Makes the source go after its plays and starts it.
    static void Start(eng::AudioSource& source, int loop);
    static std::string EffectPath(const std::string& bundle, const std::string& name);
    static std::string EffectMissing(const std::string& bundle);
    static bool EffectsMuted();
    // Walks newest to oldest, dropping dead entries on the way; the newest live source of that clip.
    static eng::AudioSource* Newest(SourceList& list, const std::string& clipName);
    static void Stop(SourceList& list, const std::string& clipName);
    static void Mute(SourceList& list, bool muted);
    static void StopAll(SourceList& list);
    static void SetAllVolume(SourceList& list, float volume);

    int pCleanLists = LIST_CLEAN_TIME;
    eng::Ref<eng::GameObject> audioGameObject_;
};

}  // namespace brakk
