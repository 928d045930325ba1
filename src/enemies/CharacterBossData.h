#pragma once
// Where the boss is on its route: the stages laid out in the mission's scene, the running stage's
// dummies and health threshold, the dummy being worked on, and the timers of the attack and the
// taunt. Made by the boss at set-up and shared with its controller; never read from data.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/math/Vec.h"
#include "engine/scene/GameObject.h"

namespace brakk {

struct CharacterBossData {
    bool active = false;  // woken by the activation trigger; asleep it takes no damage and stands
    std::vector<eng::Ref<eng::GameObject>> stageList;
    int amountOfStages = 1;
    int currentStage = 0;
    float switchStageHealth = 0;  // percent of the maximum health at which the next stage starts
    std::vector<eng::Ref<eng::GameObject>> dummyList;
    eng::Ref<eng::GameObject> targetDummy;
    eng::Vec3 targetPosition;  // the ground under the target dummy
    int currentDummy = 0;
    float attackTimer = 0;
    eng::Ref<eng::AudioSource> tauntSound;
    float tauntSoundTimer = 0;
    float tauntTimer = 0;
};

}  // namespace brakk
