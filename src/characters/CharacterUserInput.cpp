/*
 * Turns device input into the fields the avatar reads, once per frame. Update overwrites the axes,
 * fire buttons and actions, and hands turning, weapon switching and vehicle choice to its helpers.
 * Held actions stay true for as long as the button is down, while use, jump and weapon changes
 * last a single frame.
 */
#include "characters/CharacterUserInput.h"

#include "audio/AudioManager.h"
#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "core/data/Scripts.h"
#include "engine/input/Input.h"
#include "engine/math/MathUtil.h"

namespace brakk {

BRAKK_COMPONENT(CharacterUserInput, CharacterInputController);

namespace {

// Held, or pressed this frame: a tap that ends inside the frame still counts once.
bool Held(std::string_view name) { return eng::Input::GetButton(name) || eng::Input::GetButtonDown(name); }

// Relies on the digit keys having consecutive values from Alpha0 on, so digit must stay within 0
// to 9.
eng::Key DigitKey(int digit) { return static_cast<eng::Key>(static_cast<int>(eng::Key::Alpha0) + digit); }

}  // namespace

void CharacterUserInput::InitializeSpecific() { continuesX = !GameData::state().mobile; }

void CharacterUserInput::Reset() {
    verAxis = horAxis = 0;
    primaryFire = secondaryFire = powerOn = use = jump = crouch = dive = bulletTime = false;
    nextPrimary = previousPrimary = false;
}

void CharacterUserInput::Update() {
    // During a pause the fields keep their last values; clearing them takes a call to Reset.
    if (Data::state().pause) return;
    horAxis = eng::Input::GetAxis("Horizontal");
    verAxis = eng::Input::GetAxis("Vertical");
    Turn();
    primaryFire = Held("Fire1") || eng::Input::GetAxis("Fire1 Joystick Trigger") > 0;
    secondaryFire = Held("Fire2") || eng::Input::GetAxis("Fire2 Joystick Trigger") > 0;
    SwitchWeapons();
    if (GameData::IsBought("ShopItem5")) ChooseVehicle();
    use = eng::Input::GetButtonDown("Use");
    jump = eng::Input::GetButtonDown("Jump");
    crouch = Held("Crouch");
    bulletTime = Held("BrakkTime") || Held("LeftAnalogButton");
}

void CharacterUserInput::Turn() {
    // The right-hand on-screen stick turns while it is dragged; otherwise the mouse or the pad.
    float look = Data::state().IsDragRight ? eng::Input::GetAxis("Mouse2 X") * 0.5f
                                           : eng::Input::GetAxis("Mouse X") * 0.7f;
    if (continuesX) {
        transform().Rotate(eng::Vec3::Up(), look * GameData::state().mouseSensitivity * 10, eng::Space::World);
        return;
    }
    eng::Vec3 euler = transform().eulerAngles();
    // At rest the present heading becomes the base for the next drag, including turns made by
    // other code.
    if (look == 0) {
        storedY = euler.y;
        return;
    }
    // A deflection is an offset from the heading the drag began at, eased into.
    euler.y = eng::math::LerpAngle(euler.y, storedY + look * maxAngle, lerpFactor);
    transform().SetEulerAngles(euler);
}

void CharacterUserInput::SwitchWeapons() {
    float dpad = eng::Input::GetAxis("D-Pad Horizontal");
    // The axis stays non-zero while held, so the flag lets one press change one weapon instead of
    // one per frame.
    bool rightEdge = dpad > 0 && !dpadRight;
    bool leftEdge = dpad < 0 && !dpadLeft;
    if (rightEdge) dpadRight = true;
    if (leftEdge) dpadLeft = true;
    if (dpad == 0) dpadLeft = dpadRight = false;
    float wheel = eng::Input::GetAxis("Mouse ScrollWheel");
    nextPrimary = wheel < 0 || leftEdge || eng::Input::GetButtonDown("NextPrimaryWeapon");
    previousPrimary = wheel > 0 || rightEdge || eng::Input::GetButtonDown("PreviousPrimaryWeapon");
}

void CharacterUserInput::ChooseVehicle() {
    // Starts from no choice each frame, so a released digit asks for a vehicle only once.
    selectedVehicle = -1;
    // Several digits let go at once: 0 wins, else the highest.
    for (int digit = 1; digit <= 9; ++digit)
        if (eng::Input::GetKeyUp(DigitKey(digit))) selectedVehicle = digit;
    if (eng::Input::GetKeyUp(DigitKey(0))) selectedVehicle = 0;
    buildVehicle = selectedVehicle != -1;
    if (buildVehicle)
        if (AudioManager* audio = Scripts::state().audioManager) audio->PlaySFX("Interface/Equip");
}

}  // namespace brakk
