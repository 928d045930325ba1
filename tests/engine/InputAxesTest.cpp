// Named axes: smoothing, snap, dead zones, pads, mouse and the strongest-reading rule.
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "support/EngineFixture.h"

namespace {

using eng::InputMapping;
using eng::InputSystem;
using eng::Key;
using eng::PadAxis;

// Feeds raw key, mouse and pad events into an InputSystem and checks what the named axes read
// back. The tests parse a small controls text, send events to devices(), call StartFrame, and only
// then read, because device events take effect at the next frame start. SetAxis is the exception
// and shows at once. Key axes move towards their target at a rate set by the frame length, so with
// 0.1 s frames a sensitivity of 3 means steps of 0.3. Pad and mouse readings follow the device
// without that smoothing.
constexpr float kDt = 0.1f;

// The second argument names the source of the text, which the parser puts in front of the line
// number when it logs a bad line.
InputMapping Map(std::string_view text) { return InputMapping::Parse(text, "test"); }

// Both axes rise at 3 per second. Horizontal falls more slowly than it rises, so a mix-up of
// sensitivity and gravity would show, and it snaps. Drift leaves snap out to show the default.
const char* kWalk = R"(
[Horizontal]
negative = a
positive = d
sensitivity = 3
gravity = 2
snap = yes
[Drift]
negative = j
positive = l
sensitivity = 3
gravity = 3
)";

// Five frames held give 0.3, 0.6, 0.9, then 1.0, because the step to 1.2 is clamped. After the
// release each frame takes off gravity 2 * 0.1 = 0.2 until the axis rests at 0 without
// overshooting. The raw reading is 1 or 0 with no steps between.
TEST(InputAxes, KeysRiseBySensitivityAndFallByGravityWhileTheRawReadingFollowsTheKey) {
    InputSystem input;
    input.SetMapping(Map(kWalk));
    input.devices().KeyDown(Key::D);
    std::vector<float> seen, raw;
    for (int i = 0; i < 5; ++i) {
        input.StartFrame(kDt);
        seen.push_back(input.GetAxis("Horizontal"));
        raw.push_back(input.GetAxisRaw("Horizontal"));
    }
    input.devices().KeyUp(Key::D);
    for (int i = 0; i < 6; ++i) {
        input.StartFrame(kDt);
        seen.push_back(input.GetAxis("Horizontal"));
        raw.push_back(input.GetAxisRaw("Horizontal"));
    }
    const float expected[] = {0.3f, 0.6f, 0.9f, 1.0f, 1.0f, 0.8f, 0.6f, 0.4f, 0.2f, 0.0f, 0.0f};
    const float expectedRaw[] = {1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0};
    ASSERT_EQ(seen.size(), std::size(expected));
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_NEAR(seen[i], expected[i], 1e-5f) << "frame " << i;
        EXPECT_EQ(raw[i], expectedRaw[i]) << "frame " << i;
    }
    // The raw reading takes the full negative value in the first frame, where the smoothed axis
    // would have moved by only one step.
    input.devices().KeyDown(Key::A);
    input.StartFrame(kDt);
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), -1.0f);
}

TEST(InputAxes, SnapJumpsToZeroWhenTurningRoundOnlyWhereAsked) {
    struct Case {
        const char* name;
        Key pos, neg;
        // Expected reading after one frame in the new direction. With snap, 0.6 drops to 0 first
        // and then moves to -0.3. Without it, the same step only brings 0.6 down to 0.3.
        float afterTurn;
    };
    // Two frames one way (0.6), then the other way for one frame.
    const Case cases[] = {{"Horizontal", Key::D, Key::A, -0.3f}, {"Drift", Key::L, Key::J, 0.3f}};
    for (const auto& c : cases) {
        // A fresh system for each case keeps the keys and the axis value of the previous one out
        // of the result.
        InputSystem input;
        input.SetMapping(Map(kWalk));
        input.devices().KeyDown(c.pos);
        input.StartFrame(kDt);
        input.StartFrame(kDt);
        ASSERT_NEAR(input.GetAxis(c.name), 0.6f, 1e-5f);
        input.devices().KeyUp(c.pos);
        input.devices().KeyDown(c.neg);
        input.StartFrame(kDt);
        EXPECT_NEAR(input.GetAxis(c.name), c.afterTurn, 1e-5f) << c.name;
    }
}

