#pragma once
// Drives the scene camera after all per-frame updates: follows a three-point rig (target, look-at,
// position), keeps in front of walls, smooths, orbits by the look axes and shakes.
#include "camera/CameraData.h"
#include "camera/CameraSettingsFollow.h"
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

    void Initialize(const CameraData& aCameraData);
    void InitializeSettings();
    void InitializeFollow(bool reParse = true);
    void Reset();
    void ResetFollow();
    void UpdateFollow();
    void UpdateMouseInput();

    void LateUpdate() override;

private:
    eng::GameObject& RigPoint(const std::string& suffix);
};

}  // namespace brakk
