#pragma once
// Where and how to create one thing: the object it belongs to (a spawner, or the parent of things
// placed in the level), its position, an offset and its rotation.
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/scene/GameObject.h"

namespace brakk {

struct SpawnData {
    eng::Ref<eng::GameObject> gameObject;
    eng::Vec3 position;
    eng::Vec3 offset;
    eng::Quat rotation;

    // For a thing placed in the level: it belongs to parent and starts where placed is.
    static SpawnData Existing(eng::GameObject* parent, const eng::GameObject& placed) {
        SpawnData d;
        d.gameObject = parent;
        d.position = placed.transform().position();
        d.rotation = placed.transform().rotation();
        return d;
    }
};

}  // namespace brakk
