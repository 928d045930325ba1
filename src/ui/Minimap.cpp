/*
 * Puts the map's texture on the minimap's image, keeps the view radius equal to the map's camera
 * size and makes the rim arrows on request. Each arrow gets a link back to this object and reads
 * the radius through it, so a change of view size reaches arrows already made.
 */
#include "ui/Minimap.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "ui/Map.h"
#include "ui/MinimapIcon.h"
#include "world/Loader.h"

namespace brakk {

BRAKK_COMPONENT(Minimap, eng::Component);

void Minimap::Awake() {
    if (!map) eng::Log::Warning("[Minimap] Map script not assigned!");
    if (!minimapIconsTransform) eng::Log::Warning("[Minimap] MinimapIconsTransform script not assigned!");
}

void Minimap::Start() {
    // The texture is taken once; if the map has none at this moment, the image stays as it is.
    if (Map* m = map.Get())
        if (eng::RawImage* image = mapImage.Get(); image && m->mapTexture()) image->SetTexture(m->mapTexture()->texture());
}

void Minimap::Update() {
    if (Map* m = map.Get()) minimapViewRadius = m->mapCameraSize;
}

void Minimap::CreateMinimapIcon(eng::GameObject& go, const std::string& type) {
    // Checked before loading, so a missing prefab gives one warning and not one for each marked
    // thing.
    if (!eng::Engine::Get().resources().Exists(std::string("Prefabs/") + kMinimapIconPrefab, {".json"})) {
        eng::Log::WarningOnce("[Minimap] MinimapIcon_Prefab not loaded!");
        return;
    }
    eng::GameObject* arrow = Loader::LoadGameObject(kMinimapIconPrefab);
    if (!arrow) return;
    if (eng::GameObject* holder = minimapIconsTransform.Get()) arrow->transform().SetParent(&holder->transform(), false);
    MinimapIcon* icon = arrow->AddComponent<MinimapIcon>();
    icon->minimap = this;
    icon->itemTransform = &go;
    if (Map* m = map.Get()) icon->mapTargetTransform = m->mapTargetTransform;
    // A type of "Car" picks the sprite "MinimapIconCar" and names the object "CarMinimapIcon".
    if (eng::Image* image = icon->image.Get()) image->SetSprite(kIconsAtlas, "MinimapIcon" + type);
    arrow->SetName(type + "MinimapIcon");
}

}  // namespace brakk
