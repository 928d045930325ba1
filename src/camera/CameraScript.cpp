#include "camera/CameraScript.h"

#include <algorithm>
#include <cmath>

#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "engine/input/Input.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "world/TransformExtensions.h"

namespace brakk {

BRAKK_COMPONENT(CameraScript, eng::Component);

namespace {

// How far a pulled-in camera keeps from the obstacle it was pulled in by.
constexpr float kWallDistance = 0.25f;

// How far from the camera the corners of its near plane lie.
float NearPlaneReach(const eng::Camera* camera, float nearClip) {
    if (!camera) return nearClip;
    float t = std::tan(eng::math::kDeg2Rad * camera->fieldOfView * 0.5f);
    float a = camera->aspect();
    return nearClip * std::sqrt(1 + t * t * (1 + a * a));
}

}  // namespace

void CameraScript::Initialize(const CameraData& data) {
    cameraObject = GetComponent<eng::Camera>();
    cameraData = data;
    InitializeSettings();
    audioObject = eng::GameObject::Find("GameAudio");
}

void CameraScript::InitializeSettings() {
    if (cameraData.state == CameraManager::STATES::Follow) {
        CameraSettingsFollow fresh;
        // The rig outlives set switches.
        fresh.cameraTarget = follow.cameraTarget;
        fresh.cameraLookAt = follow.cameraLookAt;
        fresh.cameraPosition = follow.cameraPosition;
        follow = fresh;
        InitializeFollow(true);
    }
}

eng::GameObject& CameraScript::RigPoint(eng::Ref<eng::GameObject>& point, const char* suffix) {
    if (!point || point->destroyPending())
        point = eng::GameObject::Create("Camera" + std::to_string(cameraData.id) + suffix);
    return *point;
}

void CameraScript::InitializeFollow(bool reParse) {
    if (reParse) CameraFollowSets.Bind(cameraData.settings, follow);
    eng::GameObject& target = RigPoint(follow.cameraTarget, "Target");
    eng::GameObject& lookAt = RigPoint(follow.cameraLookAt, "LookAt");
    eng::GameObject& position = RigPoint(follow.cameraPosition, "Position");
    lookAt.transform().SetParent(&target.transform(), false);
    lookAt.transform().SetLocalPositionAndRotation(follow.lookAtOffset, eng::Quat::Identity());
    position.transform().SetParent(&target.transform(), false);
    position.transform().SetLocalPositionAndRotation(follow.positionOffset, eng::Quat::Identity());
    follow.lookAt = &target;
    follow.position = &target;
    if (follow.target) {
        AttachRig(*follow.target);
        ReleaseRig();
    }
    mouseSettings = CameraMouseSettings();
    CameraMouseSets.Bind(follow.mouseSettings, mouseSettings);
    mouseSettings.invertMouse = GameData::state().invertMouse;
    if (cameraObject) cameraObject->fieldOfView = follow.fov;
}

void CameraScript::AttachRig(eng::GameObject& target) {
    eng::Transform& tp = follow.cameraTarget->transform();
    TransformExtensions::ResetToParent(tp, target);
    tp.SetLocalPosition(follow.targetOffset);
}

void CameraScript::ReleaseRig() {
    eng::Transform& tp = follow.cameraTarget->transform();
    // A camera that hangs under the followed object goes with it anyway.
    if (eng::Transform* parent = tp.parent(); parent && !transform().IsChildOf(*parent)) tp.SetParent(nullptr);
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

std::optional<eng::Bounds> CameraScript::FigureBounds() const {
    eng::GameObject* target = follow.target.Get();
    if (!target) return std::nullopt;
    std::optional<eng::Bounds> figure;
    for (const eng::MeshRenderer* r : target->GetComponentsInChildren<eng::MeshRenderer>()) {
        if (!r->mesh()) continue;
        if (figure)
            figure->Encapsulate(r->bounds());
        else
            figure = r->bounds();
    }
    return figure;
}

eng::Vec3 CameraScript::ClearOfFigure(const eng::Vec3& point, float clearance) const {
    std::optional<eng::Bounds> figure = FigureBounds();
    if (!figure) return point;
    eng::Bounds near(figure->center, figure->Size() + eng::Vec3::One() * (2 * clearance));
    if (!near.Contains(point)) return point;
    float rise = near.Max().y - point.y;
    eng::RaycastHit ceiling;
    if (eng::Physics::Raycast(point, eng::Vec3::Up(), ceiling, rise + kWallDistance,
                              follow.rayCastLayers))
        rise = std::max(0.0f, ceiling.distance - kWallDistance);
    return point + eng::Vec3::Up() * rise;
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
            if (!transform().IsChildOf(target->transform())) AttachRig(*target);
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

    // The shake turns the rig for this frame's view only, before the view is read from it.
    const eng::Quat steady = tp.localRotation();
    if (cameraData.shake) {
        float s = cameraData.shakeIntensity;
        cameraData.shakeIntensity = std::max(0.0f, s - 13.33f * cameraData.deltaTime);
        if (s > 0) tp.SetLocalRotation(steady * eng::Quat::Euler(eng::Random::OnUnitSphere() * s));
    }

    eng::Vec3 p = positionPoint->transform().position();
    eng::Vec3 l = lookAtPoint->transform().position();
    float dist = (p - l).Length();
    eng::Vec3 dir = dist > 1e-6f ? (p - l) / dist : eng::Vec3::Back();
    eng::Vec3 goal = p;
    // How close a pulled-in camera may come to the figure; none when it was not pulled in.
    std::optional<float> clearance;
    if (follow.rayCasting) {
        follow.ray = eng::Ray(l, dir);
        float nearClip = 0.1f;
        if (dist > 1e-6f &&
            eng::Physics::Raycast(l, dir, follow.rayCastHit, dist, follow.rayCastLayers)) {
            float h = follow.rayCastHit.distance;
            // The look-at point moves back with the camera, so the view keeps its direction.
            lookAtPoint->transform().SetPosition(l - dir * (dist - h));
            l = lookAtPoint->transform().position();
            nearClip = std::min(kWallDistance, h / dist);
            clearance = NearPlaneReach(cameraObject.Get(), nearClip);
            goal = ClearOfFigure(follow.rayCastHit.point - dir * kWallDistance, *clearance);
        }
        if (cameraObject) cameraObject->nearClipPlane = nearClip;
    }

    eng::Vec3 cam = transform().position();
    if (follow.lerp) {
        float k = (cameraData.deltaTime + eng::Time::smoothDeltaTime() + cameraData.myDelta) * 0.33f;
        const eng::Vec3& m = follow.lerpMultiplier;
        cam = {eng::math::Lerp(cam.x, goal.x, k * m.x), eng::math::Lerp(cam.y, goal.y, k * m.y),
               eng::math::Lerp(cam.z, goal.z, k * m.z)};
        // On its way to a pulled-in goal the camera does not pass through the figure either.
        if (clearance) cam = ClearOfFigure(cam, *clearance);
    } else {
        cam = goal;
    }
    if (cameraObject) cameraObject->fieldOfView = follow.fov;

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
    tp.SetLocalRotation(steady);
    ReleaseRig();
}

void CameraScript::LateUpdate() {
    cameraData.deltaTime = cameraData.useUnscaledDeltaTime ? eng::Time::unscaledDeltaTime() : eng::Time::deltaTime();
    cameraData.currentframe = static_cast<float>(eng::Time::realtimeSinceStartup());
    cameraData.myDelta = cameraData.currentframe - cameraData.lastframe;
    cameraData.lastframe = cameraData.currentframe;
    if (cameraData.state == CameraManager::STATES::Follow) UpdateFollow();
    if (audioObject) audioObject->transform().SetPosition(transform().position());
}

void CameraScript::OnDestroy() {
    for (eng::Ref<eng::GameObject>* point : {&follow.cameraTarget, &follow.cameraLookAt, &follow.cameraPosition})
        if (*point) eng::Destroy(point->Get());
}

}  // namespace brakk
