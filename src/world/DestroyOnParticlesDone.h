#pragma once
// Sends a shown effect back to its pool (or destroys it) once every particle system in it has
// stopped and shown its last particle.
#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"

namespace brakk {

class DestroyOnParticlesDone : public eng::Component {
public:
    std::string prefab;  // the pool it goes back to
    std::vector<eng::Ref<eng::ParticleSystem>> systems;

    // Collects the systems (inactive ones too) and ends their looping.
    void Initialize(const std::string& poolName);
    void Update() override;
};

}  // namespace brakk
