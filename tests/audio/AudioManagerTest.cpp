// The audio manager: its kept listener object, music and effects by name, positioned sounds and
// their sound sets, the loop counts, mutes, volumes and stops, and what reaches the mix.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "audio/AudioManager.h"
#include "core/data/Data.h"
#include "core/data/Scripts.h"
#include "core/save/UserData.h"
#include "engine/app/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLevel.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "support/GameFixture.h"

namespace brakk::test {
namespace {

// Tests an AudioManager built by hand over the test game's data. The engine's frames do not call
// its Update, so a test that needs the list cleaning or the key calls it itself. Most checks read
// the sources the manager returns; the ones on loudness measure what the audio device has mixed. A
// source is destroyed when its sound ends, so tests that outlast a sound hold it in a Ref, which
// turns false when its target is gone.
class AudioManagerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The data comes first, with the sound sets below appended to the shared text, so the
        // manager finds the sets when a positioned sound asks for one.
        Data::Initialize(TestGlobals(), std::string(kTestShared) + kSoundSets);
        manager = std::make_unique<AudioManager>();
    }
    // The sets cover the ways of finding one: "Weapon" by name, "Default" for an unknown name, and
    // "Test/Tone" for a sound played without a set name. "Odd" has a roll-off the lookup does not
    // know, and "Looping" a negative loop count.
    static constexpr const char* kSoundSets =
        "SoundSet_Begin\r\n"
        "Default [#MinDistance:2.0, #MaxDistance:30.0]\r\n"
        "Weapon [#PanLevel:0.5, #MinDistance:8.0, #MaxDistance:120.0, #Pitch:1.5, #DopplerLevel:0.0, "
        "#Volume:0.5, #RolloffMode:Logarithmic, #Spread:90.0]\r\n"
        "Odd [#RolloffMode:Custom]\r\n"
        "Looping [#Loop:-1]\r\n"
        "Test/Tone [#MinDistance:5.0, #MaxDistance:12.0]\r\n"
        "SoundSet_End\r\n";

    eng::AudioSystem& audio() { return *engine->System<eng::AudioSystem>(); }
    // The mix over the next stretch of frames.
    eng::AudioLevel Listen(int frames = 15) {
        engine->RunFrames(2);  // past the device's short fades
        // Drops what was mixed so far, so the level is that of the requested frames alone.
        audio().device().ClearCapture();
        engine->RunFrames(frames);
        return eng::AudioLevel::Measure(audio().device().captured(), audio().device().sampleRate());
    }
    eng::GameObject* Speaker(const eng::Vec3& at) {
        eng::GameObject* g = eng::GameObject::Create("Speaker");
        g->transform().SetPosition(at);
        return g;
    }
    void TearDown() override {
        // The manager goes before the engine, which the base class takes down, because its sources
        // live in that engine.
        manager.reset();
        GameTest::TearDown();
    }
    std::unique_ptr<AudioManager> manager;
};

TEST_F(AudioManagerTest, TheListenerObjectIsMadeOnceAndOutlivesSceneLoads) {
    // The manager registers itself when it is constructed, with no further call.
    EXPECT_EQ(Scripts::state().audioManager, manager.get());
    eng::GameObject& audio = manager->GameAudio();
    EXPECT_EQ(audio.name(), "GameAudio");
    EXPECT_NE(audio.GetComponent<eng::AudioListener>(), nullptr);
    EXPECT_EQ(&manager->GameAudio(), &audio);
    ASSERT_TRUE(engine->scenes().LoadScene("TestOther"));
    engine->RunFrames(1);
    EXPECT_EQ(eng::GameObject::Find("GameAudio"), &audio);
}

