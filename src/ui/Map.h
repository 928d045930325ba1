#pragma once
// The live map: a flat model of the city on its own layer (a plane showing the city from above,
// one flat icon per marked thing) and the downward camera that follows the player, heading up,
// whose picture the minimap shows. It registers itself as Scripts::state().map.
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace brakk {

class Minimap;
class MapIcon;

class Map : public eng::Component {
public:
    // Half the height of the map camera's view in metres, on foot and at the wheel.
    static constexpr float kFootViewSize = 70;
    static constexpr float kVehicleViewSize = 140;
    static constexpr int kMaxIconDepth = 99;
    static constexpr const char* kDefaultIconPrefab = "2D/MapIconTarget_Prefab";

    int mapLayer = eng::layer::Map;
    // What the map follows: the player's vehicle while he drives, else the avatar.
    eng::Ref<eng::GameObject> mapTargetTransform;
    eng::Ref<eng::GameObject> mapPlaneTransform;
    eng::Ref<eng::GameObject> mapCameraTransform;
    eng::Ref<eng::GameObject> mapIconsTransform;
    eng::Ref<eng::Camera> mapCamera;
    float mapCameraSize = kFootViewSize;
    // Height of the last icon above the icon plane, so overlapping icons never fight for depth.
    int mapIconDepth = 0;
    eng::Ref<Minimap> minimap;
    std::string mapIconName;
    std::string missionTarget;
    // Pixels of the square picture the map camera draws for the minimap.
    int mapTextureSize = 256;

    // Marks go on the map as the icon its type (or the mission's target, or a bought shop item)
    // calls for; nothing when the icon table has no such icon.
    // Returns the icon made, or none.
    eng::GameObject* CreateMapIcon(eng::GameObject& go, const std::string& type = "None");
    void UpdateMapCamera();
    // The icon name for a thing of type under the mission's target; "" for no icon at all. Safes
    // and beverage machines depend on the bought shop items.
    static std::string IconName(const std::string& type, const std::string& target, bool carriesVehicle);
    // The picture the map camera draws; none before the map is created.
    const eng::RenderTexturePtr& mapTexture() const { return mapTexture_; }
    // The player's own icon (an arrow turning with him), made once the avatar exists.
    eng::GameObject* playerIcon() const { return playerIcon_.Get(); }

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    template <class V>
    void Reflect(V& v) {
        eng::Component::Reflect(v);
        v("mapPlaneTransform", mapPlaneTransform);
        v("mapCameraTransform", mapCameraTransform);
        v("mapIconsTransform", mapIconsTransform);
        v("minimap", minimap);
        v("mapTextureSize", mapTextureSize);
    }

private:
    void FollowPlayer();
    eng::RenderTexturePtr mapTexture_;
    eng::Ref<eng::GameObject> playerIcon_;
};

}  // namespace brakk
