#pragma once
// A player who knows nothing of the mission: runs on, weaves left and right, turns, fires in
// bursts, throws a grenade now and then, jumps and changes weapons, for the seconds given.
#include "engine/input/InputScript.h"

namespace brakk::test {

inline eng::InputScript MissionPlayer(float seconds, float frameTime) {
    auto at = [frameTime](float time) { return int(time / frameTime); };
    eng::InputScript script;
    script.At(0).KeyDown(eng::Key::W);
    for (float t = 0.5f; t < seconds; t += 3.0f) {
        script.At(at(t)).MouseDown(eng::MouseButton::Left);
        script.At(at(t + 1.5f)).MouseUp(eng::MouseButton::Left);
    }
    for (float t = 1.0f; t < seconds; t += 2.0f) script.At(at(t)).MouseMoveBy({int(t) % 8 < 4 ? 90.0f : -70.0f, 0});
    for (float t = 3.0f; t < seconds; t += 6.0f) {
        eng::Key side = int(t) % 12 < 6 ? eng::Key::A : eng::Key::D;
        script.At(at(t)).KeyDown(side).At(at(t + 2.0f)).KeyUp(side);
    }
    for (float t = 4.0f; t < seconds; t += 5.0f) script.At(at(t)).Tap(eng::Key::Space);
    for (float t = 7.0f; t < seconds; t += 7.0f)
        script.At(at(t)).MouseDown(eng::MouseButton::Right).At(at(t) + 1).MouseUp(eng::MouseButton::Right);
    for (float t = 11.0f; t < seconds; t += 11.0f) script.At(at(t)).Tap(eng::Key::Tab);
    return script;
}

}  // namespace brakk::test