// The loop count is the number of repeats after the first play: 0 plays once, 1 plays twice, -1
// plays until stopped.
TEST_F(AudioManagerTest, MusicTakesTheSettingsAndItsLoopCount) {
    Data::state().musicVolume = 0.5f;
    eng::AudioSource* once = manager->PlayMusic("Test/Short", 0.8f, 0);
    eng::AudioSource* twice = manager->PlayMusic("Test/Short", 1.0f, 1);
    eng::AudioSource* forever = manager->PlayMusic("Test/Short", 1.0f, -1);
    ASSERT_TRUE(once && twice && forever);
    // The requested volume times the music setting: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(once->volume, 0.4f);
    EXPECT_EQ(once->priority, 1);
    EXPECT_TRUE(once->isPlaying());
    EXPECT_FALSE(once->loop);
    // A finite count of repeats also sets the source's loop flag, so the flag does not tell it
    // from an endless sound; something has to stop it after its second play.
    EXPECT_TRUE(twice->loop);
    EXPECT_EQ(&once->gameObject(), &manager->GameAudio());
    // The raw pointers must not be used once a sound is over, so the later checks go through Refs.
    // Update is not called here, so the sounds have to end without it.
    eng::Ref<eng::AudioSource> r1 = once, r2 = twice, r3 = forever;
    engine->RunFrames(20);  // 0.33 s: one play of 0.25 s is over
    EXPECT_FALSE(r1);
    EXPECT_TRUE(r2);
    engine->RunFrames(15);  // 0.58 s: two plays are over
    EXPECT_FALSE(r2);
    EXPECT_TRUE(r3);
    EXPECT_TRUE(r3->isPlaying());
}

TEST_F(AudioManagerTest, MusicStartsMutedWhileMusicIsOff) {
    // Music is muted when its own setting is off or when all sound is off. The source is made in
    // all three cases, so there is something to unmute later.
    for (auto [music, muteAll, muted] : {std::tuple{true, false, false}, {false, false, true}, {true, true, true}}) {
        Data::state().music = music;
        Data::state().muteAllSound = muteAll;
        eng::AudioSource* s = manager->PlayMusic("Test/Short");
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->mute, muted) << music << muteAll;
    }
}

TEST_F(AudioManagerTest, MissingMusicGivesNoneAndSaysWhichFile) {
    eng::LogCapture log;
    EXPECT_EQ(manager->PlayMusic("Test/Nothing"), nullptr);
    EXPECT_TRUE(log.Contains("Music not found: Audio/Music/Test/Nothing_MSC"));
    // A failed play must leave no entry behind.
    EXPECT_TRUE(manager->musicAudioSources.empty());
}

TEST_F(AudioManagerTest, VolumesMutesAndStopsActOnEveryLiveSource) {
    eng::AudioSource* a = manager->PlayMusic("Test/Short", 1.0f, -1);
    eng::AudioSource* b = manager->PlayMusic("Test/Short", 0.5f, -1);
    // Added by hand to the effects list, so the mute and the stop can be seen to reach that list
    // as well as the music.
    auto* effect = manager->GameAudio().AddComponent<eng::AudioSource>();
    manager->effectsAudioSources.emplace_back(effect);
    // Destroyed behind the manager's back: its entry stays in the list as a dead reference, which
    // the calls below have to pass over.
    eng::Destroy(b);
    engine->RunFrames(1);

    // Sets the same value on each live source, without keeping the proportions between them.
    manager->SetAllMusicVolume(0.3f);
    EXPECT_FLOAT_EQ(a->volume, 0.3f) << "exactly, whatever the music setting";
    manager->MuteMusic(true);
    EXPECT_TRUE(a->mute);
    EXPECT_EQ(manager->musicAudioSources.size(), 1u) << "the walk drops the dead source";
    manager->MuteSFX(true);
    EXPECT_TRUE(effect->mute);

    eng::Ref<eng::AudioSource> ra = a, re = effect;
    // The lists are empty at once, while the sources themselves are only checked after a frame.
    manager->StopAllAudio();
    EXPECT_TRUE(manager->musicAudioSources.empty());
    EXPECT_TRUE(manager->effectsAudioSources.empty());
    engine->RunFrames(1);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(re);
    // Only the source components are destroyed, not the object that carries them, which also holds
    // the listener.
    EXPECT_TRUE(eng::GameObject::Find("GameAudio")) << "the listener stays";
}

