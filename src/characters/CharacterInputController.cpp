/*
 * Registers the base controller, whose bullet direction is zero for any position.
 */
#include "characters/CharacterInputController.h"

namespace brakk {

BRAKK_COMPONENT(CharacterInputController, eng::Component);

eng::Vec3 CharacterInputController::GetBulletDirection(const eng::Vec3& /*position*/) { return eng::Vec3::Zero(); }

}  // namespace brakk
