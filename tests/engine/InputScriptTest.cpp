// Scripted input for headless runs, and touches.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"

namespace {

using eng::InputScript;
using eng::InputSystem;
using eng::Key;
using eng::TouchPhase;
using eng::Vec2;

// Passed to StartFrame throughout. Scripts count frames by StartFrame calls, so this length
// matters just for values that change over time, such as an axis moving toward its target.
constexpr float kDt = 1.0f / 60.0f;

// Each script line is a frame number, an action and its arguments; arguments with spaces need
// quotes. The test calls StartFrame once per script frame and reads the devices after it, so the
// blocks below must stay in frame order.
TEST(InputScript, TextScriptPlaysFrameByFrame) {
    eng::LogCapture log;
    auto script = InputScript::Parse(R"(
# frame action arguments
0 key-down w
0 pad-connect 2 "Script Pad"
1 tap p
1 text "hi there"
2 mouse-move 100 50
2 mouse-down left
3 mouse-move 110 40
3 mouse-up left
3 wheel -1
4 key-up w
4 pad-axis 2 "pad left x" -0.5
4 pad-down 2 "pad a"
5 axis "Mouse2 X" 0.75
5 press Use
6 release Use
6 pad-disconnect 2
)",
                                     "script");
    // The raw string begins with a line break and a # line, so this also checks that blank lines
    // and comments raise no warning.
    EXPECT_TRUE(log.lines().empty());
    InputSystem input;
    input.SetMapping(eng::InputMapping::Parse(
        "[Use]\npositive = e\n[Jump]\npositive = pad a\n[Steer]\naxis = pad left x\n", "test"));
    // Script frames count from Play, not from the creation of the input system: the next
    // StartFrame after Play is frame 0.
    input.StartFrame(kDt);  // a frame before the script starts
    input.Play(script);
    auto& d = input.devices();

    input.StartFrame(kDt);  // 0
    EXPECT_TRUE(d.GetKeyDown(Key::W));
    // A fatal check, because the next line indexes the first pad.
    ASSERT_EQ(d.pads().size(), 1u);
    EXPECT_EQ(d.pads()[0].name, "Script Pad");

    input.StartFrame(kDt);  // 1
    // A tap puts the press and the release into one frame, so both edges read true together.
    EXPECT_TRUE(d.GetKeyDown(Key::P));
    EXPECT_TRUE(d.GetKeyUp(Key::P));
    EXPECT_EQ(d.inputString(), "hi there");
    // W went down in frame 0 and has no key-up line until frame 4, so it stays held through the
    // frames between.
    EXPECT_TRUE(d.GetKey(Key::W));

    input.StartFrame(kDt);  // 2
    EXPECT_EQ(d.mousePosition(), (Vec2{100, 50}));
    EXPECT_TRUE(d.GetMouseButtonDown(eng::MouseButton::Left));

    input.StartFrame(kDt);  // 3
    // The delta is the new position minus the old one: 110 - 100 = 10 and 40 - 50 = -10.
    EXPECT_EQ(d.mouseDelta(), (Vec2{10, -10}));
    EXPECT_TRUE(d.GetMouseButtonUp(eng::MouseButton::Left));
    EXPECT_EQ(d.mouseScrollDelta(), (Vec2{0, -1}));

    input.StartFrame(kDt);  // 4
    EXPECT_TRUE(d.GetKeyUp(Key::W));
    EXPECT_FLOAT_EQ(input.GetAxis("Steer"), -0.5f);
    EXPECT_TRUE(input.GetButtonDown("Jump"));

    input.StartFrame(kDt);  // 5
    // This name is not in the mapping above. The script's axis action feeds a value by name,
    // without any device.
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse2 X"), 0.75f);
    EXPECT_TRUE(input.GetButtonDown("Use"));
    // Frame 6 still has events waiting, so the script counts as playing. It stops counting as soon
    // as the StartFrame that plays the last event returns.
    EXPECT_TRUE(input.scriptPlaying());

