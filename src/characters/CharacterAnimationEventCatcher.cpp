/*
 * Logs each event with its argument and does nothing else: no animator bool changes and no sound
 * plays. The three methods are registered under the same names as Character's, so a clip's events
 * need no change when this component receives them in its place.
 */
#include "characters/CharacterAnimationEventCatcher.h"

#include "engine/log/Log.h"

namespace brakk {

BRAKK_COMPONENT(CharacterAnimationEventCatcher, eng::Component);
BRAKK_METHOD(CharacterAnimationEventCatcher, SetAnimation);
BRAKK_METHOD(CharacterAnimationEventCatcher, ResetAnimation);
BRAKK_METHOD(CharacterAnimationEventCatcher, PlaySFX);

void CharacterAnimationEventCatcher::SetAnimation(const std::string& animation) {
    eng::Log::Info("[CharacterAnimationEventCatcher] We're dead, but still let's try to SET: " + animation);
}

void CharacterAnimationEventCatcher::ResetAnimation(const std::string& animation) {
    eng::Log::Info("[CharacterAnimationEventCatcher] We're dead, but still let's try to RESET: " + animation);
}

void CharacterAnimationEventCatcher::PlaySFX(const std::string& soundEffect) {
    eng::Log::Info("[CharacterAnimationEventCatcher] We're dead, but still let's try to play a SFX: " + soundEffect);
}

}  // namespace brakk
