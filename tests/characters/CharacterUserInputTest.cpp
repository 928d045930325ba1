// The player's controller over the shipped controls file: what each key, mouse control, pad
// control and virtual control writes into the input state, how it turns the avatar on the desktop
// and on a phone, weapon switching by edges, the vehicle keys, and taps shorter than a frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "characters/CharacterUserInput.h"
#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "engine/input/InputSystem.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Quat.h"
#include "support/GameFixture.h"

namespace brakk::test {
namespace {

using eng::InputScript;
using eng::Key;
using eng::MouseButton;
using eng::PadAxis;
using eng::PadButton;

// The pad number carried by the pad events in these scripts. WithPad connects the same number, so
// a script with pad events has to start from WithPad.
constexpr int kPad = 1;

// One avatar carrying the controller under test, in a game that GameTest sets up. Cases feed it
// scripted device events, run a set number of frames and then read the controller's public fields
// or the avatar's heading.
class UserInputTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        MakeAvatar();
    }
    // Overwrites both pointers, so anything kept from an earlier avatar must not be used after a
    // call. Initialize is called by hand here, which is why a test that changes the game state
    // afterwards has to call it again.
    void MakeAvatar() {
        avatar = eng::GameObject::Create("Avatar");
        input = avatar->AddComponent<CharacterUserInput>();
        input->Initialize();
    }
    // A new game with a new avatar, so nothing of the last case is held.
    void Fresh() {
        Restart();
        MakeAvatar();
    }

    // Plays script from the next frame and runs frames of it.
    void Run(InputScript script, int frames) {
        // Script frames count from the next frame run, so an event at frame k takes effect in the
        // (k + 1)th frame. With an event At(2), 3 frames end exactly on the frame of the event and
        // 2 frames stop just before it.
        engine->System<eng::InputSystem>()->Play(std::move(script));
        engine->RunFrames(frames);
    }
    // A script with a pad connected before frame 0's events.
    static InputScript WithPad() { return InputScript().At(0).PadConnect(kPad, "Test Pad"); }

    // Yaw in degrees. The desktop look test compares it through DeltaAngle, so a reading that
    // differs by a whole turn would still match.
    float Heading() const { return avatar->transform().eulerAngles().y; }
    void Face(float yaw) { avatar->transform().SetRotation(eng::Quat::Euler(0, yaw, 0)); }

    eng::GameObject* avatar = nullptr;
    CharacterUserInput* input = nullptr;
};

using Flag = bool CharacterInputController::*;

// Pairs each flag with a name for failure messages, so a test can sweep them all through a pointer
// to member. A flag left out of this table escapes both the "no other" check and the sweep after
// Reset.
const struct {
    const char* name;
    Flag field;
} kFlags[] = {
    {"primaryFire", &CharacterInputController::primaryFire},
    {"secondaryFire", &CharacterInputController::secondaryFire},
    {"use", &CharacterInputController::use},
    {"jump", &CharacterInputController::jump},
    {"crouch", &CharacterInputController::crouch},
    {"bulletTime", &CharacterInputController::bulletTime},
    {"nextPrimary", &CharacterInputController::nextPrimary},
    {"previousPrimary", &CharacterInputController::previousPrimary},
};