    input.StartFrame(kDt);  // 6
    EXPECT_TRUE(input.GetButtonUp("Use"));
    // Pad a has been held since frame 4 and the script has no line that lets it go; unplugging the
    // pad must release it, or Jump would stay held.
    EXPECT_TRUE(input.GetButtonUp("Jump")) << "unplugged";
    EXPECT_TRUE(d.pads().empty());
    EXPECT_FALSE(input.scriptPlaying());
}

// The cases cover bad frame numbers, missing or surplus arguments, unknown names, an unclosed
// quote and words where numbers belong. Each must cost its own line and nothing after it.
TEST(InputScript, BadLinesAreLoggedAndSkipped) {
    const char* bad[] = {
        "x key-down w",           "-1 key-down w",        "3 key-down",       "3 key-down warp",
        "3 fly away",             "3 text \"unclosed",   "3 mouse-move 10",  "3 mouse-down thumb",
        "3 pad-axis 1 \"pad left z\" 0.5", "3 pad-down one \"pad a\"", "3 axis Horizontal much",
        "3 touch-down 0 5",       "3 focus-lost now",
    };
    for (const char* line : bad) {
        // A fresh capture for each case keeps the count of 1 from adding up over the loop.
        eng::LogCapture log;
        // The bad line comes first, hence "s:1:" in the warning. The good line after it shows that
        // parsing goes on.
        auto script = InputScript::Parse(std::string(line) + "\n4 key-down a\n", "s");
        EXPECT_EQ(log.Count("s:1: bad script line skipped"), 1) << line;
        ASSERT_EQ(script.events().size(), 1u) << line;
        EXPECT_EQ(script.events()[0].key, Key::A);
    }
}

// At sets the frame for the calls chained after it, and may go back or name a frame twice. Here
// frame 2 is filled before and after frame 0, yet playback follows frame numbers.
TEST(InputScript, BuiltInCodeInAnyOrderPlaysInFrameOrder) {
    InputScript script;
    script.At(2).KeyUp(Key::Space).At(0).KeyDown(Key::Space).At(2).Type("x");
    EXPECT_EQ(script.lastFrame(), 2);
    InputSystem input;
    input.Play(script);
    input.StartFrame(kDt);
    EXPECT_TRUE(input.devices().GetKeyDown(Key::Space));
    input.StartFrame(kDt);
    EXPECT_TRUE(input.devices().GetKey(Key::Space));
    input.StartFrame(kDt);
    EXPECT_TRUE(input.devices().GetKeyUp(Key::Space));
    EXPECT_EQ(input.devices().inputString(), "x");
}

TEST(InputScript, SameScriptGivesTheSameReadings) {
    // Each run builds its own input system and script, so equal results can't come from state
    // carried over.
    auto run = [] {
        InputSystem input;
        input.LoadMapping(std::string(BRAKK_CONTENT_DIR) + "/Input/Controls.txt");
        InputScript script;
        // D is held alone in frames 0 to 4, both keys in 5 and 6, A alone in 7 to 11, and nothing
        // from 12 on. The readings checked below fall inside those spans.
        script.At(0).KeyDown(Key::D).At(5).KeyDown(Key::A).At(7).KeyUp(Key::D).At(12).KeyUp(Key::A);
        input.Play(script);
        std::vector<float> values;
        for (int i = 0; i < 20; ++i) {
            input.StartFrame(kDt);
            values.push_back(input.GetAxis("Horizontal"));
        }
        return values;
    };
    auto first = run();
    // Exact comparison of floats is intended: the same events with the same frame length must
    // repeat the same arithmetic.
    EXPECT_EQ(first, run());
    EXPECT_GT(first[4], 0.0f);
    EXPECT_LT(first[10], 0.0f);
    // Seven frames after the last release the axis must have come back to exactly zero, not merely
    // close to it.
    EXPECT_EQ(first[19], 0.0f);
}

