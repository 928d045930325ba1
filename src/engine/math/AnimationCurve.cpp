/*
 * Evaluates keyframed curves and fills in their tangents. KeyAfter picks the segment for a time
 * and EvaluateBefore blends the two keys around it, so both rely on keys being in time order. The
 * tangent setters overwrite the slopes of all keys from their neighbours, and need calling again
 * after keys change.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

AnimationCurve::AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) {
    // A stable sort keeps keys with equal times in the order given, which decides the direction of
    // a jump.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

size_t AnimationCurve::KeyAfter(float time) const {
    if (keys.empty() || !(time > keys.front().time)) return 0;  // NaN lands here too
    // From here on the time lies strictly inside the keys, so the search finds a later key. With
    // keys at 0, 1 and 2, time 1 gives index 2.
    if (time >= keys.back().time) return keys.size();
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    return static_cast<size_t>(next - keys.begin());
}

float AnimationCurve::EvaluateBefore(size_t next, float time) const {
    if (keys.empty()) return 0;
    if (next == 0) return keys.front().value;
    if (next >= keys.size()) return keys.back().value;
    const Keyframe& b = keys[next];
    const Keyframe& a = keys[next - 1];
    float span = b.time - a.time;
    // Guards the division below; sorted keys with an index from KeyAfter give a positive span.
    if (span <= 0) return b.value;
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    // The position in the segment, 0 to 1. Halfway, the values weigh 0.5 each and the tangents
    // 0.125 and -0.125. Tangents are slopes per unit of time, hence the factor span.
    float s = (time - a.time) / span;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

void AnimationCurve::SetLinearTangents() {
    auto slope = [&](size_t from, size_t to) {
        float dt = keys[to].time - keys[from].time;
        return dt > 0 ? (keys[to].value - keys[from].value) / dt : 0.0f;
    };
    for (size_t i = 0; i < keys.size(); ++i) {
        keys[i].inTangent = i > 0 ? slope(i - 1, i) : 0;
        keys[i].outTangent = i + 1 < keys.size() ? slope(i, i + 1) : 0;
    }
}

// An inner key takes the slope between its two neighbours: values 0, 1, 4 at times 0, 1, 2 give
// the middle key 2.
void AnimationCurve::SetSmoothTangents(bool loop) {
    size_t n = keys.size();
    for (size_t i = 0; i < n; ++i) {
        float slope = 0;
        if (i > 0 && i + 1 < n) {
            float dt = keys[i + 1].time - keys[i - 1].time;
            if (dt > 0) slope = (keys[i + 1].value - keys[i - 1].value) / dt;
        }
        keys[i].inTangent = keys[i].outTangent = slope;
    }
    // Needs three keys so that the seam has a neighbour on each side. Values 0, 1, -1, 0 at times
    // 0 to 3 give both ends (1 - -1) / 2 = 1.
    if (loop && n >= 3 && keys.front().value == keys.back().value) {
        // Across the seam the neighbours are the last but one key and the second.
        float dt = (keys[1].time - keys[0].time) + (keys[n - 1].time - keys[n - 2].time);
        float slope = dt > 0 ? (keys[1].value - keys[n - 2].value) / dt : 0;
        keys.front().inTangent = keys.front().outTangent = slope;
        keys.back().inTangent = keys.back().outTangent = slope;
    }
}

void AnimationCurve::SetStepTangents() {
    // EvaluateBefore takes a non-finite tangent as a step.
    for (Keyframe& k : keys) k.inTangent = k.outTangent = std::numeric_limits<float>::infinity();
}

}  // namespace eng
