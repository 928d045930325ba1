/*
 * Holds the values a camera set supplies for following an object and for turning the view by
 * mouse. Each of the two filled structs is plain data with defaults, and its Reflect offers fields
 * to a visitor under string keys, so one list serves whichever visitor is passed in. The follow
 * settings choose their mouse settings by name, not by pointer, and the shared sections declared
 * at the end hold both kinds.
 */
#pragma once
// Follow settings, re-made with these defaults and bound from the set whenever a set is applied.
#include <string>

#include "core/data/SharedRecords.h"
#include "engine/math/Geometry.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"

namespace brakk {

struct CameraSettingsFollow {
    bool parentToTarget = false;
    bool useTargetUp = false;
    eng::Vec3 previousUp{0, 1, 0};
    float targetUpLerp = 0.01f;
    std::string targetName = "None";
    eng::Ref<eng::GameObject> target;
    eng::Vec3 targetOffset{0, 0, 0};
    std::string lookAtName = "None";
    eng::Ref<eng::GameObject> lookAt;
    eng::Vec3 lookAtOffset{0, 1, 0};
    std::string positionName = "None";
    eng::Ref<eng::GameObject> position;
    eng::Vec3 positionOffset{0, 1, 1};
    eng::Vec3 lerpMultiplier{15, 15, 15};
    bool lerp = false;
    float fov = 60;
    std::string mouseSettings = "Default";
    bool rayCasting = true;
    // One bit stands for one layer: 1 + 0x2000 + 0x4000 gives 0x6001.
    eng::LayerMask rayCastLayers = 0x6001;  // layers 0, 13 and 14
    // The ray and its hit are working values: Reflect leaves them out, so they have no key.
    eng::Ray ray;
    eng::RaycastHit rayCastHit;
    eng::Ref<eng::GameObject> cameraTarget;
    eng::Ref<eng::GameObject> cameraLookAt;
    eng::Ref<eng::GameObject> cameraPosition;

    // A field missing from this list stays unseen by the visitor, so a new setting needs a line
    // here as well as a member.
    template <class V>
    void Reflect(V& v) {
        v("parentToTarget", parentToTarget);
        v("useTargetUp", useTargetUp);
        v("previousUp", previousUp);
        v("targetUpLerp", targetUpLerp);
        v("targetName", targetName);
        v("target", target);
        v("targetOffset", targetOffset);
        v("lookAtName", lookAtName);
        v("lookAt", lookAt);
        v("lookAtOffset", lookAtOffset);
        v("positionName", positionName);
        v("position", position);
        v("positionOffset", positionOffset);
        v("lerpMultiplier", lerpMultiplier);
        v("lerp", lerp);
        v("fov", fov);
        v("mouseSettings", mouseSettings);
        v("rayCasting", rayCasting);
        v("rayCastLayers", rayCastLayers);
        v("cameraTarget", cameraTarget);
        v("cameraLookAt", cameraLookAt);
        v("cameraPosition", cameraPosition);
    }
};

struct CameraMouseSettings {
    bool invertMouse = false;
    bool mouseLookX = false;
    bool mouseLookY = false;
    eng::Vec2 mouseLookXLimit{-360, 360};
    eng::Vec2 mouseLookYLimit{-60, 60};
    eng::Vec2 mouseSensitivity{1, 1};
    float x = 0;
    // Brakk::LateUpdate reads this as the vertical look angle: a y of 20 tilts his spine by -20
    // about its lateral axis.
    float y = 0;
    float storedY = 0;

    template <class V>
    void Reflect(V& v) {
        v("invertMouse", invertMouse);
        v("mouseLookX", mouseLookX);
        v("mouseLookY", mouseLookY);
        v("mouseLookXLimit", mouseLookXLimit);
        v("mouseLookYLimit", mouseLookYLimit);
        v("mouseSensitivity", mouseSensitivity);
        v("x", x);
        v("y", y);
        v("storedY", storedY);
    }
};

// The other states have no behaviour.
struct CameraSettingsMimic {};
struct CameraSettingsFree {};

// The follow settings of each camera set, and the mouse settings they name.
extern const SharedSection<CameraSettingsFollow> CameraFollowSets;
extern const SharedSection<CameraMouseSettings> CameraMouseSets;

}  // namespace brakk
