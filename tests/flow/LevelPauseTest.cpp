// Pausing the running level: the keys, what a pause changes and restores, when it is refused,
// and the focus of the window.
#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "core/data/Data.h"
#include "core/data/MiscData.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "flow/StartUpFixture.h"

namespace brakk::test {
namespace {

class LevelPauseTest : public StartUpTest {
protected:
    bool PausePanelShown() const { return eng::GameObject::Find("Interface/PausePanel") != nullptr; }
    // Takes the newest entry on each call, so after a reload it gives the current level's music;
    // null when nothing is listed.
    eng::AudioSource* Music() const {
        auto& list = Scripts::state().audioManager->musicAudioSources;
        return list.empty() ? nullptr : list.back().Get();
    }
    // The length is read before the script is moved away. Two frames are added to the last one, so
    // a script ending at frame 2 runs for four and its final input has time to take effect.
    void RunScript(eng::InputScript script) {
        int frames = script.lastFrame() + 2;
        Play(std::move(script));
        engine->RunFrames(frames);
    }
};

// The same input is played twice per case: the first press must pause and the second must undo
// everything the first changed.
TEST_F(LevelPauseTest, EachPauseInputPausesAndResumes) {
    struct Case {
        const char* name;
        eng::InputScript press;
    } cases[] = {
        {"P", eng::InputScript().At(0).Tap(eng::Key::P)},
        {"Escape", eng::InputScript().At(0).Tap(eng::Key::Escape)},
        {"Joystick Pause", eng::InputScript().At(0).PadConnect(0, "Pad").At(1).PadDown(0, eng::PadButton::Start)
                               .At(2).PadUp(0, eng::PadButton::Start)},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework sets the fixture up once per test, not once per loop pass, so each case
        // rebuilds it by hand. The last one is left for the framework to tear down.
        TearDown();
        SetUp();
        BootToGame();
        ASSERT_NE(Music(), nullptr) << "the level plays its music";
        // RunScript takes its script by value, so c.press survives and can be played again to
        // resume.
        RunScript(c.press);
        EXPECT_TRUE(Data::state().pause);
        EXPECT_EQ(eng::Time::timeScale(), 0.0f);
        EXPECT_TRUE(PausePanelShown());
        // Paused music goes on at its own volume from the settings and is not expected to stop.
        EXPECT_FLOAT_EQ(Music()->volume, MiscSection.Get().MusicPauseVolume);
        EXPECT_TRUE(eng::Input::cursorFree());
        EXPECT_TRUE(engine->idle()) << "the engine paces a paused game slowly";
        RunScript(c.press);
        EXPECT_FALSE(Data::state().pause);
        EXPECT_FALSE(engine->idle());
        EXPECT_EQ(eng::Time::timeScale(), 1.0f);
        EXPECT_FALSE(PausePanelShown());
        EXPECT_FLOAT_EQ(Music()->volume, MiscSection.Get().MusicVolume);
    }
}

// With muteAll false the pause must mute the effect; with it true the pause must leave the
// effect's mute flag alone. Either way the flag is clear after resuming.
TEST_F(LevelPauseTest, PauseMutesEffectsOnlyWhenSoundIsOn) {
    for (bool muteAll : {false, true}) {
        SCOPED_TRACE(muteAll);
        TearDown();
        SetUp();
        BootToGame();
        Data::state().muteAllSound = muteAll;
        auto* effect = Scripts::state().audioManager->GameAudio().AddComponent<eng::AudioSource>();
        // The new source has to be in this list for the pause to be expected to reach it; adding
        // the component alone does not register it here.
        Scripts::state().audioManager->effectsAudioSources.emplace_back(effect);
        Level()->PauseGame();
        EXPECT_EQ(effect->mute, !muteAll);
        Level()->UnPauseGame();
        EXPECT_FALSE(effect->mute);
    }
}

TEST_F(LevelPauseTest, ThePauseKeyDoesNothingWhilePausingIsNotAllowed) {
    BootToGame();
    Data::state().pausingAllowed = false;
    RunScript(eng::InputScript().At(0).Tap(eng::Key::P));
    EXPECT_FALSE(Data::state().pause);
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    // The same key now pauses, which shows that the flag had blocked it and that the scripted
    // press itself works.
    Data::state().pausingAllowed = true;
    RunScript(eng::InputScript().At(0).Tap(eng::Key::P));
    EXPECT_TRUE(Data::state().pause);
}

TEST_F(LevelPauseTest, ThePauseKeyWaitsForTheMissionToBeSetUp) {
    BootToGame();
    // Pausing stays allowed here, so this flag alone must hold the key back.
    Level()->acceptUserInput = false;
    RunScript(eng::InputScript().At(0).Tap(eng::Key::P));
    EXPECT_FALSE(Data::state().pause);
}

TEST_F(LevelPauseTest, SlowedTimeContinuesAfterThePauseAndLeavingTheLevelResetsIt) {
    BootToGame();
    // A scale other than 1 tells restoring the saved value apart from simply resetting to normal
    // speed.
    eng::Time::SetTimeScale(0.3f);
    RunScript(eng::InputScript().At(0).Tap(eng::Key::P));
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    // A second pause request (the pause button, a focus change) must not save the 0.
    Level()->PauseGame();
    RunScript(eng::InputScript().At(0).Tap(eng::Key::P));
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.3f);
    Level()->UnPauseGame();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.3f) << "resuming when not paused changes nothing";