// The cleaning counts calls of Update: 59 leave the dead entry in place and the 60th removes it.
TEST_F(AudioManagerTest, TheListsAreCleanedEverySixtyFrames) {
    eng::AudioSource* once = manager->PlayMusic("Test/Short");
    ASSERT_NE(once, nullptr);
    // 30 frames are 0.5 s, twice the length of the 0.25 s clip.
    engine->RunFrames(30);  // the clip is over and its source gone
    for (int i = 0; i < AudioManager::LIST_CLEAN_TIME - 1; ++i) manager->Update();
    EXPECT_EQ(manager->musicAudioSources.size(), 1u);
    manager->Update();
    EXPECT_TRUE(manager->musicAudioSources.empty());
}

TEST_F(AudioManagerTest, EffectsPlayTheirLoopCountAndAreGoneAfterIt) {
    // The test tone is 1 s long: loop 2 plays it three times.
    eng::Ref<eng::AudioSource> three = manager->PlaySFX("Test/Tone", 1.0f, 2);
    // Started together with the finite one, to show that a negative count outlasts it.
    eng::Ref<eng::AudioSource> forever = manager->PlaySFX("Test/Tone", 1.0f, -1);
    ASSERT_TRUE(three && forever);
    EXPECT_EQ(three->priority, 10);
    // Effects without a position get these fixed values; with a blend of 0 the distance does not
    // change their loudness.
    EXPECT_FLOAT_EQ(three->spatial.minDistance, 50);
    EXPECT_FLOAT_EQ(three->spatial.dopplerLevel, 0);
    EXPECT_FLOAT_EQ(three->spatial.spatialBlend, 0) << "flat";
    EXPECT_TRUE(three->loop);
    // Three plays last 3 s. 174 frames are 2.9 s, and 12 more make 186, or 3.1 s, so the end has
    // to fall between the checks.
    engine->RunFrames(174);  // 2.9 s
    EXPECT_TRUE(three);
    engine->RunFrames(12);  // 3.1 s
    EXPECT_FALSE(three);
    engine->RunFrames(120);
    ASSERT_TRUE(forever);
    EXPECT_TRUE(forever->isPlaying());
    // The name is compared without its group, so "Tone" finds the sound started as "Test/Tone".
    manager->StopSFX("Tone");
    engine->RunFrames(1);
    EXPECT_FALSE(forever) << "stopped by its bare name";
    EXPECT_EQ(manager->GetSFX("Tone"), nullptr);
}

