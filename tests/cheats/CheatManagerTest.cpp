// Switching the cheats on by typing their text on the menu, and the interface toggle.
#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "cheats/CheatManager.h"
#include "core/data/Scripts.h"
#include "engine/audio/AudioClip.h"
#include "support/GameFixture.h"
#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "ui/InterfaceScript.h"

namespace brakk::test {
namespace {

class CheatManagerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The shipped records: the interface lights its screens by their ambient styles.
        Data::Initialize(TestGlobals(), ReadContentFile("Data/Shared.txt"));
        cheats = std::make_unique<CheatManager>();
        GameData::state().cheatText = "brakkmode";
        Data::state().scene = "Menu";
    }
    // Plays the script and runs the cheat manager once a frame, as the level does.
    void Run(eng::InputScript script) {
        int frames = script.lastFrame() + 2;
        engine->System<eng::InputSystem>()->Play(std::move(script));
        for (int i = 0; i < frames; ++i) {
            engine->RunFrames(1);
            cheats->Update();
        }
    }
    static eng::InputScript Typing(const std::string& text) {
        eng::InputScript s;
        s.At(0).KeyDown(eng::Key::A).Type(text).At(1).KeyUp(eng::Key::A);
        return s;
    }
    // Made with the engine, since it registers itself in the running game.
    std::unique_ptr<CheatManager> cheats;
};

TEST_F(CheatManagerTest, TheCheatTextAndReturnOnTheMenuSwitchTheCheatsOn) {
    if (!Scripts::state().audioManager) Scripts::CreateManager("AudioManager");
    eng::LogCapture log;
    Data::state().muteAllSound = true;
    Data::state().sfx = Data::state().music = false;
    Run(Typing("brakkmode\n"));
    EXPECT_TRUE(Data::state().cheats);
    EXPECT_EQ(log.Count("[CheatManager] Cheats ENABLED!"), 1);
    EXPECT_FALSE(Data::state().muteAllSound) << "the text has an m: sound comes back on";
    EXPECT_TRUE(Data::state().sfx && Data::state().music);
    EXPECT_TRUE(cheats->typedText().empty());
    int chimes = 0;
    for (const auto& source : Scripts::state().audioManager->effectsAudioSources)
        chimes += source && source->clip() && source->clip()->name() == "StopBrakkTime_SFX";
    EXPECT_EQ(chimes, 1) << "the switch is heard once";
}

TEST_F(CheatManagerTest, AWrongTextIsForgottenAtReturn) {
    Run(Typing("brakk\n"));
    EXPECT_FALSE(Data::state().cheats);
    Run(Typing("brakkmode\r"));
    EXPECT_TRUE(Data::state().cheats);
}

TEST_F(CheatManagerTest, TypingDuringAMissionDoesNothing) {
    Data::state().scene = "Level";
    Run(Typing("brakkmode\n"));
    EXPECT_FALSE(Data::state().cheats);
}

TEST_F(CheatManagerTest, FifteenCharactersInOneFrameClearTheText) {
    Run(Typing("xxxxxxxxxxxxxxx"));
    EXPECT_TRUE(cheats->typedText().empty());
    Run(Typing("brakk"));
    EXPECT_EQ(cheats->typedText(), "brakk");
}

TEST_F(CheatManagerTest, IHidesAndShowsTheInterfaceOnlyWithCheatsOn) {
    // Without the start-up object the interface switches itself off; in a mission it opens no menu.
    eng::GameObject::Create("StartUp");
    Data::state().scene = "Level";
    eng::GameObject* root = eng::GameObject::Create("Interface");
    auto* canvas = root->AddComponent<eng::Canvas>();
    root->AddComponent<InterfaceScript>();
    engine->RunFrames(1);
    Run(eng::InputScript().At(0).Tap(eng::Key::I));
    EXPECT_TRUE(canvas->enabled()) << "cheats off";
    Data::state().cheats = true;
    Run(eng::InputScript().At(0).Tap(eng::Key::I));
    EXPECT_FALSE(canvas->enabled());
    Run(eng::InputScript().At(0).Tap(eng::Key::I));
    EXPECT_TRUE(canvas->enabled());
}

}  // namespace
}  // namespace brakk::test
