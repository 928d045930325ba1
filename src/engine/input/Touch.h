#pragma once
// A finger on the screen, in screen pixels with the origin at the bottom left.
#include "engine/math/Vec.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;  // small and stable while the finger is down; freed numbers are reused
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace eng
