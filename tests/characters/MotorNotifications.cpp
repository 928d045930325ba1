/*
 * Registers the recording component and its four handlers with the engine, since the motor's
 * notifications are sent by name.
 */
#include "characters/MotorNotifications.h"

namespace brakk::test {

BRAKK_COMPONENT(MotorNotifications, eng::Component);
BRAKK_METHOD(MotorNotifications, OnFall);
BRAKK_METHOD(MotorNotifications, OnJump);
BRAKK_METHOD(MotorNotifications, OnLand);
BRAKK_METHOD(MotorNotifications, OnExternalVelocity);

}  // namespace brakk::test
