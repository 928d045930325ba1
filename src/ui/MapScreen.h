#pragma once
// Where the map shows: the minimap while the player plays, and on the map button the whole city
// in its place, north up, drawn by a camera of its own over the same map model and over the HUD.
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
    // The screen's canvas order while the whole map shows: above the HUD, which it covers.
    int fullMapSortingOrder = 1;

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
        v("fullMapSortingOrder", fullMapSortingOrder);
    }

private:
    void Show(bool playing);
    eng::RenderTexturePtr fullMapTexture_;
    bool fullMapOpen_ = false;
    // The canvas's own order, kept while only the minimap shows.
    int minimapSortingOrder_ = 0;
};

}  // namespace brakk
