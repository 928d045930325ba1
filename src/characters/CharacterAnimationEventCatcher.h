#pragma once
// Takes the animation events of a body whose character has died, so the death clips' events find
// a receiver; it only notes them in the log.
#include <string>

#include "engine/scene/Component.h"

namespace brakk {

class CharacterAnimationEventCatcher : public eng::Component {
public:
    void SetAnimation(const std::string& animation);
    void ResetAnimation(const std::string& animation);
    void PlaySFX(const std::string& soundEffect);
};

}  // namespace brakk
