#pragma once
// A curve through keys with tangents (cubic Hermite between neighbouring keys), held at the end
// values outside the keys. Used for speed factors and easing.
#include <cstddef>
#include <vector>

namespace eng {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving the key; infinite on either side of a segment holds the value (a step)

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
    float Evaluate(float time) const { return EvaluateBefore(KeyAfter(time), time); }
    // Evaluate in two steps, so that curves with the same key times search them once: the index
    // of the first key later than time (0 up to the first key, the key count from the last on),
    // and the value at time given that index.
    size_t KeyAfter(float time) const;
    float EvaluateBefore(size_t next, float time) const;

    // Tangents from the neighbouring keys: straight lines between keys.
    void SetLinearTangents();
    // Catmull-Rom slopes, flat at the ends; a looping curve whose ends agree takes its end slopes
    // across the seam, so a cycle runs on without a kink.
    void SetSmoothTangents(bool loop);
    // Each key's value holds until the next key.
    void SetStepTangents();

    std::vector<Keyframe> keys;

    template <class V>
    void Reflect(V& v) {
        v("keys", keys);
    }
};

}  // namespace eng