// Each row presses one control, never lets it go, and names the single flag that may be true in
// the frame of the press. All the other flags in kFlags and both movement axes must stay at rest.
TEST_F(UserInputTest, EachControlSetsItsOwnFlagAndNoOther) {
    const struct {
        const char* control;
        std::function<void(InputScript&)> press;
        Flag expected;
    } cases[] = {
        {"mouse left", [](InputScript& s) { s.MouseDown(MouseButton::Left); }, &CharacterInputController::primaryFire},
        {"pad right trigger", [](InputScript& s) { s.PadAxisTo(kPad, PadAxis::RightTrigger, 0.8f); }, &CharacterInputController::primaryFire},
        {"on-screen Fire1", [](InputScript& s) { s.Press("Fire1"); }, &CharacterInputController::primaryFire},
        {"mouse right", [](InputScript& s) { s.MouseDown(MouseButton::Right); }, &CharacterInputController::secondaryFire},
        {"pad left trigger", [](InputScript& s) { s.PadAxisTo(kPad, PadAxis::LeftTrigger, 0.5f); }, &CharacterInputController::secondaryFire},
        {"on-screen Fire2", [](InputScript& s) { s.Press("Fire2"); }, &CharacterInputController::secondaryFire},
        {"e", [](InputScript& s) { s.KeyDown(Key::E); }, &CharacterInputController::use},
        {"pad x", [](InputScript& s) { s.PadDown(kPad, PadButton::X); }, &CharacterInputController::use},
        {"space", [](InputScript& s) { s.KeyDown(Key::Space); }, &CharacterInputController::jump},
        {"pad a", [](InputScript& s) { s.PadDown(kPad, PadButton::A); }, &CharacterInputController::jump},
        {"on-screen Jump", [](InputScript& s) { s.Press("Jump"); }, &CharacterInputController::jump},
        {"left ctrl", [](InputScript& s) { s.KeyDown(Key::LeftControl); }, &CharacterInputController::crouch},
        {"pad b", [](InputScript& s) { s.PadDown(kPad, PadButton::B); }, &CharacterInputController::crouch},
        {"on-screen Crouch", [](InputScript& s) { s.Press("Crouch"); }, &CharacterInputController::crouch},
        {"left shift", [](InputScript& s) { s.KeyDown(Key::LeftShift); }, &CharacterInputController::bulletTime},
        {"pad y", [](InputScript& s) { s.PadDown(kPad, PadButton::Y); }, &CharacterInputController::bulletTime},
        {"pad left stick click", [](InputScript& s) { s.PadDown(kPad, PadButton::LeftStick); }, &CharacterInputController::bulletTime},
        {"on-screen BrakkTime", [](InputScript& s) { s.Press("BrakkTime"); }, &CharacterInputController::bulletTime},
        {"tab", [](InputScript& s) { s.KeyDown(Key::Tab); }, &CharacterInputController::nextPrimary},
        {"pad right shoulder", [](InputScript& s) { s.PadDown(kPad, PadButton::RightShoulder); }, &CharacterInputController::nextPrimary},
        {"wheel toward the player", [](InputScript& s) { s.Wheel(-1); }, &CharacterInputController::nextPrimary},
        {"pad dpad left", [](InputScript& s) { s.PadDown(kPad, PadButton::DPadLeft); }, &CharacterInputController::nextPrimary},
        {"on-screen NextPrimaryWeapon", [](InputScript& s) { s.Press("NextPrimaryWeapon"); }, &CharacterInputController::nextPrimary},
        {"q", [](InputScript& s) { s.KeyDown(Key::Q); }, &CharacterInputController::previousPrimary},
        {"pad left shoulder", [](InputScript& s) { s.PadDown(kPad, PadButton::LeftShoulder); }, &CharacterInputController::previousPrimary},
        {"wheel away from the player", [](InputScript& s) { s.Wheel(1); }, &CharacterInputController::previousPrimary},
        {"pad dpad right", [](InputScript& s) { s.PadDown(kPad, PadButton::DPadRight); }, &CharacterInputController::previousPrimary},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        // The control of the previous row is still held at this point, so only a new game and
        // avatar give the row a clean start.
        Fresh();
        InputScript script = WithPad();
        // At moves the script on to frame 2 and hands back the same script, so the row's event
        // lands there. The pad connected at frame 0 then has two quiet frames before it is used.
        c.press(script.At(2));
        // Three frames end on the press itself. Running one more would miss the switches that last
        // a single frame, such as the dpad's, which is already back to false in the frame after
        // the push.
        Run(script, 3);
        // Both sides compare as booleans: f.field == c.expected compares the member pointers and
        // is true for the row's own flag alone, so one line checks the set flag and the unset
        // ones.
        for (const auto& f : kFlags) EXPECT_EQ(input->*f.field, f.field == c.expected) << f.name;
        EXPECT_EQ(input->horAxis, 0);
        EXPECT_EQ(input->verAxis, 0);
    }
}

