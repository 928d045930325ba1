#pragma once
// Plays an animator set-up on an object and its parts: parameters drive transitions between states
// on each layer, the layers' clips pose the parts, and clip events call methods by name on the
// object's components (the current and the incoming state's events; none from a layer at weight 0;
// nobody needs to receive them). A part that some clip of the set-up animates returns to the pose
// it had when the animator first ran whenever no playing state animates it.
// Unknown parameters, states and layers do nothing and log one line.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/scene/Component.h"

namespace eng {

class Animator : public Component {
public:
    // Play's time for "start from the beginning unless the state already plays".
    static constexpr float kKeepPlaying = -std::numeric_limits<float>::infinity();

    // Resource path of the set-up ("Animators/JointedFigure").
    std::string controller;
    // While on, the clips' own tracks of the object move it (as deltas), or go to an
    // "OnAnimatorMove" method when one of the object's components has it.
    bool applyRootMotion = false;
    float speed = 1;

    template <class V>
    void Reflect(V& v) {
        Component::Reflect(v);
        v("controller", controller);
        v("applyRootMotion", applyRootMotion);
        v("speed", speed);
    }

    void Awake() override;
    void Update() override;

    // Replaces the set-up: parameters back to their defaults, every layer in its default state.
    void SetController(std::shared_ptr<const AnimatorController> setUp);
    const AnimatorController* runtimeController() const { return setUp_.get(); }
    // Finds the animated parts again (after parts were added, renamed or replaced).
    void Rebind() { bound_ = false; }

    bool HasParameter(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    int layerCount() const { return static_cast<int>(layers_.size()); }
    int GetLayerIndex(std::string_view name) const;
    float GetLayerWeight(int layer) const;
    // The base layer always counts fully.
    void SetLayerWeight(int layer, float weight);

    // Jumps to a state; layer -1 takes the first layer that has it. normalizedTime 0 starts it from
    // the beginning even when it already plays; kKeepPlaying leaves a playing state alone.
    void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepPlaying);
    // Blends from the current state into another over duration seconds.
    void CrossFade(std::string_view state, float duration, int layer = -1);
    // The layer's current state from its start.
    void RestartState(int layer);

    // Empty for an unknown layer.
    std::string_view GetCurrentStateName(int layer) const;
    std::string_view GetNextStateName(int layer) const;
    bool IsInTransition(int layer) const;
    // Seconds of clip time since the current state started (runs on past the end).
    float GetCurrentStateTime(int layer) const;
    // Complete plays of the state's clip (1.5: half-way through the second loop).
    float GetCurrentStateNormalizedTime(int layer) const;

    // The movement the clips gave the object in the last update, in world space.
    const Vec3& deltaPosition() const { return deltaPosition_; }
    const Quat& deltaRotation() const { return deltaRotation_; }

    // One update of dt seconds (Update passes the frame time).
    void Advance(float dt);

private:
    struct Playback {
        int state = -1;
        double time = 0;  // in plays of the state: 1.5 is half-way through the second loop
        double previous = 0;
        bool fresh = true;  // events at its start time still due
    };
    struct LayerRun {
        Playback current, next;
        bool inTransition = false;
        float blendElapsed = 0, blendDuration = 0;
        float weight = 1;
    };
    struct Binding {
        Ref<GameObject> part;
        ClipProperty property = ClipProperty::Position;
        Vec3 restVector;
        Quat restRotation;
    };
    struct PoseValue {
        Vec3 v;
        Quat q;
    };
    struct Accumulated {
        Vec3 v;
        Quat q{0, 0, 0, 0};
        float weight = 0;
    };
    struct Motion {
        const AnimationClip* clip;
        float weight;
    };

    int Parameter(std::string_view name, AnimatorParameterType type, const char* use) const;
    const LayerRun* LayerAt(int layer) const;
    const AnimatorState* StateOf(int layer, const Playback& p) const;
    // The clips a playing state mixes now; their weights add up to 1.
    const std::vector<Motion>& Mix(int layer, const Playback& p) const;
    double LengthOf(int layer, const Playback& p) const;
    void Start(Playback& p, int state, float normalizedTime);
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool ExitTimeReached(int layer, const AnimatorTransition& t, const Playback& p) const;
    void CheckTransitions(int layer);
    void StartTransition(int layer, int state, float duration, float offset);
    void Bind();
    void Sample(int layer);
    void Accumulate(const ClipTrack& track, float time, float weight);
    void CollectEvents(int layer, const Playback& p);
    void ComputeRootMotion();
    void ApplyPose();
    void FireEvents();
    void WarnOnce(const std::string& what) const;

    std::shared_ptr<const AnimatorController> setUp_;
    std::vector<float> values_;
    std::vector<LayerRun> layers_;
    std::vector<Binding> bindings_;
    std::vector<PoseValue> pose_;
    std::vector<Accumulated> accumulated_;
    std::vector<uint32_t> stamp_;
    std::vector<int> touched_;
    uint32_t pass_ = 0;
    // The last mix of each state of each layer, with the bits of the blend parameters it was for.
    struct MixMemo {
        bool valid = false;
        uint32_t x = 0, y = 0;
        std::vector<Motion> motions;
    };
    mutable std::vector<std::vector<MixMemo>> mixes_;
    std::vector<const AnimationEvent*> dueEvents_;
    Vec3 deltaPosition_;
    Quat deltaRotation_;
    bool bound_ = false;
};

}  // namespace eng
