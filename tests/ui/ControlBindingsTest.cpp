// The player's own keys and pad buttons: a new control serves the action at once and after a
// restart, the old one no longer does; a control that is kept for pausing or serves another
// action is refused; back to the controls file; a save with entries the game cannot use or that
// would leave an action unbound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/GameData.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "flow/StartUpFixture.h"
#include "ui/ControlBindings.h"

namespace brakk::test {
namespace {

using eng::InputControl;
using eng::Key;

// Each test boots the game, changes bindings through ControlBindings or starts from a saved text,
// and then presses keys by script to see which button they hold. Serves is that probe, Restart
// boots again so that only what was saved carries over, and Saved gives the raw save for
// comparison. A game must be booted before any of the three is used.
class ControlBindingsTest : public StartUpTest {
protected:
    // Whether the named button is held after the key has gone down.
    bool Serves(const std::string& name, const std::string& key) {
        // The button is read between the press at 0 and the release at 3. The three further frames
        // let the release through, so the next probe doesn't find the key still down.
        Play(eng::InputScript::Parse("0 key-down \"" + key + "\"\n3 key-up \"" + key + "\"", "keys"));
        engine->RunFrames(2);
        bool held = eng::Input::GetButton(name);
        engine->RunFrames(3);
        return held;
    }
    void Restart() {
        // The old engine is destroyed before the new one starts, so the bindings can't survive in
        // it.
        engine.reset();
        BootToGame();
    }
    std::string Saved() const { return eng::PreferenceStore::Current().GetString("Save"); }
};

TEST_F(ControlBindingsTest, ANewKeyServesTheActionAtOnceAndAfterARestart) {
    BootToGame();
    ASSERT_TRUE(Serves("Jump", "space"));
    // An accepted control returns nothing; a refused one returns the reason as text.
    EXPECT_EQ(ControlBindings::Rebind("Jump", InputControl::Of(Key::J)), std::nullopt);
    EXPECT_TRUE(Serves("Jump", "j"));
    EXPECT_FALSE(Serves("Jump", "space"));
    // A saved entry reads action, key, pad button, and the pad button is written even though only
    // the key was changed.
    EXPECT_NE(Saved().find("Jump|j|pad a"), std::string::npos);
    // The pad button stays what it was.
    EXPECT_EQ(ControlBindings::Current("Jump").pad, InputControl::Of(eng::PadButton::A));

    Restart();
    EXPECT_EQ(ControlBindings::Current("Jump").key, InputControl::Of(Key::J));
    EXPECT_TRUE(Serves("Jump", "j"));
    EXPECT_FALSE(Serves("Jump", "space"));
    EXPECT_TRUE(Serves("Crouch", "left ctrl")) << "the others keep theirs";

    ControlBindings::ResetToDefaults();
    EXPECT_TRUE(Serves("Jump", "space"));
    EXPECT_FALSE(Serves("Jump", "j"));
    // Without this second restart, a reset that forgot to replace the saved J would go unnoticed.
    Restart();
    EXPECT_TRUE(Serves("Jump", "space"));
}

TEST_F(ControlBindingsTest, AControlKeptForPausingOrServingAnotherActionIsRefused) {
    BootToGame();
    // Moves Crouch off its default first, so the case with C below shows that a control is checked
    // against the bindings in force and not just the defaults.
    ASSERT_EQ(ControlBindings::Rebind("Crouch", InputControl::Of(Key::C)), std::nullopt);
    // Taken after the change to Crouch, so that the comparison at the end covers the refused
    // attempts alone.
    std::string before = Saved();
    struct Case {
        std::string action;
        InputControl control;
        std::string reason;
    };
    // The reasons use an action's label, not its name: Use appears as Use / vehicle. Keys, pad
    // buttons and mouse buttons are all checked. The comma is refused although it serves nothing;
    // the saved list separates its entries with commas.
    const std::vector<Case> cases = {
        {"Jump", InputControl::Of(Key::E), "e already serves Use / vehicle"},
        {"Jump", InputControl::Of(Key::C), "c already serves Crouch"},
        {"Jump", InputControl::Of(eng::PadButton::X), "pad x already serves Use / vehicle"},
        {"Fire1", InputControl::Of(eng::MouseButton::Right), "mouse right already serves Throw"},
        {"Jump", InputControl::Of(Key::Escape), "escape is kept for pausing and the menus"},
        {"Map", InputControl::Of(Key::P), "p is kept for pausing and the menus"},
        {"Jump", InputControl::Of(Key::Comma), ", cannot be kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action + " <- " + std::string(c.control.Name()));
        EXPECT_EQ(ControlBindings::Rebind(c.action, c.control), c.reason);
    }
    EXPECT_EQ(Saved(), before);
    EXPECT_TRUE(Serves("Jump", "space"));
    EXPECT_TRUE(Serves("Use", "e"));
}

TEST_F(ControlBindingsTest, SavedEntriesTheGameCannotUseAreLoggedAndLeftOut) {
    // Made before the boot, because the saved entries are read and complained about during it.
    eng::LogCapture log;
    BootToGame({{"Preloader", "false"},
                {"ControlBindings", "[Jump|nokey|pad a, Fly|f|none, Crouch|c|pad b, Use|pad y|e]"}});
    // Of the four entries only Crouch is usable: nokey is no key, Fly is no action, and Use has
    // its key and pad button swapped. The good one still takes effect, and Jump and Use fall back
    // to their defaults.
    EXPECT_TRUE(Serves("Crouch", "c"));
    EXPECT_FALSE(Serves("Crouch", "left ctrl"));
    EXPECT_TRUE(Serves("Jump", "space"));
    EXPECT_TRUE(Serves("Use", "e"));
    int lines = 0;
    // The comparison adds 1 for each line with the tag, so the 3 below stands for one line per
    // unusable entry.
    for (const std::string& line : log.lines()) lines += line.find("[ControlBindings]") != std::string::npos;
    EXPECT_EQ(lines, 3);
}

TEST_F(ControlBindingsTest, ASavedEntryThatWouldLeaveAnActionWithoutItsKeyOrPadButtonIsLeftOut) {
    eng::LogCapture log;
    // An entry with a pad button but no key is dropped as well, so left ctrl goes on serving
    // Crouch.
    BootToGame({{"Preloader", "false"}, {"ControlBindings", "[Jump|none|none, Crouch|none|pad b, Use|f|pad x]"}});
    EXPECT_TRUE(Serves("Jump", "space"));
    EXPECT_TRUE(Serves("Crouch", "left ctrl"));
    EXPECT_TRUE(Serves("Use", "f")) << "a whole entry is kept";
    EXPECT_TRUE(log.Contains("[ControlBindings] The saved control \"Jump|none|none\" would leave Jump without its key"));
    EXPECT_TRUE(log.Contains("\"Crouch|none|pad b\" would leave Crouch without its key"));
}

}  // namespace
}  // namespace brakk::test
