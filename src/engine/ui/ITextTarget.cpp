/*
 * Searches an object's components in order by dynamic cast, passing over those already waiting to
 * be destroyed.
 */
#include "engine/ui/ITextTarget.h"

#include "engine/scene/Component.h"

namespace eng {

ITextTarget* ITextTarget::On(const GameObject& object) {
    for (const auto& component : object.components()) {
        if (component->destroyPending()) continue;
        if (auto* text = dynamic_cast<ITextTarget*>(component.get())) return text;
    }
    return nullptr;
}

}  // namespace eng
