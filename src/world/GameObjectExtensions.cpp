/*
 * Applies one change to a group of scene objects: the direct children, a subtree, or the
 * components of one kind found in it. A separate test tells whether a position falls on a camera's
 * screen. Nothing is remembered between calls.
 */
#include "world/GameObjectExtensions.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"

namespace brakk {

// Grandchildren keep their own active flag.
void GameObjectExtensions::SetChildrenActiveRecursively(eng::GameObject& object, bool active) {
    auto children = object.transform().children();
    for (eng::Transform* c : children) c->gameObject().SetActive(active);
}

std::vector<eng::GameObject*> GameObjectExtensions::UnparentChildren(eng::GameObject& object, bool onlyMeshes) {
    std::vector<eng::GameObject*> parts;
    // The parts are listed first and detached afterwards, because changing parents during the walk
    // would alter the tree being visited. With onlyMeshes, a part without a mesh is not listed and
    // stays under its old parent, moving along with it.
    object.VisitSubtree(false, [&](eng::GameObject& g) {
        auto* filter = g.GetComponent<eng::MeshFilter>();
        if (!onlyMeshes || (filter && filter->hasMesh())) parts.push_back(&g);
        return true;
    });
    for (eng::GameObject* g : parts) g->transform().SetParent(nullptr);
    return parts;
}

void GameObjectExtensions::SetEmissionInChildren(eng::GameObject& object, bool enabled) {
    for (auto* p : object.GetComponentsInChildren<eng::ParticleSystem>(true)) p->SetEmissionEnabled(enabled);
}

void GameObjectExtensions::EmitInChildren(eng::GameObject& object, int amount) {
    for (auto* p : object.GetComponentsInChildren<eng::ParticleSystem>()) p->Emit(amount);
}

void GameObjectExtensions::PlayInChildren(eng::GameObject& object) {
    for (auto* p : object.GetComponentsInChildren<eng::ParticleSystem>()) p->Play(false);
}

void GameObjectExtensions::StopInChildren(eng::GameObject& object) {
    for (auto* p : object.GetComponentsInChildren<eng::ParticleSystem>()) p->Stop(false);
}

void GameObjectExtensions::SetAudioSourcesInChildren(eng::GameObject& object, bool enabled) {
    for (auto* a : object.GetComponentsInChildren<eng::AudioSource>(true)) a->SetEnabled(enabled);
}

bool GameObjectExtensions::IsInView(const eng::GameObject& object, const eng::GameObject* cameraObject) {
    auto* camera = cameraObject ? cameraObject->GetComponent<eng::Camera>() : nullptr;
    if (!camera) return false;
    eng::Vec3 p = camera->WorldToScreenPoint(object.transform().position());
    // A point behind the camera can still project into the rectangle, hence the depth test. Only
    // the object's position counts: a large mesh reaching into the picture from an origin outside
    // it is not in view.
    return p.z > 0 && camera->pixelRect().Contains({p.x, p.y});
}

}  // namespace brakk