TEST_F(UserInputTest, MovementAxesComeFromKeysPadAndOnScreenStick) {
    const struct {
        const char* control;
        std::function<void(InputScript&)> push;
        float horizontal, vertical;
    } cases[] = {
        {"d", [](InputScript& s) { s.KeyDown(Key::D); }, 1, 0},
        {"a", [](InputScript& s) { s.KeyDown(Key::A); }, -1, 0},
        {"w", [](InputScript& s) { s.KeyDown(Key::W); }, 0, 1},
        {"down arrow", [](InputScript& s) { s.KeyDown(Key::DownArrow); }, 0, -1},
        {"w and left arrow", [](InputScript& s) { s.KeyDown(Key::W).KeyDown(Key::LeftArrow); }, -1, 1},
        // The dead zone of 0.2 is cut off and the rest stretched to the full range.
        {"pad left stick", [](InputScript& s) { s.PadAxisTo(kPad, PadAxis::LeftX, 0.6f).PadAxisTo(kPad, PadAxis::LeftY, -1); }, 0.5f, -1},
        {"pad stick inside the dead zone", [](InputScript& s) { s.PadAxisTo(kPad, PadAxis::LeftX, 0.15f); }, 0, 0},
        {"on-screen stick", [](InputScript& s) { s.SetAxis("Horizontal", 0.4f).SetAxis("Vertical", 0.25f); }, 0.4f, 0.25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        Fresh();
        InputScript script = WithPad();
        // The row's events join frame 0, because WithPad left the script there. They follow the
        // connection of the pad in the same frame.
        c.push(script);
        // Keys ease in at 3 a second: after half a second they are at full deflection.
        Run(script, 31);
        // For the pad row, 0.6 gives (0.6 - 0.2) / (1 - 0.2) = 0.5, and -1 stays -1 because full
        // deflection maps to the full range. The on-screen stick's 0.4 and 0.25 arrive unchanged,
        // with no dead zone taken off.
        EXPECT_FLOAT_EQ(input->horAxis, c.horizontal);
        EXPECT_FLOAT_EQ(input->verAxis, c.vertical);
        EXPECT_FALSE(input->primaryFire);
    }
}

// IsDragRight picks the source of the turn. While it is off, the mouse and the pad turn the avatar
// and the on-screen stick does nothing; while it is on, the stick turns it and the mouse is
// ignored.
TEST_F(UserInputTest, OnTheDesktopTheLookAxisTurnsTheAvatarBySensitivityEachFrame) {
    const struct {
        const char* what;
        float sensitivity;
        bool dragRight;
        std::function<void(InputScript&)> look;
        // Ten pixels read as 1, so the turn is 0.7 x 1 x 10 = 7 degrees; ten to the left at
        // sensitivity 2 give -1 x 0.7 x 2 x 10 = -14. Positive is a turn to the right.
        float degrees;  // after one frame
    } cases[] = {
        // Mouse X reads 0.1 a pixel; the turn is 0.7 x sensitivity x 10 degrees per unit.
        {"mouse 10 px right", 1, false, [](InputScript& s) { s.MouseMoveBy({10, 0}); }, 7},
        {"mouse 10 px left at sensitivity 2", 2, false, [](InputScript& s) { s.MouseMoveBy({-10, 0}); }, -14},
        {"pad right stick full right", 1, false, [](InputScript& s) { s.PadAxisTo(kPad, PadAxis::RightX, 1); }, 3.5f},
        {"right-hand stick while dragged", 1, true, [](InputScript& s) { s.SetAxis("Mouse2 X", 1); }, 5},
        {"right-hand stick while not dragged", 1, false, [](InputScript& s) { s.SetAxis("Mouse2 X", 1); }, 0},
        {"mouse while the right-hand stick drags", 1, true, [](InputScript& s) { s.MouseMoveBy({10, 0}); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same avatar serves all the rows, so its heading is put back to 90 each time;
        // otherwise the turn of one row would be added to the next.
        Face(90);
        GameData::state().mouseSensitivity = c.sensitivity;
        Data::state().IsDragRight = c.dragRight;
        InputScript script = WithPad();
        // The look event comes at frame 1 and two frames are run, so exactly one frame of turning
        // is measured. A held stick would turn the avatar further with each extra frame.
        c.look(script.At(1));
        Run(script, 2);
        EXPECT_NEAR(eng::math::DeltaAngle(90, Heading()), c.degrees, 1e-3f);
        // The on-screen axis and the pad stick hold their last value until they are set again.
        // Both go back to zero here, since no new game separates the rows and a stick left over
        // would turn the avatar in the next one.
        Run(WithPad().At(0).SetAxis("Mouse2 X", 0).PadAxisTo(kPad, PadAxis::RightX, 0), 2);
    }
}

TEST_F(UserInputTest, OnAPhoneTheLookAxisEasesTowardAHeadingOffsetFromWhereTheDragBegan) {
    GameData::state().mobile = true;
    // SetUp initialised the controller before the game was marked as mobile, so it has to be
    // initialised again. The assertion that follows stops the test if the controller did not take
    // up the phone's way of turning.
    input->Initialize();
    ASSERT_FALSE(input->continuesX);
    // No joystick exists in this test, so the drag flag is set by hand and the stick's axis is
    // written by the script.
    Data::state().IsDragRight = true;
    Face(100);
    engine->RunFrames(1);  // at rest: the heading is remembered
    EXPECT_FLOAT_EQ(input->storedY, 100);

    // Full right-hand deflection is 0.5 of the look axis: 30 degrees; 80% of the rest each frame.
    Run(InputScript().At(0).SetAxis("Mouse2 X", 1), 1);
    // The target is 100 + 30 = 130. The first frame covers 0.8 x 30 and reaches 124, the second
    // covers 0.8 x 6 and reaches 128.8, and ten more leave far less than the tolerance.
    EXPECT_NEAR(Heading(), 124, 1e-3f);
    engine->RunFrames(1);
    EXPECT_NEAR(Heading(), 128.8f, 1e-3f);
    engine->RunFrames(10);
    EXPECT_NEAR(Heading(), 130, 1e-3f);

    // Let go: the new heading is the start of the next drag, which turns back from there.
    Run(InputScript().At(0).SetAxis("Mouse2 X", 0), 1);
    EXPECT_NEAR(input->storedY, 130, 1e-3f);
    // The offset is now taken from 130, so full left aims at 130 - 30 = 100. Had the start of the
    // first drag been kept, the avatar would end at 70 instead.
    Run(InputScript().At(0).SetAxis("Mouse2 X", -1), 20);
    EXPECT_NEAR(Heading(), 100, 1e-3f);
}

// Samples the two switch flags after every frame, since a switch lasts for one frame and would be
// lost in a check made only at the end.
TEST_F(UserInputTest, TheDpadSwitchesOncePerPushAndOnlyAfterComingBackToZero) {
    std::vector<std::string> seen;
    auto note = [&] {
        // Writes one word per frame, with "-" for no switch. If both flags were ever set together,
        // "previous" would hide "next".
        seen.push_back(input->previousPrimary ? "previous" : input->nextPrimary ? "next" : "-");
    };
    InputScript script = WithPad();
    script.At(1).PadDown(kPad, PadButton::DPadRight);
    // Rocked straight over to the left and back without passing the middle.
    script.At(4).PadUp(kPad, PadButton::DPadRight).PadDown(kPad, PadButton::DPadLeft);
    script.At(6).PadUp(kPad, PadButton::DPadLeft).PadDown(kPad, PadButton::DPadRight);
    script.At(8).PadUp(kPad, PadButton::DPadRight);
    script.At(9).PadDown(kPad, PadButton::DPadRight);
    engine->System<eng::InputSystem>()->Play(script);
    // Eleven frames cover the last push at frame 9 and one more, which shows that this push too
    // ends after a single frame.
    for (int f = 0; f < 11; ++f) {
        engine->RunFrames(1);
        note();
    }
    // The push at frame 1 counts once although it is held to frame 4. The swing to the left at 4
    // counts as next, the swing back at 6 counts as nothing, and after the release at 8 the push
    // at 9 counts again.
    EXPECT_EQ(seen, (std::vector<std::string>{"-", "previous", "-", "-", "next", "-", "-", "-", "-", "previous", "-"}));
}

// When several digits are let go in one frame, the order of release does not matter: 3 and 7 give
// 7 either way round, and 0 wins over both. With the item and no digit released, the choice reads
// -1.
TEST_F(UserInputTest, DigitKeysLetGoChooseTheVehicleToBuildOnlyWithItsShopItem) {
    const struct {
        std::vector<Key> released;
        bool bought;
        int selected;
        bool build;
    } cases[] = {
        {{Key::Alpha3}, true, 3, true},
        {{Key::Alpha3, Key::Alpha7}, true, 7, true},
        {{Key::Alpha7, Key::Alpha3}, true, 7, true},
        {{Key::Alpha3, Key::Alpha7, Key::Alpha0}, true, 0, true},
        {{Key::Alpha0}, true, 0, true},
        {{}, true, -1, false},
        {{Key::Keypad5}, true, -1, false},
        {{Key::Alpha3}, false, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.released.size() << " keys, bought " << c.bought << ", want " << c.selected);
        Fresh();
        // The two lists differ only in ShopItem5, so that is the item the digit keys depend on.
        // Without it the choice is not written at all and still reads 0 on the new avatar, instead
        // of 3 or -1.
        GameData::state().boughtShopItems = c.bought ? std::vector<std::string>{"ShopItem1", "ShopItem5"}
                                                     : std::vector<std::string>{"ShopItem1"};
        InputScript script;
        for (Key k : c.released) script.At(0).KeyDown(k);
        for (Key k : c.released) script.At(2).KeyUp(k);
        // Two frames end just before the releases at frame 2, so the keys are down and nothing may
        // be requested yet. The single frame run next is the one that sees them let go.
        Run(script, 2);
        EXPECT_FALSE(input->buildVehicle) << "held keys build nothing";
        engine->RunFrames(1);
        EXPECT_EQ(input->selectedVehicle, c.selected);
        EXPECT_EQ(input->buildVehicle, c.build);
        engine->RunFrames(1);
        EXPECT_FALSE(input->buildVehicle) << "one request per release";
    }
}

// Press and release both fall in frame 2, so the control is already up when that frame's events
// are done. A controller that looked only at what is still held would miss the tap altogether.
TEST_F(UserInputTest, APressAndReleaseInsideOneFrameCountsForExactlyOneFrame) {
    const struct {
        const char* control;
        std::function<void(InputScript&)> tap;
        Flag field;
    } cases[] = {
        {"space", [](InputScript& s) { s.Tap(Key::Space); }, &CharacterInputController::jump},
        {"mouse left", [](InputScript& s) { s.MouseDown(MouseButton::Left).MouseUp(MouseButton::Left); }, &CharacterInputController::primaryFire},
        {"pad y", [](InputScript& s) { s.PadDown(kPad, PadButton::Y).PadUp(kPad, PadButton::Y); }, &CharacterInputController::bulletTime},
        {"on-screen Jump", [](InputScript& s) { s.Press("Jump").Release("Jump"); }, &CharacterInputController::jump},
        {"on-screen Fire2", [](InputScript& s) { s.Press("Fire2").Release("Fire2"); }, &CharacterInputController::secondaryFire},
        {"tab", [](InputScript& s) { s.Tap(Key::Tab); }, &CharacterInputController::nextPrimary},
        {"e", [](InputScript& s) { s.Tap(Key::E); }, &CharacterInputController::use},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        InputScript script = WithPad();
        c.tap(script.At(2));
        std::vector<bool> frames;
        engine->System<eng::InputSystem>()->Play(script);
        for (int f = 0; f < 5; ++f) {
            // Reading the flag after each frame shows up both a tap that is lost and one that
            // lingers into frame 3. The quiet frames at the end also let the next row start
            // without a new game.
            engine->RunFrames(1);
            frames.push_back(input->*c.field);
        }
        EXPECT_EQ(frames, (std::vector<bool>{false, false, true, false, false}));
    }
}

TEST_F(UserInputTest, PausedItKeepsItsStateAndResetClearsOnlyTheDevicesInput) {
    // W needs the long run to ease up to full deflection, so that the pause has a value of 1 to
    // keep. Fire and bullet time are held along with it.
    Run(InputScript().At(0).KeyDown(Key::W).MouseDown(MouseButton::Left).KeyDown(Key::LeftShift), 31);
    ASSERT_TRUE(input->primaryFire);
    Data::state().pause = true;
    // Everything is let go and the mouse moves while the game is paused. A controller still
    // reading its devices would drop the fire flag, ease the axis down and turn the avatar away
    // from 0.
    Run(InputScript().At(0).KeyUp(Key::W).MouseUp(MouseButton::Left).KeyUp(Key::LeftShift).MouseMoveBy({50, 0}), 3);
    EXPECT_TRUE(input->primaryFire);
    EXPECT_FLOAT_EQ(input->verAxis, 1);
    EXPECT_FLOAT_EQ(Heading(), 0);
    // No frame runs from here on, so the controller cannot overwrite the values set by hand before
    // Reset sees them.
    Data::state().pause = false;

    input->selectedVehicle = 4;
    input->buildVehicle = true;
    input->targetInSight = false;
    // The primary fire and bullet time flags are still on from before the pause, so together with
    // these assignments every entry of kFlags is true and Reset has something to clear in each.
    input->powerOn = input->dive = input->jump = input->crouch = input->use = input->nextPrimary = input->previousPrimary = true;
    input->secondaryFire = true;
    input->horAxis = 0.3f;
    input->Reset();
    for (const auto& f : kFlags) EXPECT_FALSE(input->*f.field) << f.name;
    EXPECT_FALSE(input->powerOn);
    EXPECT_FALSE(input->dive);
    EXPECT_EQ(input->horAxis, 0);
    EXPECT_EQ(input->verAxis, 0);
    // The vehicle choice, the build request and targetInSight do not come straight from a device
    // being held, so Reset must leave them exactly as they were set above.
    EXPECT_EQ(input->selectedVehicle, 4);
    EXPECT_TRUE(input->buildVehicle);
    EXPECT_FALSE(input->targetInSight);
}

}  // namespace
}  // namespace brakk::test
