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

// How far a pulled-in camera keeps from the obstacle it was pulled in by, along its view.
constexpr float kWallDistance = 0.25f;
// How far the camera keeps from every obstacle whichever way it lies, so that its near plane
// never cuts into one; the look-at point keeps a little farther, so the camera's sweep from it
// starts in the clear.
constexpr float kCameraRadius = 0.18f;
constexpr float kLookAtRadius = 0.2f;

// How far from the camera the corners of its near plane lie, per unit of near-plane distance.
float NearPlaneReachPerUnit(const eng::Camera* camera) {
    if (!camera) return 1;
    float t = std::tan(eng::math::kDeg2Rad * camera->fieldOfView * 0.5f);
    float a = camera->aspect();
    return std::sqrt(1 + t * t * (1 + a * a));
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

bool CameraScript::Sweep(const eng::Vec3& from, const eng::Vec3& dir, float length, float radius, float& travelled) {
    if (!eng::Physics::SphereCast(from, radius, dir, follow.rayCastHit, length, follow.rayCastLayers)) return false;
    travelled = follow.rayCastHit.distance;
    return true;
}

eng::Vec3 CameraScript::InSightOf(const eng::Vec3& from, const eng::Vec3& point) {
    eng::Vec3 way = point - from;
    float length = way.Length();
    float travelled = 0;
    if (length < 1e-6f || !Sweep(from, way / length, length, kCameraRadius, travelled)) return point;
    // Where a head-on pull-in would put it: a wall distance in front of the surface.
    return from + way / length * std::max(0.0f, travelled - (kWallDistance - kCameraRadius));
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
    // The point the camera is known to see from: the look-at point, unless something stands
    // between it and the followed figure (a wall he faces, one at his shoulder); then just this
    // side of that.
    eng::Vec3 sight = l;
    if (follow.rayCasting) {
        eng::Vec3 anchor = tp.position();
        eng::Vec3 way = l - anchor;
        float reach = way.Length(), travelled = 0;
        if (reach > 1e-6f && Sweep(anchor, way / reach, reach, kLookAtRadius, travelled)) {
            sight = anchor + way / reach * std::max(0.0f, travelled - 0.01f);
            lookAtPoint->transform().SetPosition(sight);
            l = sight;
        }
    }
    float dist = (p - l).Length();
    eng::Vec3 dir = dist > 1e-6f ? (p - l) / dist : eng::Vec3::Back();
    eng::Vec3 goal = p;
    // How close a pulled-in camera may come to the figure; none when it was not pulled in.
    std::optional<float> clearance;
    const float reachPerUnit = NearPlaneReachPerUnit(cameraObject.Get());
    if (follow.rayCasting) {
        follow.ray = eng::Ray(l, dir);
        float nearClip = 0.1f;
        float travelled = 0;
        if (dist > 1e-6f && Sweep(l, dir, dist, kCameraRadius, travelled)) {
            // Where a ray along the view would have met the surface.
            float h = std::min(dist, travelled + kCameraRadius);
            // The look-at point moves back with the camera, so the view keeps its direction.
            lookAtPoint->transform().SetPosition(l - dir * (dist - h));
            goal = l + dir * std::max(0.0f, travelled - (kWallDistance - kCameraRadius));
            l = lookAtPoint->transform().position();
            nearClip = std::min(kWallDistance, h / dist);
            clearance = nearClip * reachPerUnit;
            goal = ClearOfFigure(goal, *clearance);
        }
        // Never so deep that its corners reach past the room the camera keeps.
        nearClip = std::min(nearClip, kCameraRadius / reachPerUnit);
        if (cameraObject) cameraObject->nearClipPlane = nearClip;
        if (clearance) clearance = nearClip * reachPerUnit;
    }

    eng::Vec3 cam = transform().position();
    if (follow.lerp) {
        float k = (cameraData.deltaTime + eng::Time::smoothDeltaTime() + cameraData.myDelta) * 0.33f;
        const eng::Vec3& m = follow.lerpMultiplier;
        cam = {eng::math::Lerp(cam.x, goal.x, k * m.x), eng::math::Lerp(cam.y, goal.y, k * m.y),
               eng::math::Lerp(cam.z, goal.z, k * m.z)};
        // On its way the camera does not pass behind a wall (swinging round a corner) nor
        // through the figure.
        if (follow.rayCasting) cam = InSightOf(sight, cam);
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
    if ((l - cam).SqrLength() > 1e-8f) transform().LookAt(l, up);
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
