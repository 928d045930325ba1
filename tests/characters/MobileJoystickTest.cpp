// The phone's floating stick driven by scripted touches through the event system: axis values
// for drags (clamped to the movement range), the knob easing home after the finger lifts, the
// right-hand stick's fire button and drag flag, and the player's controller fed by both sticks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "characters/CharacterUserInput.h"
#include "characters/MobileJoystick.h"
#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Quat.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/GameFixture.h"

namespace brakk::test {
namespace {

using eng::InputScript;
using eng::Vec2;

// Where the left-hand knob rests, in screen pixels (the canvas is at scale 1).
constexpr Vec2 kLeftRest{200, 200};
// Mirrors the left-hand rest on a screen 1280 wide: 1280 - 200 = 1080. The knobs are 160 wide, so
// a touch at one rest cannot land on the other.
constexpr Vec2 kRightRest{1080, 200};

// A canvas of the same size as the screen, an event system that passes scripted touches to the
// sticks, and helpers that build a stick and drag it. Results are read from the input axes and
// buttons the stick writes.
class MobileJoystickTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The screen matches the canvas's reference resolution, so the scale is 1 and touch
        // pixels, knob positions and drag ranges can be compared without conversion.
        engine->System<eng::UiSystem>()->SetScreenSize({1280, 720});
        eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
        eng::GameObject* root = eng::GameObject::Create("Interface");
        root->AddComponent<eng::RectTransform>();
        root->AddComponent<eng::Canvas>()->referenceResolution = {1280, 720};
        canvas = root;
    }

    MobileJoystick* Stick(const char* name, Vec2 rest, std::string horizontal, std::string vertical, int tag = 0,
                          MobileJoystick::AxisOption axes = MobileJoystick::AxisOption::Both) {
        eng::GameObject* g = eng::GameObject::Create(name, &canvas->transform());
        auto* rt = g->AddComponent<eng::RectTransform>();
        // Anchored to the lower left corner, so the anchored position equals the screen position
        // that the touches use.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetSizeDelta({160, 160});
        rt->SetAnchoredPosition(rest);
        g->AddComponent<eng::Image>();
        // The object stays inactive while the stick is added and its fields are filled in, so by
        // the time it becomes active its axis names, tag and axis choice are in place.
        g->SetActive(false);
        auto* stick = g->AddComponent<MobileJoystick>();
        stick->horizontalAxisName = std::move(horizontal);
        stick->verticalAxisName = std::move(vertical);
        stick->JoyStickTag = tag;
        stick->axesToUse = axes;
        g->SetActive(true);
        engine->RunFrames(1);
        return stick;
    }
    MobileJoystick* LeftStick(MobileJoystick::AxisOption axes = MobileJoystick::AxisOption::Both) {
        return Stick("JoystickLeft", kLeftRest, "Horizontal", "Vertical", 0, axes);
    }
    MobileJoystick* RightStick() { return Stick("JoystickRight", kRightRest, "Mouse2 X", "Mouse2 Y", 2); }

    void Run(InputScript script, int frames) {
        engine->System<eng::InputSystem>()->Play(std::move(script));
        engine->RunFrames(frames);
    }
    // A finger put down near the knob's centre and dragged by offset; held for a second.
    void Drag(int finger, Vec2 at, Vec2 offset) {
        // The finger never lifts, so the values read afterwards are those of a held drag. The move
        // comes two frames after the touch, which lets the press be seen before the drag begins.
        Run(InputScript().At(0).TouchDown(finger, at).At(2).TouchMove(finger, at + offset), 60);
    }
    float Distance(const MobileJoystick& s, Vec2 from) const {
        eng::Vec3 p = s.transform().position();
        return std::hypot(p.x - from.x, p.y - from.y);
    }

    eng::GameObject* canvas = nullptr;
};

