/*
 * Turns the held jump button into lift, flame and sound. Update samples the input once a frame
 * into jetpackOn, and FixedUpdate applies it once a physics step, comparing it with jetpackState
 * so that sounds start and stop only when the state changes. Initialize must find the avatar
 * first; without one, jetpackOn stays false.
 */
#include "characters/Jetpack.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "characters/Brakk.h"
#include "core/data/Scripts.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "world/Loader.h"

namespace brakk {

BRAKK_COMPONENT(Jetpack, eng::Component);

namespace {

// On the figure's back, between the shoulder blades.
const eng::Vec3 kOnTheBack{0, 0.3f, -0.17f};

void Sound(const std::string& name, int loop = 0) {
    if (AudioManager* audio = Scripts::state().audioManager) audio->PlaySFX(name, 1, loop);
}

}  // namespace

void Jetpack::Initialize() {
    brakk = Scripts::state().brakk;
    Brakk* avatar = brakk.Get();
    if (!avatar) return;
    if (eng::GameObject* pack = Loader::LoadGameObject("Effects/Jetpack_Prefab")) {
        // An avatar without a spine bone carries the pack on its root object instead.
        eng::GameObject* back = avatar->spine ? avatar->spine.Get() : &avatar->gameObject();
        pack->transform().SetParent(&back->transform(), false);
        pack->transform().SetLocalPositionAndRotation(kOnTheBack, eng::Quat::Identity());
        pack->SetLayerRecursively(avatar->gameObject().layer());
        jetpack = pack;
    }
    SetFlame(false);
    animator = avatar->animator;
}

void Jetpack::SetFlame(bool on) {
    if (eng::GameObject* pack = jetpack.Get())
        for (eng::ParticleSystem* p : pack->GetComponentsInChildren<eng::ParticleSystem>(true)) p->SetEmissionEnabled(on);
}

void Jetpack::Update() {
    // Cleared every frame, so root motion switched on elsewhere lasts only until the next Update.
    if (eng::Animator* a = animator.Get()) a->applyRootMotion = false;
    Brakk* avatar = brakk.Get();
    jetpackOn = avatar && avatar->allowInput && eng::Input::GetButton("Jump");
}

void Jetpack::FixedUpdate() {
    Brakk* avatar = brakk.Get();
    CharacterMotor* motor = avatar ? avatar->characterMotor.Get() : nullptr;
    if (jetpackOn) {
        // Only the first step of a burn gets here; otherwise the thrust and ignition sounds would
        // restart every step.
        if (jetpackOn != jetpackState) {
            Sound("Effects/JetPackThrust", -1);
            Sound("Effects/JetPackIgnition");
            jetpackState = jetpackOn;
        }
        if (motor) {
            motor->grounded = false;
            // From rest the climb goes 3, 6, 9, 12, 15 and then holds. A fall at -10 first slows
            // to -7, so the pack needs a few steps to turn it round.
            motor->movement.velocity.y = std::min(motor->movement.velocity.y + kThrustPerStep, kClimbSpeed);
        }
        SetFlame(true);
    } else if (jetpackOn != jetpackState) {
        SetFlame(false);
        if (AudioManager* audio = Scripts::state().audioManager) audio->StopSFX("JetPackThrust");
        Sound("Effects/JetPackOff");
        jetpackState = jetpackOn;
    }
}

}  // namespace brakk
