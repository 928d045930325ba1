#pragma once
// The player's controller on the avatar's object: once a frame it reads the named axes and
// buttons (keyboard and mouse, game pad, or the phone's on-screen controls), turns the avatar and
// fills the input state the avatar reads. Runs only while the avatar has it enabled.
#include "characters/CharacterInputController.h"

namespace brakk {

class CharacterUserInput : public CharacterInputController {
public:
    bool dpadLeft = false;  // the D-pad is held that way; a new press needs it back at 0 first
    bool dpadRight = false;
    bool continuesX = true;  // desktop: the look axis turns on and on; phones: it sets a heading offset
    float storedY = 0;       // phones: the heading when the look axis was last at rest
    float maxAngle = 60;     // phones: heading change for a full look deflection, degrees
    float lerpFactor = 0.8f; // phones: share of the remaining turn covered each frame

    void InitializeSpecific() override;
    // Clears what the devices wrote, not the vehicle choice or the aim.
    void Reset() override;
    void Update() override;

    template <class V>
    void Reflect(V& v) {
        CharacterInputController::Reflect(v);
        v("dpadLeft", dpadLeft);
        v("dpadRight", dpadRight);
        v("continuesX", continuesX);
        v("storedY", storedY);
        v("maxAngle", maxAngle);
        v("lerpFactor", lerpFactor);
    }

private:
    void Turn();
    void SwitchWeapons();
    void ChooseVehicle();
};

}  // namespace brakk
