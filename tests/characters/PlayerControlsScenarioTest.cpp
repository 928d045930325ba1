// The player's controls in the shipped game, from "StartUp" into the city: scripted keys and mouse
// walk Brakk and turn him by the settings' sensitivity, the mouse pitches the camera in its sets
// "Brakk" and "BrakkBulletTime" (inverted when the settings say so), a pad's sticks do the same,
// the cursor is held in play and free in the pause; and on a phone the on-screen sticks walk and
// turn him.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "camera/CameraManager.h"
#include "camera/CameraScript.h"
#include "characters/Brakk.h"
#include "core/data/Data.h"
#include "engine/input/Input.h"
#include "engine/math/MathUtil.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "flow/StartUpFixture.h"

namespace brakk::test {
namespace {

using eng::InputScript;
using eng::Key;
using eng::Vec3;

class PlayerControlsScenarioTest : public StartUpTest {
protected:
    void Boot(std::map<std::string, std::string> globals = {}) {
        globals["Preloader"] = "false";
        BootToGame(globals);
        brakk = Scripts::state().brakk.Get();
        ASSERT_NE(brakk, nullptr);
    }
    void Run(InputScript script, int frames) {
        Play(std::move(script));
        engine->RunFrames(frames);
    }
    float Heading() const { return brakk->transform().eulerAngles().y; }
    Vec3 Position() const { return brakk->transform().position(); }
    // The camera's pitch from the look axis, degrees.
    float Pitch() const { return CameraManager::state().activeCameraScript->mouseSettings.y; }
    // Holds the forward key for frames and returns the ground covered until he stands again.
    Vec3 WalkForward(int frames) {
        Vec3 start = Position();
        Run(InputScript().At(0).KeyDown(Key::W).At(frames).KeyUp(Key::W), frames + 30);
        Vec3 d = Position() - start;
        return {d.x, 0, d.z};
    }
    // The heading a flat displacement points to.
    static float HeadingOf(const Vec3& d) { return eng::math::kRad2Deg * std::atan2(d.x, d.z); }

