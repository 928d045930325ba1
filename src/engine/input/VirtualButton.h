#pragma once
// A button pressed and released by code, such as an on-screen button. Presses and releases show
// from the next frame start, as device buttons do, so a press released in the same frame still
// reads as pressed for one frame.
#include <string>

#include "engine/input/ButtonState.h"

namespace eng {

class VirtualButton {
public:
    explicit VirtualButton(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    void Pressed() { state_.Press(); }
    void Released() { state_.Release(); }
    bool GetButton() const { return state_.held(); }
    bool GetButtonDown() const { return state_.down(); }
    bool GetButtonUp() const { return state_.up(); }
    void Latch() { state_.Latch(); }

private:
    std::string name_;
    ButtonState state_;
};

}  // namespace eng
