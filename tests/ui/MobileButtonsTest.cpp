// The phone's on-screen controls in the game's own "Game" scene: hidden on the desktop, and on a
// phone (Globals platform Android) each control button touched presses its virtual button, the
// swap button for one frame, and the pause and resume buttons pause and resume the level.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "characters/Brakk.h"
#include "core/data/Data.h"
#include "core/data/Scripts.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "flow/StartUpFixture.h"

namespace brakk::test {
namespace {

class MobileButtonsTest : public StartUpTest {
protected:
    void BootAsPhone() { BootToGame({{"Preloader", "false"}, {"Platform", "Android"}}); }
    // The screen point at the middle of an interface element.
    eng::Vec2 Centre(const std::string& path) const {
        eng::GameObject* g = eng::GameObject::Find(path);
        EXPECT_NE(g, nullptr) << path;
        return g ? g->GetComponent<eng::RectTransform>()->worldRect().Center() : eng::Vec2{};
    }
    // Plays script and samples after each frame.
    template <class T>
    std::vector<T> Sample(eng::InputScript script, int frames, const std::function<T()>& sample) {
        Play(std::move(script));
        std::vector<T> out;
        for (int f = 0; f < frames; ++f) {
            engine->RunFrames(1);
            out.push_back(sample());
        }
        return out;
    }
};

TEST_F(MobileButtonsTest, OnTheDesktopTheControlsStayHidden) {
    BootToGame();
    EXPECT_EQ(eng::GameObject::Find("Interface/GamePanel/MobileButtons"), nullptr);
    EXPECT_EQ(Input().FindVirtualAxis("Horizontal"), nullptr) << "no stick is left registered";
}

TEST_F(MobileButtonsTest, OnAPhoneAButtonHoldsItsVirtualButtonFromTouchToLift) {
    BootAsPhone();
    ASSERT_NE(eng::GameObject::Find("Interface/GamePanel/MobileButtons"), nullptr);
    const struct {
        const char* button;
        const char* virtualButton;
    } cases[] = {
        {"MobileButtons/JumpButton", "Jump"},
        {"MobileButtons/BrakkTimeButton", "BrakkTime"},
        {"Weapon", "Fire1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        eng::Vec2 at = Centre(std::string("Interface/GamePanel/") + c.button);
        eng::InputScript script;
        script.At(0).TouchDown(3, at).At(5).TouchUp(3, at);
        std::string name = c.virtualButton;
        // The touch lands in frame 0 and lifts in frame 5; the button shows from the next frame.
        EXPECT_EQ(Sample<bool>(script, 8, [&] { return eng::Input::GetButton(name); }),
                  (std::vector<bool>{false, true, true, true, true, true, false, false}));
    }
}

TEST_F(MobileButtonsTest, OnAPhoneTheSwapButtonPressesForOneFrameAndTheMouseWorksAsAFinger) {
    BootAsPhone();
    // The swap button shows once there is a second weapon to swap to.
    Scripts::state().brakk->amountOfWeapons = 2;
    engine->RunFrames(1);
    eng::Vec2 at = Centre("Interface/GamePanel/MobileButtons/CycleWeaponButton");
    const struct {
        const char* by;
        eng::InputScript tap;
    } cases[] = {
        {"finger", eng::InputScript().At(0).TouchDown(0, at).At(1).TouchUp(0, at)},
        {"mouse", eng::InputScript().At(0).MouseMoveTo(at).MouseDown(eng::MouseButton::Left).At(1).MouseUp(eng::MouseButton::Left)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.by);
        // Let go over the button in frame 1: pressed at its end, seen for frame 2 only.
        EXPECT_EQ(Sample<bool>(c.tap, 5, [] { return eng::Input::GetButtonDown("NextPrimaryWeapon"); }),
                  (std::vector<bool>{false, false, true, false, false}));
        EXPECT_FALSE(eng::Input::GetButton("NextPrimaryWeapon"));
    }
}

TEST_F(MobileButtonsTest, OnAPhoneThePauseButtonPausesAndTheResumeButtonResumes) {
    BootAsPhone();
    eng::Vec2 pause = Centre("Interface/GamePanel/MobileButtons/PauseButton");
    Play(eng::InputScript().At(0).TouchDown(0, pause).At(1).TouchUp(0, pause));
    engine->RunFrames(3);
    ASSERT_TRUE(Data::state().pause);
    eng::Vec2 resume = Centre("Interface/PausePanel/PauseResumeButton");
    Play(eng::InputScript().At(0).TouchDown(0, resume).At(1).TouchUp(0, resume));
    engine->RunFrames(3);
    EXPECT_FALSE(Data::state().pause);
}

TEST_F(MobileButtonsTest, OnTheDesktopThePausedGameResumesByClickingResume) {
    BootToGame();
    Play(eng::InputScript().At(0).Tap(eng::Key::P));
    engine->RunFrames(2);
    ASSERT_TRUE(Data::state().pause);
    ASSERT_TRUE(eng::Input::cursorFree());
    eng::Vec2 resume = Centre("Interface/PausePanel/PauseResumeButton");
    Play(eng::InputScript().At(0).MouseMoveTo(resume).At(1).MouseDown(eng::MouseButton::Left).At(2).MouseUp(eng::MouseButton::Left));
    engine->RunFrames(4);
    EXPECT_FALSE(Data::state().pause);
    EXPECT_FALSE(eng::Input::cursorFree()) << "back in play the cursor is held again";
}

}  // namespace
}  // namespace brakk::test