    Brakk* brakk = nullptr;
};

TEST_F(PlayerControlsScenarioTest, KeysWalkBrakkWhereHeFacesAndTheMouseTurnsHimBySensitivity) {
    const struct {
        const char* sensitivity;
        float degreesFor30Pixels;
    } cases[] = {{"1.0", 21}, {"2.0", 42}, {"0.5", 10.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sensitivity);
        TearDown();
        SetUp();
        Boot({{"MouseSensitivity", c.sensitivity}});
        EXPECT_FALSE(eng::Input::cursorFree()) << "the cursor is held while playing";
        float start = Heading();
        Vec3 walked = WalkForward(60);
        EXPECT_GT(walked.Length(), 4) << "a second at running pace";
        EXPECT_NEAR(eng::math::DeltaAngle(start, HeadingOf(walked)), 0, 2) << "straight ahead";

        // One frame of 30 pixels to the right (Mouse X reads a tenth of a pixel).
        Run(InputScript().At(0).MouseMoveBy({30, 0}), 2);
        float turned = eng::math::DeltaAngle(start, Heading());
        EXPECT_NEAR(turned, c.degreesFor30Pixels, 0.01f);
        walked = WalkForward(60);
        EXPECT_NEAR(eng::math::DeltaAngle(start + turned, HeadingOf(walked)), 0, 2) << "walks the new way";
        // Sideways: the strafe key walks at right angles to the heading, and does not turn him.
        Vec3 from = Position();
        Run(InputScript().At(0).KeyDown(Key::D).At(40).KeyUp(Key::D), 70);
        Vec3 strafed = Position() - from;
        EXPECT_NEAR(eng::math::DeltaAngle(start + turned + 90, HeadingOf({strafed.x, 0, strafed.z})), 0, 3);
        EXPECT_NEAR(eng::math::DeltaAngle(start, Heading()), turned, 0.01f);
    }
}

TEST_F(PlayerControlsScenarioTest, TheMousePitchesTheCameraInBothOfBrakksSetsInvertedByTheSetting) {
    for (const char* invert : {"false", "true"}) {
        SCOPED_TRACE(invert);
        TearDown();
        SetUp();
        Boot({{"InvertMouse", invert}});
        float sign = std::string(invert) == "true" ? -1 : 1;
        ASSERT_EQ(CameraManager::activeCameraData()->settings, "Brakk");
        // 20 pixels up: Mouse Y 2, times the set's 1.5 a frame.
        Run(InputScript().At(0).MouseMoveBy({0, 20}), 1);
        EXPECT_NEAR(Pitch(), 3 * sign, 1e-4f);
        Run(InputScript().At(0).MouseMoveBy({0, 20}), 1);
        EXPECT_NEAR(Pitch(), 6 * sign, 1e-4f);

        // Bullet time changes the set; the mouse still turns him and pitches the camera at full pace.
        Run(InputScript().At(0).KeyDown(Key::LeftShift), 3);
        ASSERT_TRUE(brakk->isInBulletTime);
        EXPECT_EQ(CameraManager::activeCameraData()->settings, "BrakkBulletTime");
        EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.1f);
        float start = Heading();
        Run(InputScript().At(0).MouseMoveBy({10, 20}), 1);
        EXPECT_NEAR(eng::math::DeltaAngle(start, Heading()), 7, 0.01f);
        EXPECT_NEAR(Pitch(), 3 * sign, 1e-4f) << "a new set starts the pitch again";
        Run(InputScript().At(0).KeyUp(Key::LeftShift), 3);
        EXPECT_FALSE(brakk->isInBulletTime);
        EXPECT_EQ(CameraManager::activeCameraData()->settings, "Brakk");
        // The camera still follows him after the sets changed.
        WalkForward(60);
        engine->RunFrames(30);
        float distance = (CameraManager::state().activeCamera->transform().position() - Position()).Length();
        EXPECT_LT(distance, 6) << "the camera kept up";
    }
}

TEST_F(PlayerControlsScenarioTest, WithAPadTheSticksRunTurnAndLookAndStartPauses) {
    Boot();
    float start = Heading();
    Vec3 from = Position();
    InputScript run;
    run.At(0).PadConnect(1, "Test Pad").PadAxisTo(1, eng::PadAxis::LeftY, 1);
    run.At(60).PadAxisTo(1, eng::PadAxis::LeftY, 0);
    Run(run, 90);
    Vec3 walked = Position() - from;
    EXPECT_GT(std::hypot(walked.x, walked.z), 4);
    EXPECT_NEAR(eng::math::DeltaAngle(start, HeadingOf(walked)), 0, 2);

    // The right stick full right and full up for ten frames: 3.5 degrees of turn and 0.75 of
    // pitch a frame (the stick reads half, the set takes it 1.5 times).
    InputScript look;
    look.At(0).PadAxisTo(1, eng::PadAxis::RightX, 1).PadAxisTo(1, eng::PadAxis::RightY, 1);
    look.At(10).PadAxisTo(1, eng::PadAxis::RightX, 0).PadAxisTo(1, eng::PadAxis::RightY, 0);
    Run(look, 12);
    EXPECT_NEAR(eng::math::DeltaAngle(start, Heading()), 35, 0.05f);
    EXPECT_NEAR(Pitch(), 7.5f, 1e-3f);

    Run(InputScript().At(0).PadDown(1, eng::PadButton::Start).At(1).PadUp(1, eng::PadButton::Start), 3);
    EXPECT_TRUE(Data::state().pause);
}

TEST_F(PlayerControlsScenarioTest, TheCursorIsFreeInThePauseAndHeldAgainInPlay) {
    Boot();
    ASSERT_FALSE(eng::Input::cursorFree());
    Run(InputScript().At(0).Tap(Key::Escape), 2);
    ASSERT_TRUE(Data::state().pause);
    EXPECT_TRUE(eng::Input::cursorFree());
    // Paused, the mouse turns nothing.
    float heading = Heading();
    Run(InputScript().At(0).MouseMoveBy({50, 0}), 2);
    EXPECT_FLOAT_EQ(Heading(), heading);
    Run(InputScript().At(0).Tap(Key::Escape), 2);
    EXPECT_FALSE(Data::state().pause);
    EXPECT_FALSE(eng::Input::cursorFree());
}

TEST_F(PlayerControlsScenarioTest, OnAPhoneTheOnScreenSticksWalkAndTurnBrakk) {
    Boot({{"Platform", "Android"}});
    EXPECT_TRUE(eng::Input::cursorFree()) << "a phone has no cursor to hold";
    auto centre = [](const char* name) {
        eng::GameObject* g = eng::GameObject::Find(std::string("Interface/GamePanel/MobileButtons/") + name);
        EXPECT_NE(g, nullptr) << name;
        return g ? g->GetComponent<eng::RectTransform>()->worldRect().Center() : eng::Vec2{};
    };
    const eng::Vec2 left = centre("JoystickLeft"), right = centre("JoystickRight");
    float start = Heading();
    Vec3 from = Position();

    // The left thumb pushes the stick full up; the mouse moving with it turns nothing on a phone.
    InputScript walk;
    walk.At(0).TouchDown(0, left).At(2).TouchMove(0, left + eng::Vec2{0, 150}).MouseMoveBy({80, 0});
    walk.At(60).TouchUp(0, left + eng::Vec2{0, 150});
    Run(walk, 61);
    Vec3 walked = Position() - from;
    EXPECT_GT(std::hypot(walked.x, walked.z), 4);
    EXPECT_NEAR(eng::math::DeltaAngle(start, Heading()), 0, 0.01f);
    EXPECT_NEAR(eng::math::DeltaAngle(start, HeadingOf(walked)), 0, 2);

    // The right thumb drags full right: he turns 30 degrees from where the drag began, and fires.
    InputScript turn;
    turn.At(0).TouchDown(1, right).At(2).TouchMove(1, right + eng::Vec2{150, 0});
    Run(turn, 40);
    EXPECT_NEAR(eng::math::DeltaAngle(start, Heading()), 30, 0.05f);
    EXPECT_TRUE(brakk->controller->primaryFire);
    Run(InputScript().At(0).TouchUp(1, right + eng::Vec2{150, 0}), 40);
    EXPECT_FALSE(brakk->controller->primaryFire);
    EXPECT_NEAR(eng::math::DeltaAngle(start, Heading()), 30, 0.05f) << "let go, he keeps the heading";
    // A second drag turns on from there.
    Run(turn, 40);
    EXPECT_NEAR(eng::math::DeltaAngle(start, Heading()), 60, 0.05f);
}

TEST_F(PlayerControlsScenarioTest, OnAPhoneADoubleTapOnTheRightStickBringsBackBrakksCamera) {
    Boot({{"Platform", "Android"}});
    CameraManager::UpdateSettings("BrakkSky", &brakk->gameObject());
    eng::GameObject* stick = eng::GameObject::Find("Interface/GamePanel/MobileButtons/JoystickRight");
    ASSERT_NE(stick, nullptr);
    eng::Vec2 at = stick->GetComponent<eng::RectTransform>()->worldRect().Center();
    // Two taps 0.1 s apart.
    Run(InputScript().At(0).TouchDown(2, at).At(1).TouchUp(2, at).At(6).TouchDown(2, at).At(7).TouchUp(2, at), 10);
    EXPECT_EQ(CameraManager::activeCameraData()->settings, "Brakk");
    ASSERT_TRUE(CameraManager::GetSetting("target").has_value());
    EXPECT_EQ(std::get<eng::GameObject*>(*CameraManager::GetSetting("target")), &brakk->gameObject());
    // Taps further apart than 0.3 s leave the set alone.
    engine->RunFrames(30);
    CameraManager::UpdateSettings("BrakkSky", &brakk->gameObject());
    Run(InputScript().At(0).TouchDown(2, at).At(1).TouchUp(2, at).At(30).TouchDown(2, at).At(31).TouchUp(2, at), 34);
    EXPECT_EQ(CameraManager::activeCameraData()->settings, "BrakkSky");
}

}  // namespace
}  // namespace brakk::test
