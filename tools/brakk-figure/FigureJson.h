#pragma once
// Numbers as the figure's files write them: rounded, so the committed text stays short and the
// same on every machine.
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/math/Vec.h"

namespace brakk::tools {

inline double Round(double v) {
    double r = std::round(v * 1000.0) / 1000.0;
    return r == 0 ? 0.0 : r;  // no "-0.0"
}
inline nlohmann::ordered_json Arr(const eng::Vec2& v) { return nlohmann::ordered_json::array({Round(v.x), Round(v.y)}); }
inline nlohmann::ordered_json Arr(const eng::Vec3& v) {
    return nlohmann::ordered_json::array({Round(v.x), Round(v.y), Round(v.z)});
}

}  // namespace brakk::tools