// A name can stand for several sources at once. The operations by name act on the one started
// last, and when that is gone the one before it takes its place.
TEST_F(AudioManagerTest, NamedOperationsTakeTheNewestLiveSourceOfThatClip) {
    eng::Ref<eng::AudioSource> first = manager->PlaySFX("Test/Tone", 1.0f, -1);
    eng::Ref<eng::AudioSource> second = manager->PlaySFX("Test/Tone", 1.0f, -1);
    eng::Ref<eng::AudioSource> third = manager->PlaySFX("Test/Tone", 1.0f, -1);
    eng::Ref<eng::AudioSource> music = manager->PlayMusic("Test/Short", 1.0f, -1);
    EXPECT_EQ(manager->GetSFX("Tone"), third.Get());
    EXPECT_EQ(manager->GetSFX("Test/Tone"), third.Get()) << "a group in front is ignored";
    // Effects and music are kept in separate lists, and a name is looked up only in the one asked
    // for.
    EXPECT_EQ(manager->GetSFX("Short"), nullptr) << "music is not an effect";
    EXPECT_EQ(manager->GetMusic("Short"), music.Get());

    manager->StopSFX("Tone");
    engine->RunFrames(1);
    EXPECT_FALSE(third);
    EXPECT_TRUE(first && second) << "one stop stops only the newest";
    EXPECT_EQ(manager->GetSFX("Tone"), second.Get());

    Data::state().sfxVolume = 0.5f;
    Data::state().musicVolume = 0.8f;
    // The named setters multiply by the setting: 0.5 * 0.6 = 0.3 for the effect and 0.8 * 0.5 =
    // 0.4 for the music.
    manager->SetSFXVolume("Tone", 0.6f);
    manager->SetMusicVolume("Short", 0.5f);
    EXPECT_FLOAT_EQ(second->volume, 0.3f) << "the setting times the volume";
    EXPECT_FLOAT_EQ(first->volume, 1.0f) << "only the newest";
    EXPECT_FLOAT_EQ(music->volume, 0.4f);
    // Unlike the named setter this one ignores the setting: the result is 0.2 and not 0.5 * 0.2 =
    // 0.1.
    manager->SetAllSFXVolume(0.2f);
    EXPECT_FLOAT_EQ(first->volume, 0.2f);
    EXPECT_FLOAT_EQ(second->volume, 0.2f);

    manager->StopMusic("Short");
    engine->RunFrames(1);
    EXPECT_FALSE(music);
    EXPECT_EQ(manager->GetMusic("Short"), nullptr);
}