TEST_F(MobileJoystickTest, ADragWritesItsOffsetOverTheRangeClampedToTheCircle) {
    const struct {
        Vec2 offset;
        MobileJoystick::AxisOption axes;
        // The range is 100. {300, 400} is 500 long and shrinks to {60, 80}, hence 0.6 and 0.8.
        // {50.7, -20.9} becomes {50, -20}, cut toward zero. With OnlyHorizontal the unused part is
        // dropped before clamping, so {300, -80} gives a full 1.
        float horizontal, vertical;
    } cases[] = {
        {{250, 0}, MobileJoystick::AxisOption::Both, 1, 0},
        {{0, -250}, MobileJoystick::AxisOption::Both, 0, -1},
        {{60, -80}, MobileJoystick::AxisOption::Both, 0.6f, -0.8f},
        {{30, 40}, MobileJoystick::AxisOption::Both, 0.3f, 0.4f},
        {{300, 400}, MobileJoystick::AxisOption::Both, 0.6f, 0.8f},
        // Whole screen units only.
        {{50.7f, -20.9f}, MobileJoystick::AxisOption::Both, 0.5f, -0.2f},
        {{60, -80}, MobileJoystick::AxisOption::OnlyHorizontal, 0.6f, 0},
        {{300, -80}, MobileJoystick::AxisOption::OnlyHorizontal, 1, 0},
        {{60, -80}, MobileJoystick::AxisOption::OnlyVertical, 0, -0.8f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << ", " << c.offset.y << " axes " << static_cast<int>(c.axes));
        // The finger of the previous row is still down, so the whole engine is discarded and built
        // again. The old one goes first, and SetUp then fills in a new canvas.
        engine.reset();
        SetUp();
        MobileJoystick* stick = LeftStick(c.axes);
        // The touch lands off the knob's centre on purpose. The expected values do not contain
        // this {10, -10}, so a drag is measured from where the finger came down, not from the rest
        // position.
        const Vec2 touch = kLeftRest + Vec2{10, -10};
        Drag(0, touch, c.offset);
        EXPECT_TRUE(stick->onTouch);
        EXPECT_NEAR(eng::Input::GetAxis("Horizontal"), c.horizontal, 1e-4f);
        EXPECT_NEAR(eng::Input::GetAxis("Vertical"), c.vertical, 1e-4f);
        EXPECT_LE(Distance(*stick, touch), 100.01f) << "the knob stays inside the range";
    }
}

TEST_F(MobileJoystickTest, AfterTheFingerLiftsTheAxesHoldUntilTheKnobIsHome) {
    MobileJoystick* stick = LeftStick();
    Drag(0, kLeftRest, {0, 250});
    ASSERT_NEAR(eng::Input::GetAxis("Vertical"), 1, 1e-4f);
    Run(InputScript().At(0).TouchUp(0, kLeftRest + Vec2{0, 250}), 1);
    EXPECT_FALSE(stick->onTouch);
    // Two separate flags: onTouch ends with the finger, while onJoystickDrag lasts until the knob
    // is home. The axes follow the second one.
    EXPECT_TRUE(stick->onJoystickDrag);
    int framesHome = 0;
    // The checks come before each frame is run, so they look only at states in which the knob is
    // still travelling. The limit of 120 ends the loop if it never gets home.
    for (; framesHome < 120 && stick->onJoystickDrag; ++framesHome) {
        EXPECT_GT(Distance(*stick, kLeftRest), 1) << "away from rest, the axis keeps its value";
        EXPECT_NEAR(eng::Input::GetAxis("Vertical"), 1, 1e-4f);
        engine->RunFrames(1);
    }
    EXPECT_GT(framesHome, 2) << "the knob eases, it does not jump";
    EXPECT_FALSE(stick->onJoystickDrag);
    EXPECT_LE(Distance(*stick, kLeftRest), 1e-3f);
    // The axes are read as zero only after one more frame, not in the frame in which the knob
    // arrives.
    engine->RunFrames(1);
    EXPECT_EQ(eng::Input::GetAxis("Vertical"), 0);
    EXPECT_EQ(eng::Input::GetAxis("Horizontal"), 0);
}

