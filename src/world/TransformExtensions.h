#pragma once
#include "engine/scene/GameObject.h"

namespace brakk {

class TransformExtensions {
public:
    // Local position zero, local rotation identity, local scale one.
    static void Reset(eng::Transform& t);
    static void ResetToParent(eng::Transform& t, eng::GameObject& aParent);
    // World position zero and local rotation identity; the scale stays.
    static void ResetExcludeScale(eng::Transform& t);
};

}  // namespace brakk