// The reported path shows how a name is turned into a file. A plain effect lies under Audio/SFX,
// one from a bundle directly under Audio, and the suffix tells effects from music.
TEST_F(AudioManagerTest, MissingClipsGiveNoneAndOneLineNamingTheFile) {
    struct Case {
        std::function<eng::AudioSource*()> play;
        const char* line;
    } cases[] = {
        {[&] { return manager->PlaySFX("Test/Nothing"); }, "SFX sound not found: Audio/SFX/Test/Nothing_SFX"},
        {[&] { return manager->PlaySFX("Pack", "Test/Nothing"); }, "SFX sound not found in bundle Pack: Audio/Test/Nothing_SFX"},
        {[&] { return manager->PlaySFX3D("Test/Nothing", Speaker({})); }, "SFX sound not found: Audio/SFX/Test/Nothing_SFX"},
        {[&] { return manager->PlayMusic("Pack", "Test/Nothing"); }, "Music not found in bundle Pack: Audio/Test/Nothing_MSC"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the count of one line belongs to that case alone.
        eng::LogCapture log;
        EXPECT_EQ(c.play(), nullptr) << c.line;
        EXPECT_TRUE(log.Contains(c.line)) << c.line;
        EXPECT_EQ(log.lines().size(), 1u) << c.line;
    }
    EXPECT_TRUE(manager->effectsAudioSources.empty());
    // A recipe that does not read: the clip loader's one line names the file; nothing plays.
    eng::LogCapture log;
    EXPECT_EQ(manager->PlaySFX("Test/Broken"), nullptr);
    // Exactly one line: the manager must not add its own "not found" to what the loader has
    // already said.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("Broken_SFX.synth"));
    EXPECT_EQ(manager->PlaySFX3D("Test/Tone", nullptr, "Weapon"), nullptr) << "no object, no sound";
}

// A set's values go over the positioned defaults, and what the set does not name keeps its
// default. "Default" gives "Foo" the distances 2 and 30, while "Odd" keeps 5 and 50.
TEST_F(AudioManagerTest, PositionedSoundsTakeTheirSoundSet) {
    // Below 1, so the volumes show the product: "Weapon" has 0.5 * 0.8 = 0.4, and the sets without
    // a volume have 1 * 0.8 = 0.8.
    Data::state().sfxVolume = 0.8f;
    struct Case {
        const char* set;
        float blend, minDistance, maxDistance, pitch, doppler, volume, spread;
        eng::AudioRolloffMode rolloff;
    } cases[] = {
        {"Weapon", 0.5f, 8, 120, 1.5f, 0, 0.4f, 90, eng::AudioRolloffMode::Logarithmic},
        // No such set: "Default", over the positioned defaults.
        {"Foo", 1, 2, 30, 1, 1, 0.8f, 0, eng::AudioRolloffMode::Linear},
        // A roll-off the sets do not know keeps linear.
        {"Odd", 1, 5, 50, 1, 1, 0.8f, 0, eng::AudioRolloffMode::Linear},
        // Without a set name the sound's own name, group and all, is the set.
        {"", 1, 5, 12, 1, 1, 0.8f, 0, eng::AudioRolloffMode::Linear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        eng::GameObject* speaker = Speaker({3, 0, 0});
        eng::AudioSource* s = manager->PlaySFX3D("Test/Tone", speaker, c.set);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(&s->gameObject(), speaker) << "follows its object";
        EXPECT_FLOAT_EQ(s->spatial.spatialBlend, c.blend);
        EXPECT_FLOAT_EQ(s->spatial.minDistance, c.minDistance);
        EXPECT_FLOAT_EQ(s->spatial.maxDistance, c.maxDistance);
        EXPECT_FLOAT_EQ(s->pitch, c.pitch);
        EXPECT_FLOAT_EQ(s->spatial.dopplerLevel, c.doppler);
        EXPECT_FLOAT_EQ(s->volume, c.volume);
        EXPECT_FLOAT_EQ(s->spatial.spread, c.spread);
        EXPECT_EQ(s->spatial.rolloff, c.rolloff);
        EXPECT_FALSE(s->loop);
        // New effects go to the end of the list, which is what makes the last match the newest
        // one.
        EXPECT_EQ(manager->effectsAudioSources.back().Get(), s);
    }
    eng::Ref<eng::AudioSource> looping = manager->PlaySFX3D("Test/Tone", Speaker({}), "Looping");
    ASSERT_TRUE(looping);
    EXPECT_TRUE(looping->loop);
    // 90 frames are 1.5 s, past the end of the 1 s tone.
    engine->RunFrames(90);
    EXPECT_TRUE(looping) << "a set's negative loop count plays until stopped";
}

// 8.5 m is halfway between 5 and 12, so the level should be (12 - 8.5) / 7 = 0.5 of the full one.
// 14 m lies past the end and should be next to silent.
TEST_F(AudioManagerTest, APositionedSoundFadesWithDistanceAndDiesWithItsObject) {
    // "Tone" is heard fully within 5 m and falls linearly to silence at 12 m.
    auto levelAt = [&](float distance) {
        eng::GameObject* speaker = Speaker({0, 0, distance});
        eng::Ref<eng::AudioSource> s = manager->PlaySFX3D("Test/Tone", speaker);
        float rms = Listen(15).rms();
        // Each measurement removes its speaker before the next begins, or the levels would add up.
        eng::Destroy(speaker);
        engine->RunFrames(1);
        EXPECT_FALSE(s) << "gone with its object";
        return rms;
    };
    levelAt(3);  // the device's first moments are quieter
    float near = levelAt(3), half = levelAt(8.5f), far = levelAt(14);
    EXPECT_GT(near, 0.1f);
    // Compared with the near level and not with a fixed number, so the tone's own loudness does
    // not matter.
    EXPECT_NEAR(half / near, 0.5f, 0.08f);
    EXPECT_LT(far, 0.01f * near);
}

TEST_F(AudioManagerTest, MutesAndVolumesReachTheMix) {
    Data::state().sfxVolume = 1.0f;
    eng::AudioSource* s = manager->PlaySFX("Test/Tone", 1.0f, -1);
    ASSERT_NE(s, nullptr);
    // The reference for the ratios below; it has to be clearly audible, or the comparisons would
    // mean nothing.
    float full = Listen().rms();
    ASSERT_GT(full, 0.1f);
    manager->SetAllSFXVolume(0.5f);
    EXPECT_NEAR(Listen().rms() / full, 0.5f, 0.05f);
    manager->MuteSFX(true);
    EXPECT_LT(Listen().rms(), 0.001f);
    // Taking the mute off brings back the 0.5 set before it, not the full volume: muting leaves
    // the volume alone.
    manager->MuteSFX(false);
    EXPECT_NEAR(Listen().rms() / full, 0.5f, 0.05f);
    manager->MuteAllAudio(true);
    EXPECT_LT(Listen().rms(), 0.001f);
}

// Starts with all sound off and presses the key twice. Each press turns the switch over for all
// sound, sets the effects and music settings to match, reaches the sounds already playing and
// writes the save.
TEST_F(AudioManagerTest, TheMKeySwitchesAllSoundAndSavesIt) {
    Data::state().muteAllSound = true;
    Data::state().sfx = Data::state().music = false;
    eng::AudioSource* effect = manager->PlaySFX("Test/Tone", 1.0f, -1);
    eng::AudioSource* music = manager->PlayMusic("Test/Short", 1.0f, -1);
    ASSERT_TRUE(effect && music);
    EXPECT_TRUE(effect->mute && music->mute) << "new sounds start muted while all sound is off";

    auto pressM = [&] {
        // The scripted tap goes through the input system, so the manager reads the key as it would
        // in play.
        engine->System<eng::InputSystem>()->Play(eng::InputScript::Parse("0 tap m\n", "test"));
        // Update has to follow each frame by hand. Over four of them a single tap must switch only
        // once, or an even number of switches would cancel out.
        for (int i = 0; i < 4; ++i) {
            engine->RunFrames(1);
            manager->Update();
        }
    };
    pressM();
    EXPECT_FALSE(Data::state().muteAllSound);
    EXPECT_TRUE(Data::state().sfx);
    EXPECT_TRUE(Data::state().music);
    EXPECT_FALSE(effect->mute);
    EXPECT_FALSE(music->mute);
    // Read back from the stored preferences, so this shows that the key has saved and not merely
    // changed the settings in memory.
    std::string saved = eng::PreferenceStore::Current().GetString("Save");
    EXPECT_NE(saved.find("SFX true"), std::string::npos) << saved;

    pressM();
    EXPECT_TRUE(Data::state().muteAllSound);
    EXPECT_FALSE(Data::state().sfx);
    EXPECT_TRUE(effect->mute && music->mute);
    saved = eng::PreferenceStore::Current().GetString("Save");
    EXPECT_NE(saved.find("SFX false"), std::string::npos) << saved;
}

// The number after the last underscore is an upper bound that is itself left out: "Explosion_4"
// gives Explosion1 to Explosion3. A name needs a number above 1 there to be varied; "Hit_1",
// "Hit_" and "M4_Fire" come back unchanged.
TEST_F(AudioManagerTest, NumberedNamesPlayOneOfTheirVariants) {
    // A fixed seed makes the draws, and so the counts, the same on each run.
    eng::Random::Seed(7);
    std::map<std::string, int> seen;
    // 300 draws over three variants give about 100 each, so the bound of 60 leaves wide room for
    // chance and still catches a variant that is hardly ever picked.
    for (int i = 0; i < 300; ++i) ++seen[AudioManager::PickVariant("Effects/Explosion_4")];
    EXPECT_EQ(seen.size(), 3u);
    for (const char* v : {"Effects/Explosion1", "Effects/Explosion2", "Effects/Explosion3"})
        EXPECT_GT(seen[v], 60) << v << ": about a third each";
    // Names that are not numbered stay as they are.
    for (const char* name : {"Effects/Explosion1", "Interface/Select", "Weapons/M4_Fire", "Effects/Hit_1",
                             "Odd_Group/Name", "Effects/Hit_"})
        EXPECT_EQ(AudioManager::PickVariant(name), name);
}

}  // namespace
}  // namespace brakk::test
