// The controls file: its format, its bad lines, and the names the game reads.
#include <gtest/gtest.h>

#include "engine/input/InputMapping.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"

namespace {

using eng::InputMapping;

// Checks how the controls text becomes bindings, what is logged for faulty lines, and whether the
// game's own controls file serves the names the game asks for. Parse works on a string and Load on
// a path, and both return a mapping whatever they meet: a fault costs a log line and the entry
// concerned, and an unreadable file gives an empty mapping. LogCapture collects the log lines so
// that tests can count them. The later tests pass the mapping to an InputSystem and read names
// through it.
TEST(InputMapping, ReadsSectionsSettingsAndLists) {
    auto m = InputMapping::Parse(R"(
# comment
[Horizontal]        # trailing comment
negative = A, Left
positive = d,right
sensitivity = 3
gravity = 2.5
snap = yes
[Horizontal]
axis = pad left x, mouse x
dead = 0.25
invert = true
[Jump]
positive = space, pad a, mouse middle
)",
                                 "test");
    // The two Horizontal sections stay separate bindings in file order. They are joined only when
    // the name is read.
    ASSERT_EQ(m.bindings().size(), 3u);
    const auto& keys = m.bindings()[0];
    EXPECT_EQ(keys.name, "Horizontal");
    // The text has "A, Left" here and "d,right" below, so neither capitals nor the space after a
    // comma matter.
    EXPECT_EQ(keys.negative.size(), 2u);
    EXPECT_EQ(keys.positive.size(), 2u);
    EXPECT_FLOAT_EQ(keys.sensitivity, 3.0f);
    EXPECT_FLOAT_EQ(keys.gravity, 2.5f);
    EXPECT_TRUE(keys.snap);
    const auto& axes = m.bindings()[1];
    ASSERT_EQ(axes.axes.size(), 2u);
    EXPECT_EQ(axes.axes[0].padAxis, eng::PadAxis::LeftX);
    EXPECT_EQ(axes.axes[1].kind, eng::AnalogControl::Kind::MouseX);
    EXPECT_FLOAT_EQ(axes.deadZone, 0.25f);
    // The default depends on what the section holds: 1 for analog axes, so a stick reads as it is,
    // and 1000 for buttons.
    EXPECT_FLOAT_EQ(axes.sensitivity, 1.0f) << "axes default to an unscaled reading";
    EXPECT_TRUE(axes.invert);
    const auto& jump = m.bindings()[2];
    ASSERT_EQ(jump.positive.size(), 3u);
    EXPECT_EQ(jump.positive[1].kind, eng::InputControl::Kind::Pad);
    EXPECT_EQ(jump.positive[2].kind, eng::InputControl::Kind::Mouse);
    // At 1000 per second a frame of 0.02 s allows a step of 20, so the value reaches its limit of
    // 1 in the first frame.
    EXPECT_FLOAT_EQ(jump.sensitivity, 1000.0f) << "buttons default to instant";
}

TEST(InputMapping, BadLinesAreLoggedWithTheirNumberAndSkipped) {
    struct Case {
        const char* text;
        // Text that must appear in exactly one log line, including the source name and the line
        // number.
        const char* logged;
    };
    const Case cases[] = {
        {"positive = a\n", "test:1: setting outside a section"},
        {"[Jump]\npositive = space, hyperspace\n", "test:2: unknown control 'hyperspace'"},
        {"[Jump]\nsensitivity = fast\n", "test:2: bad number 'fast'"},
        {"[Jump]\ndead = 1.5\n", "test:2: bad number '1.5'"},
        {"[Jump]\ngravity = -1\n", "test:2: bad number '-1'"},
        {"[Jump]\nsnap = maybe\n", "test:2: expected yes or no"},
        {"[Jump]\nwobble = 3\n", "test:2: unknown setting 'wobble'"},
        {"[Jump]\njust words\n", "test:2: expected 'setting = value'"},
        {"[Jump\n", "test:1: bad section header"},
        {"[]\n", "test:1: bad section header"},
        {"[Jump]\npositive = space\naxis = pad left x\n", "test:1: section 'Jump' mixes buttons and axes"},
    };
    for (const auto& c : cases) {
        // A new capture for each case starts the counts from zero.
        eng::LogCapture log;
        auto m = InputMapping::Parse(c.text, "test");
        EXPECT_EQ(log.Count(c.logged), 1) << c.text;
        // The total must be one as well, so a fault may not set off further messages.
        EXPECT_EQ(log.lines().size(), 1u) << c.text;
    }
}

