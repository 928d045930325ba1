#pragma once
// The record of one camera, bound from a camera set, and the Shared section of the sets.
#include <string>

#include "camera/CameraManager.h"
#include "core/data/SharedRecords.h"
#include "engine/math/Quat.h"

namespace brakk {

struct CameraData {
    bool allowInput = false;
    bool debug = false;
    int id = 1;
    CameraManager::STATES state = CameraManager::STATES::Follow;
    std::string settings = "Default";
    bool useUnscaledDeltaTime = false;
    float deltaTime = 0.01f;
    float lastframe = 0;
    float currentframe = 0;
    float myDelta = 0;
    bool shake = true;
    float shakeIntensity = 0;
    eng::Quat shakeSourceRotation;
    eng::Quat shakeTargetRotation;

    // The record the next camera set is bound onto. What a set does not name takes its default,
    // not the last set's value (a bullet-time set would otherwise leave the camera on real time
    // for good); the camera's own run-time values (its number, clocks and shake) carry on.
    CameraData ForNextSet() const {
        CameraData next;
        next.id = id;
        next.deltaTime = deltaTime;
        next.lastframe = lastframe;
        next.currentframe = currentframe;
        next.myDelta = myDelta;
        next.shakeIntensity = shakeIntensity;
        next.shakeSourceRotation = shakeSourceRotation;
        next.shakeTargetRotation = shakeTargetRotation;
        return next;
    }

    template <class V>
    void Reflect(V& v) {
        v("allowInput", allowInput);
        v("debug", debug);
        v("id", id);
        v("state", state);
        v("settings", settings);
        v("useUnscaledDeltaTime", useUnscaledDeltaTime);
        v("deltaTime", deltaTime);
        v("lastframe", lastframe);
        v("currentframe", currentframe);
        v("myDelta", myDelta);
        v("shake", shake);
        v("shakeIntensity", shakeIntensity);
        v("shakeSourceRotation", shakeSourceRotation);
        v("shakeTargetRotation", shakeTargetRotation);
    }
};

// The Shared section of the camera sets, one record per set name.
extern const SharedSection<CameraData> CameraSets;

}  // namespace brakk