    // The level is left while paused from 0.3, so the 1 expected below can be neither the paused 0
    // nor the saved scale.
    Level()->PauseGame();
    ASSERT_TRUE(engine->scenes().LoadScene("StartUp"));
    EXPECT_FALSE(Level());
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}

TEST_F(LevelPauseTest, QuitAndRetryResumeAndReloadTheLevel) {
    BootToGame();
    // The reference turns false once its object is destroyed, which is how the test below tells a
    // new level from the old one kept alive.
    eng::Ref<LevelScript> first = Level();
    Level()->PauseGame();
    Level()->RetryGame();
    EXPECT_FALSE(Data::state().pause);
    EXPECT_EQ(Scene(), "Game");
    EXPECT_FALSE(first) << "a fresh level";
    // The new level is looked up only after two frames, which give the reloaded scene time to
    // start.
    engine->RunFrames(2);
    ASSERT_TRUE(Level());
    // Reloading must not leave a second StartUp object beside the first.
    EXPECT_EQ(CountNamed("StartUp"), 1);
    EXPECT_EQ(Scripts::state().audioManager->musicAudioSources.size(), 1u) << "the old music was stopped";
}

TEST_F(LevelPauseTest, FocusChangesPauseOnlyARunningMission) {
    BootToGame();
    // Scene and mission state are varied one at a time: first the wrong scene, then the right
    // scene with no mission in progress. Each alone must prevent the pause.
    Data::state().scene = "Menu";
    engine->SetFocus(false);
    EXPECT_FALSE(Data::state().pause) << "in the menu";
    Data::state().scene = "Level";
    MissionManager::state().missionInProgress = false;
    engine->SetFocus(false);
    EXPECT_FALSE(Data::state().pause) << "before the run";

    MissionManager::state().missionInProgress = true;
    eng::Time::SetTimeScale(0.5f);
    engine->SetFocus(false);
    EXPECT_TRUE(Data::state().pause);
    // Regaining focus does not resume; the player has to do that. The 0.5 expected after
    // UnPauseGame also shows that this second change did not overwrite the saved scale with 0.
    engine->SetFocus(true);
    EXPECT_TRUE(Data::state().pause) << "already paused: nothing changes";
    Level()->UnPauseGame();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.5f);
}

}  // namespace
}  // namespace brakk::test
