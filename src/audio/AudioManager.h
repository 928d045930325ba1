#pragma once
// Starts and controls the game's music and sound effects by name. A plain object made once at
// start-up (Scripts::state().audioManager); its "GameAudio" object carries the listener and the flat
// sources and is kept across scene loads.
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"

namespace brakk {

class AudioManager : public eng::Object {
public:
    static constexpr int LIST_CLEAN_TIME = 60;

    std::vector<eng::Ref<eng::AudioSource>> effectsAudioSources;
    std::vector<eng::Ref<eng::AudioSource>> musicAudioSources;

    AudioManager();

    // Plays "Audio/Music/" + musicName + "_MSC" on "GameAudio": a loop count of 0 plays once,
    // n plays n + 1 times, a negative count loops until stopped. None when the clip is missing.
    eng::AudioSource* PlayMusic(const std::string& musicName, float volume = 1.0f, int loop = 0);

    // Plays "Audio/SFX/" + sfxName + "_SFX" flat on "GameAudio", with the loop count of PlayMusic.
    // None when the clip is missing.
    eng::AudioSource* PlaySFX(const std::string& sfxName, float volume = 1.0f, int loop = 0);
    // Stops the newest live effect whose clip is name + "_SFX" (a group before the name is ignored).
    void StopSFX(const std::string& name);

    void MuteSFX(bool muted);
    void MuteMusic(bool muted);
    void StopAllSFX();
    void StopAllMusic();
    void StopAllAudio();
    // Every live source of the list gets exactly volume.
    void SetAllSFXVolume(float volume);
    void SetAllMusicVolume(float volume);
    void CleanAudioSourcesList();

    // Once per frame, driven by the level.
    void Update();

    // The kept object, made again if something destroyed it.
    eng::GameObject& GameAudio();

private:
    // A source on "GameAudio" for the clip at path, set up but not yet playing; none, and missing +
    // path in the log, when there is no such clip.
    eng::AudioSource* PlayFlat(const std::string& path, const std::string& missing, float volume, bool muted, int loop);
    static void Mute(std::vector<eng::Ref<eng::AudioSource>>& list, bool muted);
    static void StopAll(std::vector<eng::Ref<eng::AudioSource>>& list);
    static void SetAllVolume(std::vector<eng::Ref<eng::AudioSource>>& list, float volume);

    int pCleanLists = LIST_CLEAN_TIME;
    eng::Ref<eng::GameObject> audioGameObject_;
};

}  // namespace brakk
