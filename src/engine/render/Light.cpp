/*
 * Keeps a light registered with the RenderSystem while it is enabled, and asks that system for the
 * sun, null without one.
 */
#include "engine/render/Light.h"

#include "engine/app/Engine.h"
#include "engine/render/RenderSystem.h"

namespace eng {

BRAKK_COMPONENT(Light, Component);

void Light::OnEnable() {
    if (auto* rs = System<RenderSystem>()) rs->Register(*this);
}

void Light::OnDisable() {
    if (auto* rs = System<RenderSystem>()) rs->Unregister(*this);
}

Light* Light::sun() {
    auto* rs = System<RenderSystem>();
    return rs ? rs->sun() : nullptr;
}

}  // namespace eng
