#pragma once
// Resets of a transform's local pose, shared by the pools and whoever places copies.
#include "engine/scene/GameObject.h"

namespace brakk {

class TransformExtensions {
public:
    // Local position zero, local rotation identity, local scale one.
    static void Reset(eng::Transform& t);
    static void ResetToParent(eng::Transform& t, eng::GameObject& parent);
    // World position zero and local rotation identity; the scale stays.
    static void ResetExcludeScale(eng::Transform& t);
};

}  // namespace brakk