// Only the unknown control and the bad snap value are dropped. Space, from the same list, still
// works.
TEST(InputMapping, GoodPartsOfABadSectionStillWork) {
    eng::LogCapture log;
    eng::InputSystem input;
    input.SetMapping(InputMapping::Parse("[Jump]\npositive = space, hyperspace\nsnap = maybe\n", "test"));
    input.devices().KeyDown(eng::Key::Space);
    input.StartFrame(0.02f);
    EXPECT_TRUE(input.GetButtonDown("Jump"));
}

// The second path is a directory, which some systems will open and then fail to read. It must end
// like a missing file, and the count of 2 includes the first failure.
TEST(InputMapping, MissingFileGivesOneLineAndNoMapping) {
    eng::LogCapture log;
    auto m = InputMapping::Load(std::string(BRAKK_TEST_FIXTURES) + "/no/such/Controls.txt");
    EXPECT_TRUE(m.bindings().empty());
    EXPECT_EQ(log.Count("Cannot read the controls file"), 1);
    auto dir = InputMapping::Load(std::string(BRAKK_CONTENT_DIR) + "/Input");
    EXPECT_TRUE(dir.bindings().empty());
    EXPECT_EQ(log.Count("Cannot read the controls file"), 2);
}

TEST(InputMapping, ShippedFileServesEveryNameTheGameReads) {
    eng::LogCapture log;
    auto m = InputMapping::Load(std::string(BRAKK_CONTENT_DIR) + "/Input/Controls.txt");
    EXPECT_TRUE(log.lines().empty()) << (log.lines().empty() ? "" : log.lines().front());
    eng::InputSystem input;
    input.SetMapping(m);
    input.StartFrame(0.02f);
    const char* axes[] = {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse2 X", "Mouse2 Y",
                          "Mouse ScrollWheel", "D-Pad Horizontal", "Fire1 Joystick Trigger",
                          "Fire2 Joystick Trigger"};
    const char* buttons[] = {"Fire1", "Fire2", "Jump", "Crouch", "Use", "BrakkTime", "LeftAnalogButton",
                             "NextPrimaryWeapon", "PreviousPrimaryWeapon", "Joystick Pause", "Submit",
                             "Cancel", "Horizontal", "Vertical"};
    for (const char* a : axes) EXPECT_EQ(input.GetAxis(a), 0.0f) << a;
    for (const char* b : buttons) EXPECT_FALSE(input.GetButton(b)) << b;
    // With no input, a name missing from the file would also read 0 or false above. Only the log
    // tells the two apart.
    EXPECT_EQ(log.Count("Unknown input name"), 0);
}

// All devices act at once, so each name must pick out its own controls. Values that depend on
// smoothing or a dead zone set in the file are checked only for their sign, and full deflections
// exactly.
TEST(InputMapping, ShippedFileDrivesThePlayerFromKeysMouseAndPad) {
    eng::InputSystem input;
    input.LoadMapping(std::string(BRAKK_CONTENT_DIR) + "/Input/Controls.txt");
    input.devices().ConnectPad(0, "Pad");
    input.devices().KeyDown(eng::Key::W);
    input.devices().MouseButtonDown(eng::MouseButton::Left);
    input.devices().MouseWheel({0, 1});
    input.devices().PadButtonDown(0, eng::PadButton::DPadRight);
    input.devices().PadButtonDown(0, eng::PadButton::A);
    input.devices().PadAxisMoved(0, eng::PadAxis::LeftTrigger, 0.8f);
    input.devices().PadAxisMoved(0, eng::PadAxis::LeftX, -1.0f);
    input.StartFrame(0.1f);
    EXPECT_GT(input.GetAxis("Vertical"), 0.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), -1.0f);
    EXPECT_TRUE(input.GetButton("Fire1"));
    EXPECT_GT(input.GetAxis("Mouse ScrollWheel"), 0.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("D-Pad Horizontal"), 1.0f);
    EXPECT_GT(input.GetAxis("Fire2 Joystick Trigger"), 0.0f);
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    // The D-pad's left and right choose weapons without steering; up and down move through menus.
    input.devices().PadButtonUp(0, eng::PadButton::DPadRight);
    input.devices().PadButtonDown(0, eng::PadButton::DPadLeft);
    input.devices().PadButtonDown(0, eng::PadButton::DPadDown);
    // The stick and W go back to rest so that the next readings come from the D-pad alone.
    input.devices().PadAxisMoved(0, eng::PadAxis::LeftX, 0.0f);
    input.devices().KeyUp(eng::Key::W);
    input.StartFrame(0.1f);
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("D-Pad Horizontal"), -1.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), -1.0f);
    input.devices().PadButtonUp(0, eng::PadButton::DPadLeft);
    input.StartFrame(0.1f);
    // An exact comparison: a single frame must bring the axis from -1 to 0 with nothing left over.
    EXPECT_EQ(input.GetAxis("D-Pad Horizontal"), 0.0f) << "exactly 0 at rest";
}

}  // namespace
