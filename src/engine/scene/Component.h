#pragma once
// Behaviour attached to a scene object. The engine calls the hooks below; inactive objects and
// disabled components get none of the frame or step hooks.
#include <string_view>

#include "engine/reflect/ClassRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/time/Sequence.h"

namespace eng {

struct Collision;
class Collider;
struct ControllerColliderHit;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const { return owner_->transform(); }
    const std::string& name() const { return owner_->name(); }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return live_; }
    // Destroy was called on it; it is gone at the end of the frame.
    bool destroyPending() const { return removed_; }

    template <class T>
    T* GetComponent() const {
        return owner_->GetComponent<T>();
    }

    // Timed sequences: stop when the object is deactivated or this component destroyed.
    SequenceId StartSequence(Sequence sequence);
    void StopSequence(SequenceId id);
    void StopAllSequences();

    // Calls the method registered under that name after delay game seconds (then every repeatRate s).
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float repeatRate);
    void CancelInvoke(std::string_view method);
    void CancelInvoke();
    bool IsInvoking(std::string_view method) const;

    // Hooks. Whether a class has a step, frame or after-update hook of its own is found out by the
    // first call: these defaults take the component off that phase's list until it is enabled anew,
    // so a world full of scenery costs no calls per frame.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit&) {}

    template <class V>
    void Reflect(V& v) {
        v("enabled", enabled_);
    }

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // enabled, on an active object, and OnEnable called
    bool removed_ = false;
    int liveIndex_ = -1;
    int phaseIndex_[3] = {-1, -1, -1};  // in the world's lists of the step, frame and after-update hooks
};

}  // namespace eng
