/*
 * Puts icons on the live map and steers its camera. Notices of new enemies and icon requests end
 * in CreateMapIcon, which turns the thing's type into an icon name, looks that up in the shared
 * icon table and places the template under the icon holder. Each LateUpdate first chooses what to
 * follow and how wide to look, then moves the camera, so UpdateMapCamera works with the values
 * FollowPlayer set in the same frame.
 */
#include "ui/Map.h"

#include "characters/Brakk.h"
#include "characters/CharacterNotices.h"
#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "core/data/Notices.h"
#include "core/data/Scripts.h"
#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "missions/MissionManager.h"
#include "world/Loader.h"
#include "world/MapNotices.h"
#include "ui/MapIcon.h"
#include "ui/MapIconData.h"
#include "ui/Minimap.h"

namespace brakk {

BRAKK_COMPONENT(Map, eng::Component);

namespace {

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

eng::GameObject* FindChild(eng::GameObject& parent, const char* name) {
    eng::Transform* t = parent.transform().Find(name);
    return t ? &t->gameObject() : nullptr;
}

// The target type or group of the mission set up in this scene, from its set-up on (its placed
// units come before the intro's "GO!"); none in the menus.
std::string RunningMissionTarget() {
    const MissionManager::State& missions = MissionManager::state();
    return missions.missionScript ? missions.missionData.target : std::string();
}

}  // namespace

// The checks run in order and later ones can override earlier ones: the mission's target first,
// then the shop items. An empty target skips the mission rules, so the type itself is the name.
std::string Map::IconName(const std::string& type, const std::string& target, bool carriesVehicle) {
    std::string name = type;
    if (!target.empty()) {
        if (type == target) name = "Target";
        if (target == "Enemy" && Contains(type, "Enemy")) name = "Target";
        if (target == "Building" && Contains(type, "Building")) name = "Target";
        // Leaves out types such as "TrafficLight", which contain "Traffic" but are not vehicles to
        // hunt.
        if (target == "Traffic" && Contains(type, "Traffic") && !Contains(type, "Light")) name = "Target";
        if (target == "Unit" && carriesVehicle) name = "Target";
    }
    // Once ShopItem8 is bought, "Safe" replaces even "Target". Without it, a "Safe" that is the
    // mission's target is already named "Target" here and so stays on the map, while an untargeted
    // one gets no icon.
    if (Contains(type, "Safe")) {
        if (GameData::IsBought("ShopItem8")) name = "Safe";
        // The city's safes are of the kind "Safe" itself: marking them is what the Safe Finder sells.
        else if (name == "Safe") return "";
    }
    // Comes last, so without ShopItem11 these stay hidden even when the mission targets them.
    if ((Contains(type, "BeverageMachine") || Contains(type, "ColdOne")) && !GameData::IsBought("ShopItem11")) return "";
    return name;
}

void Map::Awake() {
    Scripts::state().map = this;
    mapLayer = eng::Layers::NameToLayer("Map");
    gameObject().SetLayerRecursively(mapLayer);
    if (Brakk* brakk = Scripts::state().brakk.Get())
        mapTargetTransform = brakk->vehicleData.isInVehicle && brakk->vehicleData.vehicle ? brakk->vehicleData.vehicle.Get()
                                                                                        : &brakk->gameObject();
    // References already set are kept; the lookup by child name only fills the empty ones.
    if (!mapPlaneTransform) mapPlaneTransform = FindChild(gameObject(), "MapPlane");
    if (!mapCameraTransform) mapCameraTransform = FindChild(gameObject(), "MapCamera");
    if (!mapIconsTransform) {
        mapIconsTransform = FindChild(gameObject(), "MapIcons");
        if (!mapIconsTransform) eng::Log::Warning("[Map] Icons not found!");
    }
    if (eng::GameObject* cameraObject = mapCameraTransform.Get()) {
        mapCamera = cameraObject->GetComponent<eng::Camera>();
        if (eng::Camera* camera = mapCamera.Get()) {
            // The camera draws nothing but the map layer, which is why the map's own objects and
            // each new icon are put on that layer.
            camera->SetCullingMask(eng::Layers::Mask(mapLayer));
            camera->orthographic = true;
            mapTexture_ = std::make_shared<eng::RenderTexture>(mapTextureSize, mapTextureSize);
            camera->SetTargetTexture(mapTexture_);
        }
    }
    if (!eng::Engine::Get().resources().Exists(std::string("Prefabs/") + kDefaultIconPrefab, {".json"}))
        eng::Log::Warning("[Map] Could not load MapIconDefault_Prefab!");
    mapIconDepth = 0;
    if (!minimap) eng::Log::Warning("[Map] Minimap not found!");

    // CreateMapIcon takes a reference, so a notice without an object is dropped here.
    Notices<EnemyCreated>::Listen(*this, [this](const EnemyCreated& e) {
        if (e.object) CreateMapIcon(*e.object, e.type);
    });
    Notices<MapIconRequested>::Listen(*this, [this](const MapIconRequested& r) {
        if (r.object) CreateMapIcon(*r.object, r.type);
    });
}

void Map::OnDestroy() {
    // Clears the entry only while it still points here, so another map that has registered since
    // keeps its place.
    if (Scripts::state().map == this) Scripts::state().map = nullptr;
}

eng::GameObject* Map::CreateMapIcon(eng::GameObject& go, const std::string& type) {
    // Read afresh for each icon. Icons already made keep their look when the target changes later.
    missionTarget = RunningMissionTarget();
    mapIconName = IconName(type, missionTarget, go.GetComponent("Vehicle") != nullptr);
    if (mapIconName.empty()) return nullptr;
    const auto& shared = Data::state().Shared;
    if (!shared || !shared->Contains(MapIconRecords.name())) {
        eng::Log::WarningOnce("[Map] Icons not found!");
        return nullptr;
    }
    MapIconData record;
    if (!MapIconRecords.Bind(mapIconName, record)) return nullptr;
    eng::GameObject* icon = Loader::LoadGameObject(record.TemplatePath());
    if (!icon) {
        eng::Log::Warning("[Map] Loading BundleAssets/Shared/Prefabs/" + record.TemplatePath() + " failed!!!");
        return nullptr;
    }
    // Heights run from 1 to 99 and then start over: after 99 the next would be 100, so it becomes
    // 1. MapIcon::Start reads the height set below and keeps it.
    mapIconDepth = mapIconDepth + 1 > kMaxIconDepth ? 1 : mapIconDepth + 1;
    icon->SetLayerRecursively(mapLayer);
    if (eng::GameObject* holder = mapIconsTransform.Get()) icon->transform().SetParent(&holder->transform(), false);
    icon->AddComponent<MapIcon>()->itemTransform = &go;
    icon->transform().SetLocalPosition({0, float(mapIconDepth), 0});
    icon->transform().SetLocalScale({record.scale, 1, record.scale});
    icon->SetName(type + "MapIcon");
    // The minimap gets the resolved icon name, not the raw type, so a mission target shows there
    // as "Target" too.
    if (record.minimapIcon)
        if (Minimap* m = minimap.Get()) m->CreateMinimapIcon(go, mapIconName);
    return icon;
}

void Map::FollowPlayer() {
    Brakk* brakk = Scripts::state().brakk.Get();
    if (!brakk) return;
    eng::GameObject* vehicle = brakk->vehicleData.vehicle.Get();
    if (brakk->vehicleData.isInVehicle && vehicle) {
        mapTargetTransform = vehicle;
        mapCameraSize = kVehicleViewSize;
    } else {
        mapTargetTransform = &brakk->gameObject();
        mapCameraSize = kFootViewSize;
    }
    // The avatar may appear after the map, so this is tried each frame until an icon exists.
    if (!playerIcon_) {
        playerIcon_ = CreateMapIcon(brakk->gameObject(), "Brakk");
        if (MapIcon* icon = playerIcon_ ? playerIcon_->GetComponent<MapIcon>() : nullptr) icon->followHeading = true;
    }
    // The arrow stands for the player, whether on foot or at the wheel.
    if (MapIcon* icon = playerIcon_ ? playerIcon_->GetComponent<MapIcon>() : nullptr)
        icon->itemTransform = mapTargetTransform;
}

void Map::LateUpdate() {
    FollowPlayer();
    if (mapTargetTransform) UpdateMapCamera();
}

void Map::UpdateMapCamera() {
    eng::GameObject* cameraObject = mapCameraTransform.Get();
    eng::GameObject* target = mapTargetTransform.Get();
    if (!cameraObject || !target) return;
    if (eng::Camera* camera = mapCamera.Get()) camera->orthographicSize = mapCameraSize;
    eng::Vec3 at = target->transform().position();
    // The target's world x and z become the camera's local ones, the same mapping the icons use. A
    // target at (12, 3, -40) facing 90 degrees puts the camera at (12, 0, -40), looking straight
    // down and turned by 90, which keeps the heading up.
    cameraObject->transform().SetLocalPosition({at.x, 0, at.z});
    cameraObject->transform().SetLocalEulerAngles({90, target->transform().eulerAngles().y, 0});
}

}  // namespace brakk
