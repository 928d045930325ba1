#pragma once
// A spawn point. A placed one names its kind in the scene (spawner, "None" for off) and registers
// when it starts, inactive until the run starts ("BigBoss" is active at once); a dynamic one is
// set up by the spawner manager. While active and the player is within range, it spawns one
// thing every interval of game time until its supply is used up, then removes itself.
#include <string>

#include "enemies/TargetData.h"
#include "engine/scene/Component.h"
#include "missions/SpawnerData.h"

namespace brakk {

class Spawner : public eng::Component {
public:
    bool spawnerActive = false;
    std::string spawner = "None";
    SpawnerData spawnerData;
    TargetData targetData;  // the last lookup of the player
    bool dynamic = false;

    void Initialize(const SpawnerData& data, bool active);
    // Leaves the manager's list and removes its object.
    void Destroy();

    void Start() override;
    void Update() override;

    template <class V>
    void Reflect(V& v) {
        eng::Component::Reflect(v);
        v("spawner", spawner);
    }

private:
    // The kind's spawned type has no record: it never spawns.
    bool idle_ = false;
};

}  // namespace brakk
