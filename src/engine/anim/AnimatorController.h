#pragma once
// An animator set-up: parameters, clips, and layers of states joined by transitions. Set-ups are
// content (JSON under content/Animators), shared read-only by every animator that uses them:
//   { "parameters": [ {"name": "Walk", "type": "bool"}, {"name": "Vertical", "type": "float", "default": 0},
//                     {"name": "Wave", "type": "trigger"} ],
//     "clips": [ {"name": "Walk", "length": 1, "loop": true,
//                 "tracks": [ {"path": "Hips/LegL", "rotation": [[0, -28, 0, 0], [0.5, 22, 0, 0], [1, -28, 0, 0]],
//                              "interpolation": "smooth"} ],
//                 "events": [ {"time": 0.5, "function": "PlaySFX", "string": "Step_3"} ]} ],
//     "layers": [ {"name": "Base", "weight": 1, "defaultState": "Idle",
//                  "states": [ {"name": "Idle", "clip": "Idle"}, {"name": "Walk", "clip": "Walk", "speed": 1} ],
//                  "transitions": [ {"from": "Idle", "to": "Walk", "duration": 0.25, "when": [{"parameter": "Walk"}]},
//                                   {"from": "*", "to": "Wave", "exitTime": 0.9, "offset": 0,
//                                    "when": [{"parameter": "Vertical", "greater": 0.1}]} ]} ] }
// Track keys are [time, x, y, z]: local position, rotation (Euler degrees) or scale of the part at
// that path below the animated object; interpolation "smooth" (default), "linear" or "step". Tracks
// with the path "" are root motion. A clip's length defaults to its last key. Conditions test a bool
// ("is": true by default), a float ("greater" or "less") or a trigger (set; used up by the
// transition). exitTime is in loops of the source state, duration in seconds, "from": "*" is any
// state. A state without a clip animates nothing; on a layer above the base it lets the layers
// below show through. A blend state names float parameters instead of a clip:
//   {"name": "Move", "blend": {"parameter": "Vertical", "clips": [{"clip": "Back", "at": -1}, {"clip": "Walk", "at": 1}]}}
//   {"name": "Move", "blend": {"parameters": ["Horizontal", "Vertical"],
//                              "clips": [{"clip": "Idle", "at": [0, 0]}, {"clip": "Walk", "at": [0, 1]}, ...]}}
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace eng {

enum class AnimatorParameterType { Bool, Float, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0;  // bools and triggers: 0 or 1
};

enum class ConditionMode { If, IfNot, Greater, Less };

struct TransitionCondition {
    int parameter = -1;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int from = -1;  // -1: from any state
    int to = -1;
    std::vector<TransitionCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;   // normalized time of the source state
    float duration = 0;   // blend, seconds
    float offset = 0;     // normalized start time in the target state
    bool canTransitionToSelf = false;
};

// One clip of a blend state, placed at a value of the blend parameter (or a point of the two).
struct BlendMotion {
    int clip = -1;
    Vec2 at;
};

struct AnimatorState {
    std::string name;
    int clip = -1;  // none (and no blend): the state animates nothing
    float speed = 1;
    // A blend state mixes its clips by one float parameter (blendY < 0) or a point of two;
    // the clips keep in step, each at the same fraction of its length.
    std::vector<BlendMotion> blend;
    int blendX = -1, blendY = -1;
};

struct AnimatorLayer {
    std::string name;
    float weight = 1;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // any-state transitions first, then in file order

    int FindState(std::string_view state) const;
};

// One animated (part, property) pair; every clip track that drives it points here.
struct AnimatedProperty {
    std::string path;
    ClipProperty property = ClipProperty::Position;
};

class AnimatorController {
public:
    // Throws ContentError naming the file and the faulty entry.
    static std::shared_ptr<const AnimatorController> Parse(const std::string& text, const std::string& fileName);
    // A set-up by resource path ("Animators/JointedFigure"), parsed once; none and one log line
    // when it is missing or broken.
    static std::shared_ptr<const AnimatorController> Load(std::string_view path);

    const std::string& name() const { return name_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimationClip>& clips() const { return clips_; }
    const std::vector<AnimatorLayer>& layers() const { return layers_; }
    const std::vector<AnimatedProperty>& properties() const { return properties_; }

    int FindParameter(std::string_view parameter) const;
    int FindLayer(std::string_view layer) const;

private:
    friend class AnimatorControllerParser;
    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimationClip> clips_;
    std::vector<AnimatorLayer> layers_;
    std::vector<AnimatedProperty> properties_;
};

}  // namespace eng
