#include "engine/render/Light.h"

#include "engine/render/RenderSystem.h"

namespace eng {

BRAKK_COMPONENT(Light, Component);

void Light::OnEnable() {
    if (auto* rs = RenderSystem::Instance()) rs->Register(*this);
}

void Light::OnDisable() {
    if (auto* rs = RenderSystem::Instance()) rs->Unregister(*this);
}

Light* Light::sun() {
    auto* rs = RenderSystem::Instance();
    return rs ? rs->sun() : nullptr;
}

}  // namespace eng
