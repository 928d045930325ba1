#pragma once
// The pause key: P, Escape or the "Joystick Pause" button, released this frame, toggles the pause
// while pausing is allowed. A plain object made at start-up (Scripts::state().inputManager), driven by
// the level once a mission is set up.
#include "engine/scene/Object.h"

namespace brakk {

class InputManager : public eng::Object {
public:
    InputManager();
    void Update();
};

}  // namespace brakk
