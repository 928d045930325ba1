// The settings screen of the game's own "Game" scene: every button changes what it says, is saved
// at once and is still set after a restart; opening it shows the stored settings; the actions'
// keys are chosen on it, refused with the reason, and put back by the defaults button.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/StartUpFixture.h"
#include "ui/ControlBindings.h"
#include "ui/SettingsPanel.h"

namespace brakk::test {
namespace {

// Presses the settings buttons and plays scripted keys, then checks the stored state, the look of
// the buttons and what is left after the engine has been rebuilt. The tests boot the game first
// and then call Open, which activates the panel object and runs a frame before handing the panel
// out. Chosen and ButtonNamed search the objects below that panel. Restart destroys the engine, so
// a panel reference taken before it must not be used afterwards and Open has to be called again.
class SettingsPanelTest : public StartUpTest {
protected:
    SettingsPanel& Open() {
        eng::Transform* t = eng::GameObject::Find("Interface")->transform().Find("SettingsPanel");
        EXPECT_NE(t, nullptr);
        t->gameObject().SetActive(true);
        engine->RunFrames(1);
        return *t->gameObject().GetComponent<SettingsPanel>();
    }
    void Close(SettingsPanel& panel) {
        panel.gameObject().SetActive(false);
        engine->RunFrames(1);
    }
    void Restart() {
        // The old engine is gone before the new boot starts, so pointers into its scene are dead
        // from here on.
        engine.reset();
        BootToGame();
    }
    // A button of the panel, anywhere below it.
    eng::GameObject* ButtonNamed(SettingsPanel& panel, const std::string& name) {
        eng::GameObject* found = nullptr;
        // The callback answers true until a name matches and false from then on, which is how it
        // asks the walk to go on or to stop. Without a match found stays null.
        panel.gameObject().VisitSubtree(true, [&](eng::GameObject& g) {
            if (g.name() == name) found = &g;
            return !found;
        });
        return found;
    }
    // Chosen: highlighted, greyed and not to be pressed again.
    bool Chosen(SettingsPanel& panel, const std::string& name) {
        eng::GameObject* b = ButtonNamed(panel, name);
        EXPECT_NE(b, nullptr) << name;
        // The expectation above records the failure but does not leave the function, so a missing
        // button has to be answered here before it is dereferenced.
        if (!b) return false;
        bool lit = b->GetComponent<eng::Image>()->enabled();
        bool pressable = b->GetComponent<eng::Button>()->enabled();
        // Exactly one of the two may be on: a chosen button is lit and not pressable, an unchosen
        // one pressable and not lit. Two equal flags fail the test even where the caller only
        // wants the answer.
        EXPECT_NE(lit, pressable) << name;
        return lit;
    }
};

TEST_F(SettingsPanelTest, EveryChoiceTakesEffectIsSavedAndIsStillSetAfterARestart) {
    BootToGame();
    struct Case {
        std::string button;
        // Reads the state anew at each call, so the same check serves right after the press and
        // again after the restart.
        std::function<bool()> holds;
    };
    // The cases set different settings, so no press undoes an earlier one and all of them can
    // still hold together at the end. Volume buttons count in tenths, 7 giving 0.7; sensitivity
    // button 3 gives 0.6.
    const std::vector<Case> cases = {
        {"MusicOffButton", [] { return !Data::state().music; }},
        {"MusicVolume7Button", [] { return std::abs(Data::state().musicVolume - 0.7f) < 1e-4f; }},
        {"SoundOffButton", [] { return !Data::state().sfx; }},
        {"SoundVolume3Button", [] { return std::abs(Data::state().sfxVolume - 0.3f) < 1e-4f; }},
        {"EffectsQualityLowButton",
         [] { return Data::state().quality == "Fastest" && eng::QualitySettings::current().name == "Fastest"; }},
        {"InvertMouseOnButton", [] { return GameData::state().invertMouse; }},
        {"MouseSensitivity3Button", [] { return std::abs(GameData::state().mouseSensitivity - 0.6f) < 1e-4f; }},
        {"FullscreenResolution3Button",
         [] { return Data::state().fullScreenWidth == 1366 && Data::state().fullScreenHeight == 768; }},
    };
    SettingsPanel& panel = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        panel.OnButton(c.button);
        EXPECT_TRUE(c.holds());
        EXPECT_TRUE(Chosen(panel, c.button));
    }
    // The test asks for no save before this, so the choices must have been stored by the game
    // itself.
    Restart();
    SettingsPanel& again = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        EXPECT_TRUE(c.holds());
        EXPECT_TRUE(Chosen(again, c.button));
    }
    // Off and 7 were chosen, so On and 10 in the same groups must be plain.
    EXPECT_FALSE(Chosen(again, "MusicOnButton"));
    EXPECT_FALSE(Chosen(again, "MusicVolume10Button"));
}

