#include "missions/Mission.h"

#include "characters/CharacterNotices.h"
#include "core/data/Notices.h"
#include "engine/time/Time.h"
#include "missions/MissionManager.h"
#include "world/DestroyedNotices.h"

namespace brakk {

BRAKK_COMPONENT(Mission, eng::Component);

void Mission::Awake() {
    // A component replaced by the next set-up hears nothing more, though it lives to the frame's end.
    Notices<TargetDestroyed>::Listen(*this, [this](const TargetDestroyed& t) {
        if (Current()) MissionManager::ProcessTarget(t.type, t.score);
    });
    Notices<BrakkDied>::Listen(*this, [this](const BrakkDied&) {
        if (Current()) MissionManager::FailMission();
    });
}

bool Mission::Current() const { return MissionManager::state().missionScript.Get() == this; }

void Mission::Update() {
    MissionManager::State& s = MissionManager::state();
    if (s.missionInProgress && Current()) s.missionData.time += int(eng::Time::deltaTime() * 1000);
}

}  // namespace brakk
