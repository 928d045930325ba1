#pragma once
// The running mission's component on the holder "Mission": its clock, which counts the run's
// milliseconds while the run is in progress, and the owner of the mission's notice listeners,
// so a reloaded level leaves none behind.
#include "engine/scene/Component.h"

namespace brakk {

class Mission : public eng::Component {
public:
    void Awake() override;
    void Update() override;

private:
    bool Current() const;
};

}  // namespace brakk