TEST(InputScript, LoadsAScriptFileForAHeadlessRun) {
    eng::LogCapture log;
    InputSystem input;
    input.LoadMapping(std::string(BRAKK_CONTENT_DIR) + "/Input/Controls.txt");
    input.Play(InputScript::Load(std::string(BRAKK_TEST_FIXTURES) + "/Input/WalkAndJump.txt"));
    int jumps = 0;
    float most = 0;
    // Sixty frames make one second. Counting GetButtonDown counts presses, whereas GetButton would
    // count the frames the button is held.
    for (int i = 0; i < 60; ++i) {
        input.StartFrame(kDt);
        jumps += input.GetButtonDown("Jump") ? 1 : 0;
        most = std::max(most, input.GetAxis("Horizontal"));
    }
    EXPECT_EQ(jumps, 1);
    EXPECT_FLOAT_EQ(most, 1.0f);
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
    // This must come before the missing file is loaded, since that load adds a warning to the same
    // capture.
    EXPECT_TRUE(log.lines().empty());

    auto missing = InputScript::Load(std::string(BRAKK_TEST_FIXTURES) + "/Input/NoSuchScript.txt");
    EXPECT_TRUE(missing.events().empty());
    EXPECT_EQ(log.Count("Cannot read the input script"), 1);
}

// Device finger ids 10, 11 and 12 come out as small numbers. A number is taken again once its
// touch has ended and left the list.
TEST(InputScript, FingersGoThroughTheirPhases) {
    InputSystem input;
    InputScript script;
    script.At(0).TouchDown(10, {100, 80}).TouchDown(11, {600, 80});
    script.At(1).TouchMove(10, {130, 90});
    script.At(3).TouchUp(10, {130, 90});
    script.At(4).TouchDown(12, {50, 50});
    script.At(5).FocusLost();
    input.Play(script);
    auto phases = [&] {
        std::vector<std::pair<int, TouchPhase>> out;
        for (const auto& t : input.devices().touches()) out.emplace_back(t.fingerId, t.phase);
        return out;
    };
    using P = std::vector<std::pair<int, TouchPhase>>;
    input.StartFrame(kDt);
    EXPECT_EQ(phases(), (P{{0, TouchPhase::Began}, {1, TouchPhase::Began}}));
    input.StartFrame(kDt);
    EXPECT_EQ(phases(), (P{{0, TouchPhase::Moved}, {1, TouchPhase::Stationary}}));
    // Finger 10 moved from (100, 80) to (130, 90), which gives (30, 10).
    EXPECT_EQ(input.devices().touches()[0].deltaPosition, (Vec2{30, 10}));
    input.StartFrame(kDt);
    EXPECT_EQ(phases(), (P{{0, TouchPhase::Stationary}, {1, TouchPhase::Stationary}}));
    input.StartFrame(kDt);
    EXPECT_EQ(phases(), (P{{0, TouchPhase::Ended}, {1, TouchPhase::Stationary}}));
    input.StartFrame(kDt);
    // The list keeps the order in which touches began, so the new finger comes second although it
    // has the lower number.
    EXPECT_EQ(phases(), (P{{1, TouchPhase::Stationary}, {0, TouchPhase::Began}})) << "number 0 is free again";
    input.StartFrame(kDt);
    EXPECT_EQ(phases(), (P{{1, TouchPhase::Canceled}, {0, TouchPhase::Canceled}}));
    input.StartFrame(kDt);
    EXPECT_TRUE(input.devices().touches().empty());
}

// Both events arrive before a single StartFrame. The release is held back one frame, so code that
// polls once per frame still sees the touch begin and end.
TEST(InputScript, TapWithinOneFrameShowsBeganThenEnded) {
    InputSystem input;
    input.devices().TouchDown(5, {10, 10});
    input.devices().TouchUp(5, {12, 10});
    input.StartFrame(kDt);
    ASSERT_EQ(input.devices().touches().size(), 1u);
    EXPECT_EQ(input.devices().touches()[0].phase, TouchPhase::Began);
    input.StartFrame(kDt);
    ASSERT_EQ(input.devices().touches().size(), 1u);
    EXPECT_EQ(input.devices().touches()[0].phase, TouchPhase::Ended);
    input.StartFrame(kDt);
    EXPECT_TRUE(input.devices().touches().empty());
}

}  // namespace
