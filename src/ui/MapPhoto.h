#pragma once
// The picture on the map plane: the city seen from straight above, taken once by a camera of its
// own into a texture when the map comes up. The plane is laid over the same ground square, so a
// point of the plane stands where its point of the city stands.
#include "engine/math/Vec.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"

namespace brakk {

class MapPhoto : public eng::Component {
public:
    // The square of the city shown, centre (x, z) and side in metres.
    eng::Vec2 areaCentre{0, 0};
    float areaSize = 480;
    int resolution = 1024;
    // Above the highest roof and short of the fog.
    float cameraHeight = 75;
    // What the ground looks like where the city has nothing.
    eng::Color groundColor = eng::Color(0.23f, 0.25f, 0.22f);

    // What the photo shows: scenery, never what moves.
    static eng::LayerMask PhotoLayers();
    const eng::RenderTexturePtr& photo() const { return photo_; }

    void Awake() override;
    void Start() override;
    void Update() override;

    template <class V>
    void Reflect(V& v) {
        eng::Component::Reflect(v);
        v("areaCentre", areaCentre);
        v("areaSize", areaSize);
        v("resolution", resolution);
        v("cameraHeight", cameraHeight);
        v("groundColor", groundColor);
    }

private:
    eng::RenderTexturePtr photo_;
    eng::Ref<eng::GameObject> camera_;
    int framesShown_ = 0;
};

}  // namespace brakk
