// The input system inside the engine's frame loop: polled at the frame start, read by components.
#include <algorithm>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

namespace {

// Runs a whole engine and checks that components see input in the right frame. JumpWatcher records
// the frame counts at which named buttons went down and the axis value at each physics step, while
// OneFramePress plays the part of an on-screen button. Input comes from an InputScript played by
// the system or from the facade's setters. Each test attaches its components or starts its script
// before RunFrames and examines the records or the axis afterwards.
class JumpWatcher : public eng::Component {
public:
    std::vector<uint64_t> jumps, uses;
    std::vector<float> horizontalInSteps;
    void FixedUpdate() override { horizontalInSteps.push_back(eng::Input::GetAxis("Horizontal")); }
    void Update() override {
        if (eng::Input::GetButtonDown("Jump")) jumps.push_back(eng::Time::frameCount());
        if (eng::Input::GetButtonDown("Use")) uses.push_back(eng::Time::frameCount());
    }
};
BRAKK_COMPONENT(JumpWatcher, eng::Component);

// Presses "Use" once during a frame and lets go after all updates, as a phone button does.
class OneFramePress : public eng::Component {
public:
    // A frame count as given by eng::Time, not a number of frames from now. The test that uses it
    // sets its own value.
    uint64_t pressAt = 3;
    void Update() override {
        if (eng::Time::frameCount() == pressAt) eng::Input::SetButtonDown("Use");
    }
    // Runs in every frame, so in all but one of them it releases a button that is not pressed, and
    // that must do no harm.
    void LateUpdate() override { eng::Input::SetButtonUp("Use"); }
};
BRAKK_COMPONENT(OneFramePress, eng::Component);

using InputEngineTest = brakk::test::EngineTest;

// An unmapped name would also read 0, so the missing log line is what proves that the engine
// loaded the game's controls.
TEST_F(InputEngineTest, EngineMakesTheSystemWithTheGamesControls) {
    auto* input = engine->System<eng::InputSystem>();
    ASSERT_NE(input, nullptr);
    eng::LogCapture log;
    engine->RunFrames(1);
    EXPECT_EQ(eng::Input::GetAxis("Fire1 Joystick Trigger"), 0.0f);
    EXPECT_FALSE(log.Contains("Unknown input name"));
}

// The tap at script frame 2 must be seen once, in the frame counted start + 3. D is held from
// script frame 4 to 30, long enough for the smoothed axis to pass 0.5.
TEST_F(InputEngineTest, ScriptedKeysReachComponentsInTheirFrame) {
    auto* watcher = eng::GameObject::Create("Watcher")->AddComponent<JumpWatcher>();
    eng::InputScript script;
    script.At(2).Tap(eng::Key::Space).At(4).KeyDown(eng::Key::D).At(30).KeyUp(eng::Key::D);
    engine->System<eng::InputSystem>()->Play(script);
    uint64_t start = eng::Time::frameCount();
    engine->RunFrames(40);
    EXPECT_EQ(watcher->jumps, (std::vector<uint64_t>{start + 3}));
    // max_element returns the end iterator for an empty range, which must not be dereferenced, so
    // this check has to stop the test.
    ASSERT_FALSE(watcher->horizontalInSteps.empty());
    EXPECT_GT(*std::max_element(watcher->horizontalInSteps.begin(), watcher->horizontalInSteps.end()), 0.5f)
        << "physics steps read the held key";
}

// The press made in Update is not seen until the next frame start, hence pressAt + 1. By then
// LateUpdate has released it as well, and the press edge must survive that. A single entry shows
// that it does not repeat.
TEST_F(InputEngineTest, OnScreenPressReleasedAfterUpdatesLastsOneFrame) {
    auto* object = eng::GameObject::Create("Controls");
    auto* watcher = object->AddComponent<JumpWatcher>();
    auto* button = object->AddComponent<OneFramePress>();
    // Counting from the current frame puts the press safely inside the eight frames run below.
    button->pressAt = eng::Time::frameCount() + 3;
    engine->RunFrames(8);
    EXPECT_EQ(watcher->uses, (std::vector<uint64_t>{button->pressAt + 1}));
}

// If smoothing used scaled time, the key would have had only a tenth of these 25 frames to act and
// the axis would be far below 1.
TEST_F(InputEngineTest, AxesSmoothWithRealTimeUnderBulletTime) {
    eng::Time::SetTimeScale(0.1f);
    eng::InputScript script;
    script.At(0).KeyDown(eng::Key::D);
    engine->System<eng::InputSystem>()->Play(script);
    engine->RunFrames(25);  // over a third of a real second: 1 at sensitivity 3
    EXPECT_FLOAT_EQ(eng::Input::GetAxis("Horizontal"), 1.0f);
    // The time scale is static, so it is put back for whatever runs next.
    eng::Time::SetTimeScale(1.0f);
}

}  // namespace
