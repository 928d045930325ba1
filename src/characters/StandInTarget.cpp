/*
 * Walks a figure with the input axes and puts it back at its spawn pose when it drops to
 * killHeight. Place must come first: it stores that pose, and Update does nothing until then.
 * Without a CharacterController the figure moves directly, with no gravity.
 */
#include "characters/StandInTarget.h"

#include "camera/CameraManager.h"
#include "core/data/Data.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/time/Time.h"

namespace brakk {

BRAKK_COMPONENT(StandInTarget, eng::Component);

void StandInTarget::Place(const eng::GameObject& spawn) {
    spawnPosition_ = spawn.transform().position();
    spawnRotation_ = spawn.transform().rotation();
    transform().SetPositionAndRotation(spawnPosition_, spawnRotation_);
    CameraManager::UpdateSettings("Default", &gameObject());
    placed_ = true;
}

void StandInTarget::Update() {
    if (Data::state().pause) return;
    if (!placed_) return;
    if (transform().position().y <= killHeight) {
        transform().SetPositionAndRotation(spawnPosition_, spawnRotation_);
        fallSpeed_ = 0;
    }
    float dt = eng::Time::deltaTime();
    transform().Rotate(eng::Vec3::Up(), eng::Input::GetAxis("Horizontal") * turnSpeed * dt, eng::Space::World);
    eng::Vec3 step = transform().forward() * (eng::Input::GetAxis("Vertical") * walkSpeed * dt);
    auto* controller = GetComponent<eng::CharacterController>();
    if (!controller) {
        transform().SetPosition(transform().position() + step);
        return;
    }
    // Positive means downward. On the ground a speed of 1 keeps pressing the controller onto the
    // floor; in the air gravity adds up from there, so half a second of falling gives 1 + 20 * 0.5
    // = 11.
    fallSpeed_ = controller->isGrounded() ? 1.0f : fallSpeed_ + gravity * dt;
    controller->Move(step + eng::Vec3::Down() * (fallSpeed_ * dt));
}

}  // namespace brakk
