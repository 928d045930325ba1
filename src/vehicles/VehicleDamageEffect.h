#pragma once
// The smoke of a badly hit vehicle, and the fire that follows, which burns it down a health
// point a second until it explodes.
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"

namespace brakk {

class Vehicle;
struct VehicleData;

class VehicleDamageEffect : public eng::Component {
public:
    static constexpr float kFireHealth = 5;

    eng::Ref<Vehicle> vehicle;
    eng::Ref<eng::GameObject> referenceObject;  // where smoke and fire sit: the descendant prefab + "Smoke"
    eng::Ref<eng::GameObject> smoke;
    eng::Ref<eng::GameObject> fire;
    bool onFire = false;
    float damagePerSecondWhenOnFire = 1;
    float damageTimer = 1;
    eng::Ref<eng::AudioSource> fireAudio;

    void Initialize(Vehicle& damaged);
    void Update() override;
    // Lets the smoke thin out, puts the fire out and goes.
    void Destroy();

private:
    eng::GameObject* AddEffect(const std::string& path);
};

}  // namespace brakk
