/*
 * Copies the game camera's view rectangle, field of view and rotation to the sky camera in
 * LateUpdate, while its position stays fixed.
 */
#include "world/SkyboxCameraScript.h"

#include "engine/reflect/ClassRegistry.h"

namespace brakk {

BRAKK_COMPONENT(SkyboxCameraScript, eng::Component);

void SkyboxCameraScript::Awake() { FindCameras(); }

void SkyboxCameraScript::FindCameras() {
    skyboxCamera = GetComponent<eng::Camera>();
    eng::Camera* best = nullptr;
    // Of cameras with equal depth the later in the list wins.
    for (eng::Camera* c : eng::Camera::allCameras())
        if (c != skyboxCamera.Get() && !c->targetTexture() && c->isActiveAndEnabled() && (!best || c->depth >= best->depth))
            best = c;
    parentCamera = best;
    if (best && skyboxCamera) skyboxCamera->renderingPath = best->renderingPath;
}

void SkyboxCameraScript::LateUpdate() {
    // The search runs again only when the followed camera is gone or disabled, not when a higher
    // one appears.
    if (!parentCamera || !parentCamera->isActiveAndEnabled()) FindCameras();
    eng::Camera* parent = parentCamera.Get();
    eng::Camera* sky = skyboxCamera.Get();
    if (!parent || !sky) return;
    sky->rect = parent->rect;
    sky->fieldOfView = parent->fieldOfView;
    transform().SetPositionAndRotation({0, verticalOffset, 0}, parent->transform().rotation());
}

}  // namespace brakk
