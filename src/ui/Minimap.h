#pragma once
// The minimap of the HUD: shows the map camera's picture, and holds the arrows on its rim that
// point toward marked things out of its sight.
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/RawImage.h"

namespace brakk {

class Map;

class Minimap : public eng::Component {
public:
    static constexpr const char* kMinimapIconPrefab = "2D/MinimapIcon_Prefab";
    static constexpr const char* kIconsAtlas = "Sprites/Brakk2MinimapIcons";

    eng::Ref<Map> map;
    // Things farther than this from the followed object get their arrow; the map's view size.
    float minimapViewRadius = 70;
    // The parent of the arrows, at the minimap's centre.
    eng::Ref<eng::GameObject> minimapIconsTransform;
    // Shows the map camera's picture.
    eng::Ref<eng::RawImage> mapImage;

    void CreateMinimapIcon(eng::GameObject& go, const std::string& type);

    void Awake() override;
    void Start() override;
    void Update() override;

    template <class V>
    void Reflect(V& v) {
        eng::Component::Reflect(v);
        v("map", map);
        v("minimapIconsTransform", minimapIconsTransform);
        v("mapImage", mapImage);
    }
};

}  // namespace brakk