TEST_F(SettingsPanelTest, OpeningShowsTheStoredSettings) {
    BootToGame();
    struct Case {
        float volume;
        std::string lit;
    };
    for (const Case& c : std::vector<Case>{{0.7f, "MusicVolume7Button"}, {1.0f, "MusicVolume10Button"}, {0.0f, "MusicVolume0Button"}}) {
        SCOPED_TRACE(c.lit);
        // Written straight into the state and not through a button, so the panel has to pick the
        // value up when it opens. That is why each round opens and closes it.
        Data::state().musicVolume = c.volume;
        SettingsPanel& panel = Open();
        int lit = 0;
        // Each lit button adds 1, so a sum of 1 over the eleven buttons means that no second one
        // is lit beside the expected one.
        for (int n = 0; n <= 10; ++n) lit += Chosen(panel, "MusicVolume" + std::to_string(n) + "Button");
        EXPECT_EQ(lit, 1);
        EXPECT_TRUE(Chosen(panel, c.lit));
        Close(panel);
    }
    // A sensitivity button labelled 0 sets the least the mouse may have, not none.
    SettingsPanel& panel = Open();
    panel.OnButton("MouseSensitivity0Button");
    EXPECT_FLOAT_EQ(GameData::state().mouseSensitivity, 0.05f);
    eng::Text* label = ButtonNamed(panel, "MusicVolume7Button")->transform().Find("Label")->gameObject().GetComponent<eng::Text>();
    // The last round of the loop left the volume at 0, so button 7 is unchosen and its label has
    // the plain colour.
    EXPECT_EQ(label->color(), panel.normalColor);
}

TEST_F(SettingsPanelTest, AnActionsKeyIsChosenOnThePanelRefusedWithTheReasonAndPutBack) {
    BootToGame();
    SettingsPanel& panel = Open();
    auto label = [&](const std::string& button) {
        return ButtonNamed(panel, button)->transform().Find("Label")->gameObject().GetComponent<eng::Text>()->text();
    };
    eng::Text* message = panel.bindingMessage.Get();
    EXPECT_EQ(label("RebindJumpKeyButton"), "space");
    EXPECT_EQ(label("RebindJumpPadButton"), "pad a");

    panel.OnButton("RebindJumpKeyButton");
    // The press only starts the listening; the key is taken in the frames that follow, so the
    // results are checked after RunFrames.
    EXPECT_EQ(panel.listeningFor(), "Jump");
    EXPECT_NE(message->text().find("key"), std::string::npos);
    Play(eng::InputScript::Parse("0 key-down j\n2 key-up j", "keys"));
    engine->RunFrames(4);
    EXPECT_FALSE(panel.listeningFor());
    EXPECT_EQ(label("RebindJumpKeyButton"), "j");
    EXPECT_EQ(ControlBindings::Current("Jump").key, eng::InputControl::Of(eng::Key::J));

    // The use key is taken: refused, and said why.
    panel.OnButton("RebindJumpKeyButton");
    Play(eng::InputScript::Parse("0 key-down e\n2 key-up e", "keys"));
    engine->RunFrames(4);
    // The whole sentence is compared, the refused key first and the action holding it after, so
    // rewording it in the panel means changing it here.
    EXPECT_EQ(message->text(), "e already serves Use / vehicle");
    EXPECT_EQ(label("RebindJumpKeyButton"), "j");

    // Escape gives up the choice without leaving it.
    panel.OnButton("RebindCrouchKeyButton");
    Play(eng::InputScript::Parse("0 key-down escape\n2 key-up escape", "keys"));
    engine->RunFrames(4);
    EXPECT_FALSE(panel.listeningFor());
    EXPECT_EQ(label("RebindCrouchKeyButton"), "left ctrl");

    // Jump is still on j from the first step, which gives the defaults button something to undo.
    // The binding is checked as well as the label.
    panel.OnButton("SettingsDefaultsButton");
    EXPECT_EQ(label("RebindJumpKeyButton"), "space");
    EXPECT_EQ(ControlBindings::Current("Jump").key, eng::InputControl::Of(eng::Key::Space));
}

}  // namespace
}  // namespace brakk::test
