// Choosing a control for a name: the controls file's names of keys, mouse and pad buttons both ways,
// the first control that went down in a frame, and a mapping changed and put back in use.
#include <gtest/gtest.h>

#include "engine/input/InputMapping.h"
#include "engine/input/InputSystem.h"

namespace {

using eng::InputControl;
using eng::InputSystem;
using eng::Key;

// Covers what a screen for choosing controls needs. InputControl turns a text name into a control
// and back, ControlDown reports the control that was pressed in the current frame, and a mapping
// can be edited and handed to SetMapping again. Presses pass through StartFrame here too, so a
// control is reported for one frame and not for as long as it is held.
constexpr float kDt = 1.0f / 60.0f;

// Name must return the very text that FromName accepted, so that a control written out by name can
// be read in again. The list takes in keys, mouse buttons and pad buttons.
TEST(InputControlChoice, NamesReadBackAsTheControlsTheyName) {
    for (const char* name : {"space", "left shift", "a", "0", "keypad enter", "f12", "mouse left", "mouse forward",
                             "pad a", "pad back", "pad dpad right", "pad right shoulder"}) {
        SCOPED_TRACE(name);
        std::optional<InputControl> control = InputControl::FromName(name);
        // ASSERT rather than EXPECT, because the next line dereferences the optional.
        ASSERT_TRUE(control);
        EXPECT_EQ(control->Name(), name);
    }
    EXPECT_FALSE(InputControl::FromName("pad left x")) << "an axis is no button";
    EXPECT_FALSE(InputControl::FromName("nokey"));
    EXPECT_EQ(InputControl::FromName("pad b")->kind, InputControl::Kind::Pad);
    EXPECT_EQ(InputControl::FromName("mouse right")->kind, InputControl::Kind::Mouse);
}

// ControlDown looks at keys, mouse buttons and pad buttons alike. It returns an empty optional
// when nothing went down, and such a value never equals a control, so the comparisons also prove
// that one was found.
TEST(InputControlChoice, TheFirstControlDownThisFrameIsChosenAndOnlyInThatFrame) {
    InputSystem input;
    input.StartFrame(kDt);
    EXPECT_FALSE(input.ControlDown());

    input.devices().KeyDown(Key::J);
    input.StartFrame(kDt);
    EXPECT_EQ(input.ControlDown(), InputControl::Of(Key::J));
    input.StartFrame(kDt);
    EXPECT_FALSE(input.ControlDown()) << "still held is not a new choice";

    input.devices().MouseButtonDown(eng::MouseButton::Middle);
    input.StartFrame(kDt);
    EXPECT_EQ(input.ControlDown(), InputControl::Of(eng::MouseButton::Middle));

    input.devices().ConnectPad(3, "Pad");
    input.StartFrame(kDt);
    input.devices().PadButtonDown(3, eng::PadButton::Y);
    input.StartFrame(kDt);
    EXPECT_EQ(input.ControlDown(), InputControl::Of(eng::PadButton::Y));
}

// Replaces both controls of Jump with J, then checks that Space, one of the old ones, no longer
// works.
TEST(InputControlChoice, AChangedMappingServesTheNameFromTheNextFrame) {
    InputSystem input;
    eng::InputMapping mapping = eng::InputMapping::Parse("[Jump]\npositive = space, pad a\n", "test");
    input.SetMapping(mapping);
    // This edits the test's own mapping object, and the second SetMapping call puts the change in
    // use.
    mapping.bindings()[0].positive = {InputControl::Of(Key::J)};
    input.SetMapping(mapping);
    EXPECT_EQ(input.mapping().bindings()[0].positive.size(), 1u);

    input.devices().KeyDown(Key::Space);
    input.StartFrame(kDt);
    EXPECT_FALSE(input.GetButton("Jump"));
    input.devices().KeyDown(Key::J);
    input.StartFrame(kDt);
    EXPECT_TRUE(input.GetButton("Jump"));
}

}  // namespace
