/*
 * Puts transforms back to a neutral pose, with or without a new parent.
 */
#include "world/TransformExtensions.h"

namespace brakk {

void TransformExtensions::Reset(eng::Transform& t) { t.ResetLocal(); }

// The reset follows the attachment, so the zeroed pose is relative to the new parent.
void TransformExtensions::ResetToParent(eng::Transform& t, eng::GameObject& parent) {
    t.SetParent(&parent.transform(), false);
    Reset(t);
}

void TransformExtensions::ResetExcludeScale(eng::Transform& t) {
    t.SetPosition(eng::Vec3::Zero());
    t.SetLocalRotation(eng::Quat::Identity());
}

}  // namespace brakk
