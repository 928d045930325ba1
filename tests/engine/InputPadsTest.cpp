// Game pads: hot-plug, names, unplugging mid-game; and unknown names.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "support/EngineFixture.h"

namespace {

using eng::InputSystem;
using eng::PadAxis;
using eng::PadButton;

// Follows pads as they come and go, and checks names that no mapping holds. Connecting,
// disconnecting, buttons and stick moves are all sent to devices() under a pad id and show after
// the next StartFrame. A pad that disappears must let go of everything it held, so that the game
// sees an ordinary release. Unknown names are answered with zero or false and logged.
constexpr float kDt = 1.0f / 60.0f;

// The D-pad axis is built from two buttons and the others from sticks or a trigger, so unplugging
// is tested on both kinds of axis.
const char* kPadMap = R"(
[Jump]
positive = pad a
[Use]
positive = pad x
[Fire1 Joystick Trigger]
axis = pad right trigger
[Horizontal]
axis = pad left x
dead = 0.1
[Vertical]
axis = pad left y
dead = 0.1
[D-Pad Horizontal]
negative = pad dpad left
positive = pad dpad right
)";

// A real engine is needed because the facade's GetJoystickNames asks the engine's system. The
// names come in the order of connection, and the one that is removed leaves no gap in the list.
TEST(InputPads, ConnectedPadNamesFollowHotPlug) {
    eng::Engine engine(brakk::test::HeadlessConfig());
    InputSystem& input = *engine.System<InputSystem>();
    EXPECT_TRUE(eng::Input::GetJoystickNames().empty());
    input.devices().ConnectPad(1, "First");
    input.devices().ConnectPad(2, "Second");
    EXPECT_TRUE(eng::Input::GetJoystickNames().empty()) << "visible from the next frame start";
    input.StartFrame(kDt);
    EXPECT_EQ(eng::Input::GetJoystickNames(), (std::vector<std::string>{"First", "Second"}));
    input.devices().DisconnectPad(1);
    input.StartFrame(kDt);
    EXPECT_EQ(eng::Input::GetJoystickNames(), (std::vector<std::string>{"Second"}));
}

// The pad goes while two buttons, a stick and a trigger are all in use, and one frame start must
// bring each of them to rest.
TEST(InputPads, UnpluggingMidGameLeavesNothingStuck) {
    InputSystem input;
    input.SetMapping(eng::InputMapping::Parse(kPadMap, "test"));
    input.devices().ConnectPad(3, "Pad");
    input.devices().PadButtonDown(3, PadButton::A);
    input.devices().PadButtonDown(3, PadButton::DPadRight);
    input.devices().PadAxisMoved(3, PadAxis::LeftX, -0.8f);
    input.devices().PadAxisMoved(3, PadAxis::RightTrigger, 1.0f);
    input.StartFrame(kDt);
    // These two must hold first, or the zeros checked after unplugging would prove nothing.
    ASSERT_TRUE(input.GetButton("Jump"));
    ASSERT_LT(input.GetAxis("Horizontal"), 0.0f);

    input.devices().DisconnectPad(3);
    // Late events from the gone pad change nothing.
    input.devices().PadButtonDown(3, PadButton::X);
    input.StartFrame(kDt);
    EXPECT_FALSE(input.GetButton("Jump"));
    EXPECT_TRUE(input.GetButtonUp("Jump")) << "the release is seen once";
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(input.GetAxis("D-Pad Horizontal"), 0.0f);
    EXPECT_EQ(input.GetAxis("Fire1 Joystick Trigger"), 0.0f);
    EXPECT_FALSE(input.GetButton("Horizontal"));
    // The late press above was on X, the button mapped to Use, so this shows that it was ignored.
    EXPECT_FALSE(input.GetButton("Use"));
    input.StartFrame(kDt);
    EXPECT_FALSE(input.GetButtonUp("Jump"));

    // Plugged in again, it starts from rest.
    input.devices().ConnectPad(3, "Pad");
    input.StartFrame(kDt);
    EXPECT_FALSE(input.GetButton("Jump"));
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
}

// The misspelt name is asked nine times, through three methods and over three frames, yet gives
// one line. With "jump" that makes two lines in all.
TEST(InputPads, UnknownNamesReadZeroAndAreLoggedOnce) {
    eng::LogCapture log;
    InputSystem input;
    input.SetMapping(eng::InputMapping::Parse(kPadMap, "test"));
    input.StartFrame(kDt);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(input.GetAxis("Horizontall"), 0.0f);
        EXPECT_FALSE(input.GetButton("Horizontall"));
        EXPECT_FALSE(input.GetButtonDown("Horizontall"));
        EXPECT_FALSE(input.GetButtonUp("jump"));
        // Starting a new frame in each round shows that the log remembers a name across frames.
        input.StartFrame(kDt);
    }
    EXPECT_EQ(log.Count("Unknown input name \"Horizontall\""), 1);
    EXPECT_EQ(log.Count("Unknown input name \"jump\""), 1) << "names are case-sensitive";
    EXPECT_EQ(log.lines().size(), 2u);
}

}  // namespace
