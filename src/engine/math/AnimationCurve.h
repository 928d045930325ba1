#pragma once
// A curve through keys with tangents (cubic Hermite between neighbouring keys), held at the end
// values outside the keys. Used for speed factors and easing.
#include <vector>

namespace eng {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving the key

    template <class V>
    void Reflect(V& v) {
        v("time", time);
        v("value", value);
        v("inTangent", inTangent);
        v("outTangent", outTangent);
    }
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);

    // Keys must be in time order (the constructor sorts them); an empty curve is 0 everywhere.
    float Evaluate(float time) const;

    std::vector<Keyframe> keys;

    template <class V>
    void Reflect(V& v) {
        v("keys", keys);
    }
};

}  // namespace eng
