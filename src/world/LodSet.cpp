/*
 * Pairs the children of two groups by their order and copies the transforms across, with a filled
 * Props list marking the copy as done.
 */
#include "world/LodSet.h"

#include "engine/log/Log.h"
#include "engine/reflect/ClassRegistry.h"

namespace brakk {

BRAKK_COMPONENT(LodSet, eng::Component);

void LodSet::Update() {
    eng::GameObject* from = Parent.Get();
    eng::GameObject* to = Parent2.Get();
    if (!to) {
        eng::Log::Info("Child Count == " + std::to_string(from ? from->transform().childCount() : 0));
        return;
    }
    if (!CanSet || !Props.empty() || !from) return;
    for (eng::Transform* child : from->transform().children()) Props.emplace_back(&child->gameObject());
    for (eng::Transform* child : to->transform().children()) Props2.emplace_back(&child->gameObject());
    // Stops at the shorter list: with 5 and 3 children the first 3 are paired.
    for (size_t i = 0; i < Props.size() && i < Props2.size(); ++i) {
        if (!Props[i] || !Props2[i]) continue;
        eng::Transform* source = &Props[i]->transform();
        eng::Transform* target = &Props2[i]->transform();
        target->SetPositionAndRotation(source->position(), source->rotation());
        // The scale is local, so sizes match only if both parents are scaled alike.
        target->SetLocalScale(source->localScale());
    }
}

}  // namespace brakk
