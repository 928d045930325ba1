// The audio manager's kept listener object, music by name and the all-at-once controls.
#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "core/data/Data.h"
#include "core/data/Scripts.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "support/GameFixture.h"

namespace brakk::test {
namespace {

class AudioManagerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        manager = std::make_unique<AudioManager>();
    }
    void TearDown() override {
        manager.reset();
        GameTest::TearDown();
    }
    std::unique_ptr<AudioManager> manager;
};

TEST_F(AudioManagerTest, TheListenerObjectIsMadeOnceAndOutlivesSceneLoads) {
    EXPECT_EQ(Scripts::state().audioManager, manager.get());
    eng::GameObject& audio = manager->GameAudio();
    EXPECT_EQ(audio.name(), "GameAudio");
    EXPECT_NE(audio.GetComponent<eng::AudioListener>(), nullptr);
    EXPECT_EQ(&manager->GameAudio(), &audio);
    ASSERT_TRUE(engine->scenes().LoadScene("TestOther"));
    engine->RunFrames(1);
    EXPECT_EQ(eng::GameObject::Find("GameAudio"), &audio);
}

TEST_F(AudioManagerTest, MusicTakesTheSettingsAndItsLoopCount) {
    Data::state().musicVolume = 0.5f;
    eng::AudioSource* once = manager->PlayMusic("Test/Short", 0.8f, 0);
    eng::AudioSource* twice = manager->PlayMusic("Test/Short", 1.0f, 1);
    eng::AudioSource* forever = manager->PlayMusic("Test/Short", 1.0f, -1);
    ASSERT_TRUE(once && twice && forever);
    EXPECT_FLOAT_EQ(once->volume, 0.4f);
    EXPECT_EQ(once->priority, 1);
    EXPECT_TRUE(once->isPlaying());
    EXPECT_FALSE(once->loop);
    EXPECT_TRUE(twice->loop);
    EXPECT_EQ(&once->gameObject(), &manager->GameAudio());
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
    EXPECT_TRUE(manager->musicAudioSources.empty());
}

TEST_F(AudioManagerTest, VolumesMutesAndStopsActOnEveryLiveSource) {
    eng::AudioSource* a = manager->PlayMusic("Test/Short", 1.0f, -1);
    eng::AudioSource* b = manager->PlayMusic("Test/Short", 0.5f, -1);
    auto* effect = manager->GameAudio().AddComponent<eng::AudioSource>();
    manager->effectsAudioSources.emplace_back(effect);
    eng::Destroy(b);
    engine->RunFrames(1);

    manager->SetAllMusicVolume(0.3f);
    EXPECT_FLOAT_EQ(a->volume, 0.3f) << "exactly, whatever the music setting";
    manager->MuteMusic(true);
    EXPECT_TRUE(a->mute);
    EXPECT_EQ(manager->musicAudioSources.size(), 1u) << "the walk drops the dead source";
    manager->MuteSFX(true);
    EXPECT_TRUE(effect->mute);

    eng::Ref<eng::AudioSource> ra = a, re = effect;
    manager->StopAllAudio();
    EXPECT_TRUE(manager->musicAudioSources.empty());
    EXPECT_TRUE(manager->effectsAudioSources.empty());
    engine->RunFrames(1);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(re);
    EXPECT_TRUE(eng::GameObject::Find("GameAudio")) << "the listener stays";
}

TEST_F(AudioManagerTest, TheListsAreCleanedEverySixtyFrames) {
    eng::AudioSource* once = manager->PlayMusic("Test/Short");
    ASSERT_NE(once, nullptr);
    engine->RunFrames(30);  // the clip is over and its source gone
    for (int i = 0; i < AudioManager::LIST_CLEAN_TIME - 1; ++i) manager->Update();
    EXPECT_EQ(manager->musicAudioSources.size(), 1u);
    manager->Update();
    EXPECT_TRUE(manager->musicAudioSources.empty());
}

}  // namespace
}  // namespace brakk::test