// The two directions add up to a target of 0, but the name still counts as a held button because
// its controls are down.
TEST(InputAxes, BothDirectionsHeldCancel) {
    InputSystem input;
    input.SetMapping(Map(kWalk));
    input.devices().KeyDown(Key::D);
    input.devices().KeyDown(Key::A);
    input.StartFrame(kDt);
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
    EXPECT_TRUE(input.GetButton("Horizontal"));
}

// The key is already up when the frame starts, yet the press counts for that one frame and earns a
// full step of 3 * 0.1.
TEST(InputAxes, TapShorterThanAFrameStillNudges) {
    InputSystem input;
    input.SetMapping(Map(kWalk));
    input.devices().KeyDown(Key::D);
    input.devices().KeyUp(Key::D);
    input.StartFrame(kDt);
    EXPECT_NEAR(input.GetAxis("Horizontal"), 0.3f, 1e-5f);
}

// What lies beyond the dead zone is stretched back over the whole range: 0.6 becomes (0.6 - 0.2) /
// (1 - 0.2) = 0.5, and exactly 0.2 still reads 0. Pitch then doubles and flips it, so 0.6 gives
// -1.0, and -0.4 gives -0.25, then 0.5.
TEST(InputAxes, PadStickDeadZoneRescalesAndInverts) {
    InputSystem input;
    input.SetMapping(Map(R"(
[Steer]
axis = pad left x
dead = 0.2
[Pitch]
axis = pad right y
dead = 0.2
invert = yes
sensitivity = 2
)"));
    // The number is the pad's id, and later events must carry the same one to reach this pad.
    input.devices().ConnectPad(7, "Pad");
    struct Case {
        PadAxis axis;
        float raw;
        const char* name;
        float expected;
    };
    const Case cases[] = {
        {PadAxis::LeftX, 0.15f, "Steer", 0.0f},   {PadAxis::LeftX, -0.2f, "Steer", 0.0f},
        {PadAxis::LeftX, 0.6f, "Steer", 0.5f},    {PadAxis::LeftX, -1.0f, "Steer", -1.0f},
        {PadAxis::RightY, 0.6f, "Pitch", -1.0f},  {PadAxis::RightY, -0.4f, "Pitch", 0.5f},
    };
    for (const auto& c : cases) {
        input.devices().PadAxisMoved(7, c.axis, c.raw);
        input.StartFrame(kDt);
        EXPECT_NEAR(input.GetAxis(c.name), c.expected, 1e-5f) << c.name << " at " << c.raw;
    }
}

// Sections that share a name feed one axis, and the reading with the largest magnitude wins with
// its sign kept. So -0.7 beats 0.4, the virtual 0.9 beats -0.7, and the key's full -1 beats 0.9.
TEST(InputAxes, StrongestOfKeysPadsAndVirtualAxisWins) {
    InputSystem input;
    input.SetMapping(Map(R"(
[Horizontal]
negative = a
positive = d
[Horizontal]
axis = pad left x
)"));
    input.devices().ConnectPad(1, "One");
    input.devices().ConnectPad(2, "Two");
    input.devices().PadAxisMoved(1, PadAxis::LeftX, 0.4f);
    input.devices().PadAxisMoved(2, PadAxis::LeftX, -0.7f);
    input.StartFrame(kDt);
    EXPECT_NEAR(input.GetAxis("Horizontal"), -0.7f, 1e-5f);
    // No StartFrame follows, since a virtual axis can be read as soon as it is set.
    input.SetAxis("Horizontal", 0.9f);
    EXPECT_NEAR(input.GetAxis("Horizontal"), 0.9f, 1e-5f);
    input.devices().KeyDown(Key::A);
    input.StartFrame(kDt);
    EXPECT_NEAR(input.GetAxis("Horizontal"), -1.0f, 1e-5f);
}

TEST(InputAxes, MouseAxesAreThisFramesMotionAndWheel) {
    InputSystem input;
    input.SetMapping(Map(R"(
[Mouse X]
axis = mouse x
sensitivity = 0.1
[Mouse Y]
axis = mouse y
sensitivity = 0.1
[Mouse ScrollWheel]
axis = mouse wheel
sensitivity = 0.1
)"));
    // Motion adds up between frame starts: (30 + 20) * 0.1 = 5.0 across, and -5 * 0.1 = -0.5 along
    // y. The next frame start without new motion brings the axes back to 0.
    input.devices().MouseMovedBy({30, 0});
    input.devices().MouseMovedBy({20, -5});
    input.devices().MouseWheel({0, -1});
    input.StartFrame(kDt);
    EXPECT_NEAR(input.GetAxis("Mouse X"), 5.0f, 1e-5f) << "not clamped to 1";
    EXPECT_NEAR(input.GetAxis("Mouse Y"), -0.5f, 1e-5f);
    EXPECT_NEAR(input.GetAxis("Mouse ScrollWheel"), -0.1f, 1e-5f);
    EXPECT_FALSE(input.GetButton("Mouse X")) << "mouse motion is no button press";
    input.StartFrame(kDt);
    EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(input.GetAxis("Mouse ScrollWheel"), 0.0f);
}

TEST(InputAxes, OnAPhoneTheMouseIsAFingerAndServesNoAxisButPadsStillDo) {
    InputSystem input;
    input.SetMapping(Map(R"(
[Mouse X]
axis = mouse x, pad right x
[Mouse ScrollWheel]
axis = mouse wheel
)"));
    input.devices().ConnectPad(2, "Pad");
    // The override is set before the mouse events, so both the events and the frame start run as
    // on a phone.
    eng::Application::SetPlatformOverride("Android");
    input.devices().MouseMovedBy({30, 0});
    input.devices().MouseWheel({0, 1});
    input.StartFrame(kDt);
    EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(input.GetAxis("Mouse ScrollWheel"), 0.0f);
    input.devices().PadAxisMoved(2, PadAxis::RightX, -0.5f);
    input.StartFrame(kDt);
    EXPECT_NEAR(input.GetAxis("Mouse X"), -0.5f, 1e-5f);
    // The override lives outside this InputSystem and would carry over into later tests if it were
    // left on.
    eng::Application::Reset();
    // With the stick at rest, the 30 read below can come only from the mouse.
    input.devices().PadAxisMoved(2, PadAxis::RightX, 0);
    input.devices().MouseMovedBy({30, 0});
    input.StartFrame(kDt);
    EXPECT_NEAR(input.GetAxis("Mouse X"), 30.0f, 1e-5f);
}

// A pull of 0.05 stays inside the dead zone and counts neither as an axis value nor as a press. A
// full pull reads (1 - 0.1) / (1 - 0.1) = 1 and gives the name a press edge in that frame.
TEST(InputAxes, TriggersReadAboveZeroOnlyWhenPulled) {
    InputSystem input;
    input.SetMapping(Map("[Fire1 Joystick Trigger]\naxis = pad right trigger\ndead = 0.1\n"));
    input.devices().ConnectPad(3, "Pad");
    input.devices().PadAxisMoved(3, PadAxis::RightTrigger, 0.05f);
    input.StartFrame(kDt);
    EXPECT_EQ(input.GetAxis("Fire1 Joystick Trigger"), 0.0f);
    EXPECT_FALSE(input.GetButton("Fire1 Joystick Trigger"));
    input.devices().PadAxisMoved(3, PadAxis::RightTrigger, 1.0f);
    input.StartFrame(kDt);
    EXPECT_NEAR(input.GetAxis("Fire1 Joystick Trigger"), 1.0f, 1e-5f);
    EXPECT_TRUE(input.GetButtonDown("Fire1 Joystick Trigger"));
}

// The static facade finds its system through the living engine. The inner block destroys the
// engine before the last check, so the key still held there must no longer be seen.
TEST(InputAxes, FacadeReadsTheEnginesSystemAndZeroWithoutOne) {
    EXPECT_EQ(eng::Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(eng::Input::GetKey(Key::A));
    {
        eng::Engine engine(brakk::test::HeadlessConfig());
        InputSystem& input = *engine.System<InputSystem>();
        input.SetMapping(Map(kWalk));
        input.devices().KeyDown(Key::D);
        input.StartFrame(kDt);
        EXPECT_NEAR(eng::Input::GetAxis("Horizontal"), 0.3f, 1e-5f);
        EXPECT_TRUE(eng::Input::GetKey(Key::D));
    }
    EXPECT_EQ(eng::Input::GetAxis("Horizontal"), 0.0f);
}

}  // namespace