TEST_F(MobileJoystickTest, TheRightHandStickHoldsFireAndMarksTheDragExactlyWhileTouched) {
    LeftStick();
    MobileJoystick* right = RightStick();
    std::vector<bool> fire, drag;
    InputScript script;
    // The finger number is 4 here and 5 further down, so the stick has to work with whichever
    // finger touches it and not just the first.
    script.At(1).TouchDown(4, kRightRest).At(3).TouchMove(4, kRightRest + Vec2{40, 0}).At(5).TouchUp(4, kRightRest + Vec2{40, 0});
    engine->System<eng::InputSystem>()->Play(script);
    for (int f = 0; f < 8; ++f) {
        engine->RunFrames(1);
        fire.push_back(eng::Input::GetButton("Fire1"));
        drag.push_back(Data::state().IsDragRight);
    }
    // The event system sees the finger in the frame it lands; the button shows from the next.
    EXPECT_EQ(drag, (std::vector<bool>{false, true, true, true, true, false, false, false}));
    // The touch lasts from frame 1 to frame 5. The drag flag follows it at once, true in frames 1
    // to 4, and the fire button runs one frame behind, true in 2 to 5.
    EXPECT_EQ(fire, (std::vector<bool>{false, false, true, true, true, true, false, false}));
    EXPECT_GT(eng::Input::GetAxis("Mouse2 X"), 0) << "still easing home";
    EXPECT_EQ(eng::Input::GetAxis("Horizontal"), 0) << "the left stick was never touched";

    // Switched off mid-drag, it lets go of its axes and of the fire button.
    Run(InputScript().At(0).TouchDown(5, kRightRest).At(2).TouchMove(5, kRightRest + Vec2{0, 90}), 30);
    ASSERT_GT(eng::Input::GetAxis("Mouse2 Y"), 0.5f);
    // The finger is still down, so no lift will ever release the button or the axes; switching the
    // stick off has to do it.
    right->SetEnabled(false);
    engine->RunFrames(2);
    EXPECT_EQ(eng::Input::GetAxis("Mouse2 Y"), 0);
    EXPECT_FALSE(eng::Input::GetButton("Fire1"));
    EXPECT_FALSE(Data::state().IsDragRight);
}

TEST_F(MobileJoystickTest, BothSticksTogetherWalkAndTurnThePlayersControllerOnAPhone) {
    GameData::state().mobile = true;
    LeftStick();
    RightStick();
    eng::GameObject* avatar = eng::GameObject::Create("Avatar");
    avatar->transform().SetRotation(eng::Quat::Euler(0, 40, 0));
    auto* input = avatar->AddComponent<CharacterUserInput>();
    input->Initialize();
    // A frame at rest lets the controller remember 40 as the heading that the drag will turn from.
    engine->RunFrames(1);
    // Two fingers at once: the left pushes forward and a little right, the right drags full right.
    InputScript script;
    script.At(0).TouchDown(1, kLeftRest).TouchDown(2, kRightRest);
    script.At(2).TouchMove(1, kLeftRest + Vec2{20, 150}).TouchMove(2, kRightRest + Vec2{200, 0});
    Run(script, 60);
    // The offset {20, 150} is about 151.3 long and is scaled back to 100, which gives about 0.991
    // forward and 0.132 to the right.
    EXPECT_NEAR(input->verAxis, 100 / std::hypot(20.0f, 150.0f) * 1.5f, 1e-3f);
    EXPECT_NEAR(input->horAxis, 100 / std::hypot(20.0f, 150.0f) * 0.2f, 1e-3f);
    EXPECT_TRUE(input->primaryFire) << "the right-hand stick fires";
    // Full deflection is half the look axis: 30 degrees from the heading at the touch.
    EXPECT_NEAR(avatar->transform().eulerAngles().y, 70, 1e-2f);
    // Ninety frames are enough for both knobs to ease home, which the axes wait for before they
    // drop to zero. The heading must not swing back to 40 as the look axis falls.
    Run(InputScript().At(0).TouchUp(1, kLeftRest).TouchUp(2, kRightRest), 90);
    EXPECT_EQ(input->verAxis, 0);
    EXPECT_FALSE(input->primaryFire);
    EXPECT_NEAR(avatar->transform().eulerAngles().y, 70, 1e-2f) << "let go, the heading stays";
}

}  // namespace
}  // namespace brakk::test
