#pragma once
// A keyframed clip: local position, rotation (Euler degrees) and scale of named parts, plus events
// at clip times that call methods by name on the animated object's components.
#include <array>
#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/reflect/ClassRegistry.h"

namespace eng {

enum class ClipProperty { Position, Rotation, Scale };

struct ClipTrack {
    // Path from the animated object ("Hips/LegL"); empty for the object itself, whose tracks are
    // root motion and never set its pose directly.
    std::string path;
    ClipProperty property = ClipProperty::Position;
    std::array<AnimationCurve, 3> curves;
    // Index of (path, property) in the set-up's list of animated properties; -1 for root tracks.
    int target = -1;
    // The three curves have the same key times (as a set-up file's [time, x, y, z] keys give).
    bool sharedTimes = false;
    // Curves that are 0 everywhere (most of a figure's turns are about one axis); see FindZeros.
    std::array<bool, 3> zero{};

    // Marks the curves whose every key is +0 with a flat or held tangent: they evaluate to +0
    // exactly, so skipping them changes no bit of the pose.
    void FindZeros();

    Vec3 Evaluate(float time) const {
        if (!sharedTimes) return {curves[0].Evaluate(time), curves[1].Evaluate(time), curves[2].Evaluate(time)};
        if (zero[0] && zero[1] && zero[2]) return {};
        size_t next = curves[0].KeyAfter(time);
        auto at = [&](int i) { return zero[i] ? 0.0f : curves[i].EvaluateBefore(next, time); };
        return {at(0), at(1), at(2)};
    }
};

struct AnimationEvent {
    float time = 0;
    std::string function;
    MessageArg arg;
};

struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<ClipTrack> tracks;
    std::vector<AnimationEvent> events;  // in time order
    int rootPositionTrack = -1;  // indices into tracks
    int rootRotationTrack = -1;

    // Time into the clip for a playing time that runs on from the start.
    float LocalTime(double playTime) const;
};

}  // namespace eng
