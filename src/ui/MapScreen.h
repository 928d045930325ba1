#pragma once
// Where the map shows: the minimap while the player plays, and on the map button the whole city
// in its place, north up, drawn by a camera of its own over the same map model.
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"
#include "engine/ui/RawImage.h"

namespace brakk {

class MapScreen : public eng::Component {
public:
    eng::Ref<eng::GameObject> minimap;
    eng::Ref<eng::GameObject> fullMap;
    eng::Ref<eng::RawImage> fullMapImage;
    // Looks down on the whole map plane; draws only while the full map is open.
    eng::Ref<eng::Camera> fullMapCamera;
    int fullMapTextureSize = 1024;

    bool fullMapOpen() const { return fullMapOpen_; }
    void ShowFullMap(bool open);

    void Awake() override;
    void Update() override;

    template <class V>
    void Reflect(V& v) {
        eng::Component::Reflect(v);
        v("minimap", minimap);
        v("fullMap", fullMap);
        v("fullMapImage", fullMapImage);
        v("fullMapCamera", fullMapCamera);
        v("fullMapTextureSize", fullMapTextureSize);
    }

private:
    void Show(bool playing);
    eng::RenderTexturePtr fullMapTexture_;
    bool fullMapOpen_ = false;
};

}  // namespace brakk
