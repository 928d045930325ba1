#pragma once
// Keeps the sky's own camera turned with the game camera but never moving with it, so the
// painted sky seems infinitely far. The game camera is the enabled camera drawing to the window
// with the highest depth other than this one (the camera manager's active camera sits a floor
// above the world and keeps every other camera off).
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

namespace brakk {

class SkyboxCameraScript : public eng::Component {
public:
    float verticalOffset = 0.0f;
    eng::Ref<eng::Camera> skyboxCamera;
    eng::Ref<eng::Camera> parentCamera;

    void Awake() override;
    void LateUpdate() override;

    template <class V>
    void Reflect(V& v) {
        eng::Component::Reflect(v);
        v("verticalOffset", verticalOffset);
    }

private:
    void FindCameras();
};

}  // namespace brakk
