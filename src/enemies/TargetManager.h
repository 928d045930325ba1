#pragma once
// The one lookup every computer-controlled unit (soldiers, the boss, vehicles, turrets) and the
// spawners and pick-ups share: the player, on foot or in the vehicle he drives, as seen from the
// asking object. Worked out anew on every call; nothing is kept but the last levelled point.
#include "core/data/GameState.h"
#include "enemies/TargetData.h"
#include "engine/scene/GameObject.h"

namespace brakk {

class TargetManager {
public:
    TargetManager() = delete;

    struct State {
        eng::Vec3 SetVec;  // the last call's target point at the asker's height
    };
    static State& state() { return GameState::Of<State>(); }

    static TargetData GetTargetData(const eng::GameObject& asker);
};

}  // namespace brakk
