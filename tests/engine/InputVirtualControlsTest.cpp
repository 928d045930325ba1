// Virtual axes and buttons that on-screen controls register, set, press, release and remove.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "support/EngineFixture.h"

namespace {

using eng::InputSystem;

constexpr float kDt = 1.0f / 60.0f;

// The returned axis is the writing end and GetAxis by name the reading end. Values pass at once,
// but button edges are worked out in StartFrame, so the release after the removal needs another
// frame.
TEST(InputVirtualControls, RegisteredAxisReadsUnderItsNameUntilRemoved) {
    eng::LogCapture log;
    InputSystem input;
    auto axis = input.RegisterVirtualAxis("Mouse2 X");
    axis->Update(0.25f);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse2 X"), 0.25f) << "read at once, not at the next frame";
    input.StartFrame(kDt);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse2 X"), 0.25f);
    // An axis away from zero also counts as a held button of the same name; 0.25 is enough here.
    EXPECT_TRUE(input.GetButton("Mouse2 X"));
    input.UnregisterVirtualAxis("Mouse2 X");
    EXPECT_EQ(input.GetAxis("Mouse2 X"), 0.0f);
    input.StartFrame(kDt);
    EXPECT_TRUE(input.GetButtonUp("Mouse2 X")) << "a removed stick leaves nothing held";
    axis->Update(1.0f);
    EXPECT_EQ(input.GetAxis("Mouse2 X"), 0.0f) << "the removed axis no longer feeds the name";
    EXPECT_FALSE(log.Contains("Unknown")) << "a name once registered is known";
}

// A second registration under a taken name yields a new axis starting at 0. Holders of the old one
// may still write to it, but the name no longer listens.
TEST(InputVirtualControls, RegisteringANameAgainReplacesTheOldAxis) {
    InputSystem input;
    auto first = input.RegisterVirtualAxis("Horizontal");
    first->Update(-1.0f);
    auto second = input.RegisterVirtualAxis("Horizontal");
    EXPECT_NE(first, second);
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
    second->Update(0.5f);
    // The old axis writes last on purpose: if it were still attached, the reading would be -1
    // instead of 0.5.
    first->Update(-1.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.5f);
    EXPECT_EQ(input.FindVirtualAxis("Horizontal"), second);
}

// Press and release both fall between two StartFrame calls. The press must not be lost: it shows
// as a down edge for one frame, while GetButton already reads false.
TEST(InputVirtualControls, PressReleasedInTheSameFrameLastsOneFrame) {
    InputSystem input;
    input.SetMapping(eng::InputMapping::Parse("[Use]\npositive = e\n", "test"));
    input.StartFrame(kDt);
    // An on-screen button pressed during a frame, released after all updates of that frame.
    input.SetButtonDown("Use");
    EXPECT_FALSE(input.GetButtonDown("Use")) << "visible from the next frame start";
    input.SetButtonUp("Use");
    input.StartFrame(kDt);
    EXPECT_TRUE(input.GetButtonDown("Use"));
    EXPECT_FALSE(input.GetButton("Use"));
    // Nobody registered a virtual Use; SetButtonDown made it, so the lookup finds a button to ask.
    EXPECT_TRUE(input.FindVirtualButton("Use")->GetButtonDown());
    input.StartFrame(kDt);
    EXPECT_FALSE(input.GetButtonDown("Use"));
    // The release was used up together with the press, so no late up edge follows.
    EXPECT_FALSE(input.GetButtonUp("Use"));
}

// One Pressed call holds the button until Released. The down edge lasts for the first frame, and
// the three frames after it read held without an edge.
TEST(InputVirtualControls, VirtualButtonHeldFromPressToRelease) {
    InputSystem input;
    auto fire = input.RegisterVirtualButton("Fire1");
    fire->Pressed();
    input.StartFrame(kDt);
    EXPECT_TRUE(input.GetButtonDown("Fire1"));
    for (int i = 0; i < 3; ++i) {
        input.StartFrame(kDt);
        EXPECT_TRUE(input.GetButton("Fire1"));
        EXPECT_FALSE(input.GetButtonDown("Fire1"));
    }
    fire->Released();
    input.StartFrame(kDt);
    EXPECT_FALSE(input.GetButton("Fire1"));
    EXPECT_TRUE(input.GetButtonUp("Fire1"));
    EXPECT_TRUE(fire->GetButtonUp());
}

// An on-screen button can disappear under the finger. Removing it must end the hold with a normal
// up edge at the next frame, or Jump would stay pressed with nothing left to release it.
TEST(InputVirtualControls, RemovingAHeldButtonReleasesTheName) {
    InputSystem input;
    input.SetButtonDown("Jump");
    input.StartFrame(kDt);
    ASSERT_TRUE(input.GetButton("Jump"));
    input.UnregisterVirtualButton("Jump");
    input.StartFrame(kDt);
    EXPECT_FALSE(input.GetButton("Jump"));
    EXPECT_TRUE(input.GetButtonUp("Jump"));
    EXPECT_EQ(input.FindVirtualButton("Jump"), nullptr);
}

// The hold passes from the mouse to the on-screen button between two frames. Edges come from the
// combined state of the name, which was held before and is held after, so neither an up nor a down
// edge may appear.
TEST(InputVirtualControls, VirtualAndDeviceControlsShareTheName) {
    InputSystem input;
    input.SetMapping(eng::InputMapping::Parse("[Fire1]\npositive = mouse left\n", "test"));
    input.devices().MouseButtonDown(eng::MouseButton::Left);
    input.StartFrame(kDt);
    input.SetButtonDown("Fire1");
    input.devices().MouseButtonUp(eng::MouseButton::Left);
    input.StartFrame(kDt);
    EXPECT_TRUE(input.GetButton("Fire1"));
    EXPECT_FALSE(input.GetButtonUp("Fire1")) << "the on-screen button still holds it";
    EXPECT_FALSE(input.GetButtonDown("Fire1"));
}

// The static calls take no input system, so they need a live engine. The test drives that engine's
// own system by hand through the reference, and both sides must see the same controls.
TEST(InputVirtualControls, FacadeRegistersAndSets) {
    eng::Engine engine(brakk::test::HeadlessConfig());
    InputSystem& input = *engine.System<InputSystem>();
    // Setting an axis that was never registered creates it, as the read on the next line shows.
    eng::Input::SetAxis("Mouse2 Y", -0.5f);
    EXPECT_FLOAT_EQ(eng::Input::GetAxis("Mouse2 Y"), -0.5f);
    eng::Input::SetButtonDown("BrakkTime");
    input.StartFrame(kDt);
    EXPECT_TRUE(eng::Input::GetButton("BrakkTime"));
    ASSERT_NE(eng::Input::FindVirtualButton("BrakkTime"), nullptr);
    eng::Input::UnregisterVirtualAxis("Mouse2 Y");
    EXPECT_EQ(eng::Input::GetAxis("Mouse2 Y"), 0.0f);
}

}  // namespace
