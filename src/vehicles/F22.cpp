/*
 * Builds the jet's parts and keeps its physics body and exhaust ready for whichever controller
 * flies it. InitializeSpecific copies the settings record, then fills its references to model,
 * launch points, body and sound; the controllers later read them from f22Data. The plumes and
 * engine loop start switched off, and the controllers turn them on when they take over.
 */
#include "vehicles/F22.h"

#include <algorithm>
#include <string>

#include "audio/AudioManager.h"
#include "core/data/Scripts.h"
#include "engine/physics/MeshCollider.h"
#include "world/GameObjectExtensions.h"
#include "world/Loader.h"
#include "world/TransformExtensions.h"

namespace brakk {

BRAKK_COMPONENT(F22, Vehicle);

namespace {

const eng::Vec3 kExhaust[] = {{0.5f, 1, -6}, {-0.5f, 1, -6}};

}  // namespace

void F22::InitializeSpecific() {
    F22Data& data = f22Data;
    // Replaces the whole record, so it has to come before the parts are stored in it.
    data = PlaneSettings.Get(vehicleData.typeSetting);
    data.currentRof = data.rof;
    data.currentRof2 = data.rof2;
    eng::GameObject* model = vehicle.Get();
    data.turret = model;
    data.barrel = Part("F22/F22Missiles");
    eng::Ref<eng::GameObject>* trails[] = {&data.F22Trail1, &data.F22Trail2};
    for (int i = 0; i < 2; ++i) {
        eng::GameObject* trail = Loader::LoadGameObject("Effects/F22Trail_Prefab");
        // A trail that fails to load leaves its reference null, which the thrust methods below
        // skip.
        if (!trail) continue;
        TransformExtensions::ResetToParent(trail->transform(), *model);
        trail->transform().SetLocalPosition(kExhaust[i]);
        *trails[i] = trail;
    }
    DeactivateRearThrust();
    eng::Ref<eng::GameObject>* points[] = {&data.muzzleFlash1, &data.muzzleFlash2, &data.muzzleFlash3, &data.muzzleFlash4};
    for (int i = 0; i < 4; ++i)
        *points[i] = AddMuzzleFlash(data.muzzleFlash, Part("F22/F22Missiles/F22MuzzleFlash" + std::to_string(i + 1)));

    eng::Rigidbody* body = GetComponent<eng::Rigidbody>();
    if (!body) body = gameObject().AddComponent<eng::Rigidbody>();
    // At least 1, so a record without a mass still gives a body that forces can move.
    body->mass = std::max(static_cast<float>(vehicleData.mass), 1.0f);
    body->drag = 0;
    body->angularDrag = 0;
    body->interpolation = eng::RigidbodyInterpolation::Interpolate;
    data.rigidBody = body;
    data.collider = model->GetComponent<eng::Collider>();
    for (auto* collider : model->GetComponentsInChildren<eng::MeshCollider>(true)) collider->convex = true;
    if (AudioManager* audio = Scripts::state().audioManager)
        if ((data.flyingSound = audio->PlaySFX3D("Vehicles/F22Loop", &gameObject(), "Aiming")))
            data.flyingSound->SetEnabled(false);
}

void F22::UpdateSpecific() { bounds_.Keep(*this, f22Data.rigidBody.Get()); }

// Switches the particle emission and leaves the trail objects in place, so both methods can be
// called repeatedly.
void F22::ActivateRearThrust() {
    for (const auto& trail : {f22Data.F22Trail1, f22Data.F22Trail2})
        if (eng::GameObject* t = trail.Get()) GameObjectExtensions::SetEmissionInChildren(*t, true);
}

void F22::DeactivateRearThrust() {
    for (const auto& trail : {f22Data.F22Trail1, f22Data.F22Trail2})
        if (eng::GameObject* t = trail.Get()) GameObjectExtensions::SetEmissionInChildren(*t, false);
}

}  // namespace brakk
