/*
 * Takes a single picture of the city for the map plane. Awake fits the plane to the area and shows
 * the photo texture on it, Start sets up a camera that draws the same square into that texture,
 * and Update removes the camera after a few frames while the picture stays.
 */
#include "ui/MapPhoto.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"

namespace brakk {

BRAKK_COMPONENT(MapPhoto, eng::Component);

namespace {
// The plane mesh is ten units across.
constexpr float kPlaneSide = 10;
// Static batches are built once the scene is in place; the photo waits for them.
constexpr int kFramesToShoot = 2;
}  // namespace

eng::LayerMask MapPhoto::PhotoLayers() {
    using namespace eng::layer;
    return eng::Layers::Mask(Default) | eng::Layers::Mask(Water) | eng::Layers::Mask(Buildings) |
           eng::Layers::Mask(Destructibles) | eng::Layers::Mask(Props);
}

void MapPhoto::Awake() {
    eng::Vec3 at = transform().localPosition();
    transform().SetLocalPosition({areaCentre.x, at.y, areaCentre.y});
    // With the default side of 480 the scale is 48, and 48 times the mesh's ten units covers the
    // area.
    transform().SetLocalScale({areaSize / kPlaneSide, 1, areaSize / kPlaneSide});
    photo_ = std::make_shared<eng::RenderTexture>(resolution, resolution);
    if (eng::MeshRenderer* renderer = GetComponent<eng::MeshRenderer>()) {
        auto material = std::make_shared<eng::Material>(eng::Color::White());
        material->lit = false;
        material->fog = false;
        material->mainTexture = photo_->texture();
        renderer->SetSharedMaterial(material);
    }
}

void MapPhoto::Start() {
    eng::GameObject* cameraObject = eng::GameObject::Create("MapPhotoCamera");
    cameraObject->transform().SetPosition({areaCentre.x, cameraHeight, areaCentre.y});
    cameraObject->transform().SetEulerAngles({90, 0, 0});
    eng::Camera* camera = cameraObject->AddComponent<eng::Camera>();
    camera->orthographic = true;
    // The size is half the view's height, so 240 shows the full 480, matching the plane.
    camera->orthographicSize = areaSize / 2;
    camera->nearClipPlane = 1;
    // Reaches 5 units below height zero, so ground slightly under it is still drawn.
    camera->farClipPlane = cameraHeight + 5;
    camera->clearFlags = eng::ClearFlags::SolidColor;
    camera->backgroundColor = groundColor;
    camera->SetCullingMask(PhotoLayers());
    camera->depth = -100;
    camera->SetTargetTexture(photo_);
    camera_ = cameraObject;
}

void MapPhoto::Update() {
    // The first Update counts to 1 and leaves; the second reaches 2 and removes the camera. After
    // that the empty reference ends the method before it counts.
    if (!camera_ || ++framesShown_ < kFramesToShoot) return;
    eng::Destroy(camera_.Get());
    camera_ = nullptr;
}

}  // namespace brakk
