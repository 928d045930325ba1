#pragma once
// Surface response of a collider: friction and bounciness, and how two surfaces combine them.
#include <memory>
#include <string>
#include <string_view>

#include "engine/reflect/EnumInfo.h"

namespace eng {

enum class PhysicsMaterialCombine { Average, Minimum, Multiply, Maximum };
BRAKK_ENUM(PhysicsMaterialCombine, Average, Minimum, Multiply, Maximum)

struct PhysicsMaterial {
    std::string name;
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0;
    PhysicsMaterialCombine frictionCombine = PhysicsMaterialCombine::Average;
    PhysicsMaterialCombine bounceCombine = PhysicsMaterialCombine::Average;

    template <class V>
    void Reflect(V& v) {
        v("dynamicFriction", dynamicFriction);
        v("staticFriction", staticFriction);
        v("bounciness", bounciness);
        v("frictionCombine", frictionCombine);
        v("bounceCombine", bounceCombine);
    }

    // The material file at a resource path ("PhysicMaterials/ObjectPhysics_Material"), loaded once;
    // none and a log line when it is missing or broken.
    static std::shared_ptr<const PhysicsMaterial> Load(std::string_view path);
    static const PhysicsMaterial& Default();

    // The combined value of two surfaces: the stronger mode of the two wins
    // (Maximum over Multiply over Minimum over Average).
    static float Combine(float a, PhysicsMaterialCombine modeA, float b, PhysicsMaterialCombine modeB);
};

}  // namespace eng
