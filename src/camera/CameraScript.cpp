#include "camera/CameraScript.h"

#include <algorithm>
#include <cmath>

#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "core/data/SharedRecords.h"
#include "engine/input/Input.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"

namespace brakk {

BRAKK_COMPONENT(CameraScript, eng::Component);

void CameraScript::Initialize(const CameraData& aCameraData) {
    cameraObject = GetComponent<eng::Camera>();
    cameraData = aCameraData;
    InitializeSettings();
    audioObject = eng::GameObject::Find("GameAudio");
}

void CameraScript::InitializeSettings() {
    if (cameraData.state == CameraManager::STATES::Follow) {
        follow = CameraSettingsFollow();
        InitializeFollow(true);
    }
}

eng::GameObject& CameraScript::RigPoint(const std::string& suffix) {
    std::string name = "Camera" + std::to_string(cameraData.id) + suffix;
    eng::GameObject* g = eng::GameObject::Find(name);
    if (!g) g = eng::GameObject::Create(name);
    return *g;
}

void CameraScript::InitializeFollow(bool reParse) {
    if (reParse) CameraFollowSets.Bind(cameraData.settings, follow);
    eng::GameObject& target = RigPoint("Target");
    eng::GameObject& lookAt = RigPoint("LookAt");
    eng::GameObject& position = RigPoint("Position");
    follow.cameraTarget = &target;
    follow.cameraLookAt = &lookAt;
    follow.cameraPosition = &position;
    lookAt.transform().SetParent(&target.transform(), false);
    lookAt.transform().SetLocalPositionAndRotation(follow.lookAtOffset, eng::Quat::Identity());
    position.transform().SetParent(&target.transform(), false);
    position.transform().SetLocalPositionAndRotation(follow.positionOffset, eng::Quat::Identity());
    follow.lookAt = &target;
    follow.position = &target;
    if (follow.target) {
        target.transform().SetParent(&follow.target->transform(), false);
        target.transform().SetLocalPositionAndRotation(follow.targetOffset, eng::Quat::Identity());
    }
    mouseSettings = CameraMouseSettings();
    CameraMouseSets.Bind(follow.mouseSettings, mouseSettings);
    mouseSettings.invertMouse = GameData::state().invertMouse;
    if (cameraObject) cameraObject->fieldOfView = follow.fov;
}

void CameraScript::Reset() {
    if (cameraData.state == CameraManager::STATES::Follow) ResetFollow();
}

void CameraScript::ResetFollow() {
    mouseSettings.x = 0;
    mouseSettings.y = 0;
    InitializeFollow(false);
}

void CameraScript::UpdateMouseInput() {
    if (!cameraData.allowInput || !(mouseSettings.mouseLookX || mouseSettings.mouseLookY)) return;
    float s = GameData::state().mouseSensitivity;
    float ax, ay;
    if (Data::state().IsDragRight) {
        ax = eng::Input::GetAxis("Mouse2 X");
        ay = 0.5f * eng::Input::GetAxis("Mouse2 Y");
    } else {
        ax = eng::Input::GetAxis("Mouse X");
        ay = eng::Input::GetAxis("Mouse Y");
    }
    mouseSettings.x = ax * mouseSettings.mouseSensitivity.x * s;
    if (ay == 0) mouseSettings.storedY = mouseSettings.y;
    const eng::Vec2 limit = mouseSettings.mouseLookYLimit;
    if (GameData::state().mobile && ay != 0) {
        // A stick deflection is a pitch offset from where the stick was let go.
        float c = eng::math::Clamp(mouseSettings.storedY + ay * std::fabs(limit.x), limit.x, limit.y);
        mouseSettings.y = c + (mouseSettings.y - c) * 0.7f;
    } else {
        float step = ay * mouseSettings.mouseSensitivity.y * s;
        mouseSettings.y += mouseSettings.invertMouse ? -step : step;
        mouseSettings.y = eng::math::Clamp(mouseSettings.y, limit.x, limit.y);
    }
}

void CameraScript::UpdateFollow() {
    mouseSettings.invertMouse = GameData::state().invertMouse;
    UpdateMouseInput();
    eng::GameObject* targetPoint = follow.cameraTarget.Get();
    eng::GameObject* lookAtPoint = follow.cameraLookAt.Get();
    eng::GameObject* positionPoint = follow.cameraPosition.Get();
    if (!targetPoint || !lookAtPoint || !positionPoint) return;
    eng::Transform& tp = targetPoint->transform();

    if (eng::GameObject* target = follow.target.Get()) {
        if (follow.parentToTarget) {
            if (!transform().IsChildOf(target->transform())) {
                tp.SetParent(&target->transform(), false);
                tp.SetLocalPositionAndRotation(follow.targetOffset, eng::Quat::Identity());
            }
        } else {
            if (tp.parent()) tp.SetParent(nullptr);
            const eng::Vec3& o = follow.targetOffset;
            tp.SetPosition(target->transform().position() + tp.right() * o.x + tp.up() * o.y + tp.forward() * o.z);
        }
    }
    if (follow.lookAt) {
        lookAtPoint->transform().SetParent(&follow.lookAt->transform(), false);
        lookAtPoint->transform().SetLocalPositionAndRotation(follow.lookAtOffset, eng::Quat::Identity());
    }
    if (follow.position) {
        positionPoint->transform().SetParent(&follow.position->transform(), false);
        positionPoint->transform().SetLocalPositionAndRotation(follow.positionOffset, eng::Quat::Identity());
    }

    if (mouseSettings.mouseLookX) tp.Rotate(eng::Vec3::Up(), mouseSettings.x, eng::Space::Self);
    if (mouseSettings.mouseLookY) tp.SetLocalEulerAngles({-mouseSettings.y, tp.localEulerAngles().y, 0});

    eng::Vec3 p = positionPoint->transform().position();
    eng::Vec3 l = lookAtPoint->transform().position();
    float dist = (p - l).Length();
    eng::Vec3 dir = dist > 1e-6f ? (p - l) / dist : eng::Vec3::Back();
    eng::Vec3 goal = p;
    if (follow.rayCasting) {
        follow.ray = eng::Ray(l, dir);
        float nearClip = 0.1f;
        if (dist > 1e-6f &&
            eng::Physics::Raycast(l, dir, follow.rayCastHit, dist, static_cast<eng::LayerMask>(follow.rayCastLayers))) {
            float h = follow.rayCastHit.distance;
            // The look-at point moves back with the camera, so the view keeps its direction.
            lookAtPoint->transform().SetPosition(l - dir * (dist - h));
            l = lookAtPoint->transform().position();
            goal = follow.rayCastHit.point - dir * 0.25f;
            nearClip = std::min(0.25f, h / dist);
        }
        if (cameraObject) cameraObject->nearClipPlane = nearClip;
    }

    eng::Vec3 cam = transform().position();
    if (follow.lerp) {
        float k = (cameraData.deltaTime + eng::Time::smoothDeltaTime() + cameraData.myDelta) * 0.33f;
        const eng::Vec3& m = follow.lerpMultiplier;
        cam = {eng::math::Lerp(cam.x, goal.x, k * m.x), eng::math::Lerp(cam.y, goal.y, k * m.y),
               eng::math::Lerp(cam.z, goal.z, k * m.z)};
    } else {
        cam = goal;
    }
    if (cameraObject) cameraObject->fieldOfView = follow.fov;

    if (cameraData.shake) {
        float s = cameraData.shakeIntensity;
        cameraData.shakeIntensity = std::max(0.0f, s - 13.33f * cameraData.deltaTime);
        if (s > 0) tp.SetLocalRotation(tp.localRotation() * eng::Quat::Euler(eng::Random::OnUnitSphere() * s));
    }

    transform().SetPosition(cam);
    eng::Vec3 up = eng::Vec3::Up();
    if (follow.useTargetUp) {
        up = tp.up();
        if (follow.lerp) {
            follow.previousUp = eng::Vec3::LerpClamped(follow.previousUp, up, follow.targetUpLerp);
            up = follow.previousUp;
        }
    }
    transform().LookAt(l, up);
}

void CameraScript::LateUpdate() {
    cameraData.deltaTime = cameraData.useUnscaledDeltaTime ? eng::Time::unscaledDeltaTime() : eng::Time::deltaTime();
    cameraData.currentframe = static_cast<float>(eng::Time::realtimeSinceStartup());
    cameraData.myDelta = cameraData.currentframe - cameraData.lastframe;
    cameraData.lastframe = cameraData.currentframe;
    if (cameraData.state == CameraManager::STATES::Follow) UpdateFollow();
    if (audioObject) audioObject->transform().SetPosition(transform().position());
}

}  // namespace brakk
