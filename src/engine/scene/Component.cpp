/*
 * Forwards a component's timing and activation requests to the world that its owner belongs to.
 * Apart from SetEnabled, these calls dereference the owner unchecked, so they need a component
 * already attached to an object.
 */
#include "engine/scene/Component.h"

#include "engine/scene/World.h"

namespace eng {

BRAKK_CLASS(Object, Object);
BRAKK_CLASS(Component, Object);

Component::~Component() = default;

// An override that calls this base version also takes itself off the step list.
void Component::FixedUpdate() { owner_->world().LeavePhase(*this, World::kStepPhase); }
void Component::Update() { owner_->world().LeavePhase(*this, World::kFramePhase); }
void Component::LateUpdate() { owner_->world().LeavePhase(*this, World::kAfterUpdatePhase); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before attachment or waking, and after removal, only the flag is recorded.
    if (!owner_ || removed_ || !awoken_) return;
    // Enabling goes live only on an object active in the hierarchy; disabling always passes false.
    owner_->world().SetLive(*this, enabled && owner_->activeInHierarchy());
}

SequenceId Component::StartSequence(Sequence sequence) {
    return owner_->world().StartSequence(*this, std::move(sequence));
}

void Component::StopSequence(SequenceId id) { owner_->world().StopSequence(id); }
void Component::StopAllSequences() { owner_->world().StopSequences(*this); }

void Component::Invoke(std::string_view method, float delay) { owner_->world().AddInvoke(*this, method, delay, 0); }

void Component::InvokeRepeating(std::string_view method, float delay, float repeatRate) {
    owner_->world().AddInvoke(*this, method, delay, repeatRate);
}

void Component::CancelInvoke(std::string_view method) { owner_->world().CancelInvokes(*this, method, false); }
void Component::CancelInvoke() { owner_->world().CancelInvokes(*this, {}, true); }
bool Component::IsInvoking(std::string_view method) const { return owner_->world().IsInvoking(*this, method); }

}  // namespace eng
