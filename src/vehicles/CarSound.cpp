/*
 * Mixes three looping sounds from the car's speed and the player's input. Initialize starts the
 * loops and keeps a pointer to the car's record; each Update then shifts the gear, derives the
 * engine's pitch from speed and gear, and sets the three volumes. Update does nothing until
 * Initialize has supplied the record.
 */
#include "vehicles/CarSound.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioManager.h"
#include "core/data/Data.h"
#include "core/data/Scripts.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"

namespace brakk {

BRAKK_COMPONENT(CarSound, eng::Component);

namespace {

eng::AudioSource* Loop(const std::string& name, eng::GameObject& car) {
    AudioManager* audio = Scripts::state().audioManager;
    return audio ? audio->PlaySFX3D(name, &car, "CarAudio") : nullptr;
}

}  // namespace

void CarSound::Initialize(CarData& data, VehicleInputController& input) {
    carData = &data;
    controller = &input;
    std::string name = CarSoundSettings.Get(data.soundSet).sound;
    idleSound = Loop("Vehicles/" + name + "Stationair", gameObject());
    drivingSound = Loop("Vehicles/" + name + "Driving", gameObject());
    driftSound = Loop("Vehicles/Brake", gameObject());
    // The idle loop's starting volume becomes the scale for all three sounds.
    if (eng::AudioSource* idle = idleSound.Get()) baseVolume_ = idle->volume;
}

void CarSound::Update() {
    if (Data::state().pause || !carData) return;
    const VehicleInputController* input = controller.Get();
    drift = input && input->drift;
    throttle_ = eng::Input::GetAxis("Vertical");
    // The share of top speed at which the current gear ends: 2 / 5 = 0.4 in second.
    gearSwitch = currentGear / kTopGear;
    ShiftGear();
    // Uses the switch point from before ShiftGear, so a new gear is heard one frame later. At 0.3
    // of top speed in second, rpm is 0.3 / 0.4 * 1.2 = 0.9 and the pitch 1.44.
    rpm = std::abs(carData->currentSpeedPerc / gearSwitch) * 1.2f;
    float target = throttle_ > 0 ? 1.0f : 0.5f;
    // Only a hundredth of the difference survives each frame, so the volume reaches its target
    // almost at once.
    currentVolume = target + (currentVolume - target) * 0.01f;
    float a = std::abs(carData->currentSpeed) * 4;
    if (eng::AudioSource* driving = drivingSound.Get()) {
        driving->pitch = std::min(rpm * 1.6f, 5.0f);
        driving->volume = baseVolume_ * currentVolume * std::min(1.0f, a / 10) * 0.7f;
    }
    if (eng::AudioSource* idle = idleSound.Get()) idle->volume = baseVolume_ * (1 - std::min(1.0f, a / 40));
    if (eng::AudioSource* skid = driftSound.Get()) skid->volume = drift ? baseVolume_ * currentVolume * std::min(1.0f, a / 10) * 0.35f : 0;
}

// Moves at most one gear per call. Third gear shifts up above 0.6, with throttle only, and down
// below 0.4. Gears are floats, so these divisions keep their fractions.
void CarSound::ShiftGear() {
    float perc = carData->currentSpeedPerc;
    if (perc > gearSwitch) {
        if (throttle_ > 0 && currentGear < kTopGear) currentGear += 1;
    } else if (currentGear > 1 && perc < (currentGear - 1) * 20 / 100) {
        currentGear -= 1;
    }
}

void CarSound::Destroy() {
    for (eng::Ref<eng::AudioSource>* s : {&driftSound, &idleSound, &drivingSound})
        if (eng::AudioSource* source = s->Get()) source->gameObject().world().Destroy(source);
    gameObject().world().Destroy(this);
}

}  // namespace brakk
