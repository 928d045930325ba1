#pragma once
// Owns every scene object and runs their life cycle: activation, the per-phase hooks, timed
// sequences, delayed calls and end-of-frame destroys.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Sequence.h"

namespace eng {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    const std::vector<Transform*>& roots() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }

    // Destroying is deferred to the end of the frame, or by delay game seconds.
    void Destroy(GameObject* object, float delay = 0);
    void Destroy(Component* component, float delay = 0);
    // At once; safe inside a callback of the object (the running hook finishes on a dead-marked object).
    void DestroyImmediate(GameObject* object);
    void DestroyAll();

    // Frame phases, called by the engine.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void ResumeSequences(bool physicsStep);
    void RunInvokes();
    void FlushDestroys();
    void BroadcastFocus(bool focused);
    // Calls f(component) for every live component of type T.
    template <class T, class F>
    void ForEachLive(F&& f) {
        for (size_t i = 0; i < live_.size(); ++i)
            if (Component* c = live_[i])
                if (T* t = dynamic_cast<T*>(c)) f(*t);
    }

    // Sequences and delayed calls (through Component).
    SequenceId StartSequence(Component& owner, Sequence sequence);
    void StopSequence(SequenceId id);
    void StopSequences(const Component& owner);
    void AddInvoke(Component& owner, std::string_view method, float delay, float repeat);
    void CancelInvokes(const Component& owner, std::string_view method, bool all);
    bool IsInvoking(const Component& owner, std::string_view method) const;

    size_t liveComponentCount() const;

private:
    friend class GameObject;
    friend class Transform;
    friend class Component;
    std::vector<Transform*>& rootList() { return roots_; }
    // The lists of live components whose step, frame or after-update hooks are called.
    static constexpr int kStepPhase = 0, kFramePhase = 1, kAfterUpdatePhase = 2;
    void LeavePhase(Component& c, int phase);
    template <class F>
    void RunPhase(int phase, F&& hook);
    void Register(GameObject* object);
    void OnComponentAdded(Component& c);
    void SetLive(Component& c, bool live);
    void WakeAndEnable(Component& c);
    void ActivateChanged(GameObject& root);
    void DestroyNow(GameObject* object);
    void RemoveComponentNow(Component& c);
    void Resume(SequenceRun& run);
    void SweepSequences();

    struct TimedDestroy {
        Ref<Object> target;
        double at;
    };
    struct PendingInvoke {
        Ref<Component> owner;
        std::string method;
        double at;
        float repeat;
        bool cancelled = false;
    };

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
    std::vector<Component*> live_;
    std::vector<Component*> phases_[3];
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<std::unique_ptr<SequenceRun>> sequences_;
    std::vector<PendingInvoke> invokes_;
    // Destroyed at once but freed at the end of the frame, in case a hook of theirs is still running.
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> graveyardComponents_;
    SequenceId nextSequenceId_ = 1;
    bool liveHoles_ = false;
};

// Shorthands used everywhere, on the running engine's world.
void Destroy(GameObject* object, float delay = 0);
void Destroy(Component* component, float delay = 0);
void DestroyImmediate(GameObject* object);

}  // namespace eng
