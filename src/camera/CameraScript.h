#pragma once
// Drives the scene camera after all per-frame updates: follows a three-point rig (target, look-at,
// position), keeps in front of walls and out of the followed figure, smooths, orbits by the look
// axes and shakes.
#include <optional>

#include "camera/CameraData.h"
#include "camera/CameraSettingsFollow.h"
#include "engine/math/Geometry.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

namespace brakk {

class CameraScript : public eng::Component {
public:
    eng::Ref<eng::Camera> cameraObject;
    CameraData cameraData;
    CameraMouseSettings mouseSettings;
    CameraSettingsFollow follow;
    CameraSettingsMimic mimic;
    CameraSettingsFree free;
    eng::Ref<eng::GameObject> audioObject;
    eng::Vec3 SetVec3;

    void Initialize(const CameraData& data);
    void InitializeSettings();
    void InitializeFollow(bool reParse = true);
    void Reset();
    void ResetFollow();
    void UpdateFollow();
    void UpdateMouseInput();

    void LateUpdate() override;
    // The rig goes with its camera.
    void OnDestroy() override;

private:
    // The rig point of that name, made when this camera has none alive.
    eng::GameObject& RigPoint(eng::Ref<eng::GameObject>& point, const char* suffix);
    // Hangs the target point under the followed object at targetOffset.
    void AttachRig(eng::GameObject& target);
    // Between updates the rig stands alone, so that destroying or deactivating the followed object
    // leaves it where it is.
    void ReleaseRig();
    // Sweeps the camera's room along the obstacle layers; how far it went before touching one.
    bool Sweep(const eng::Vec3& from, const eng::Vec3& dir, float length, float radius, float& travelled);
    // The point, or where the camera would stop short of an obstacle on the way to it from "from".
    eng::Vec3 InSightOf(const eng::Vec3& from, const eng::Vec3& point);
    // The followed object's drawn extent, if it draws anything.
    std::optional<eng::Bounds> FigureBounds() const;
    // The point, raised over the followed figure when it lies within clearance of it, as far as a
    // ceiling allows.
    eng::Vec3 ClearOfFigure(const eng::Vec3& point, float clearance) const;
};

}  // namespace brakk
