/*
 * Copies the poses of two reference objects into plain values, blends them and writes the blend to
 * the tween's own object. SetValue, SetStartValue and SetEndValue take the snapshots, ChangeValue
 * fills value_, and ObjectType writes value_ out, with the camera variant adding its fields after
 * the base has written the transform. Because the ends are snapshots, a reference object that
 * moves during a pass is not followed. The field of view tween stands apart and works on a single
 * number of its own camera.
 */
#include "ui/TweenTransform.h"

#include "engine/log/Log.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace brakk {

BRAKK_COMPONENT(TweenTransform, Tweener);
BRAKK_COMPONENT(TweenTransformCamera, TweenTransform);
BRAKK_COMPONENT(TweenFOV, Tweener);

// Fields for which the object has no rectangle or camera keep the defaults of TweenPoseValues, so
// the result can always be blended.
TweenPoseValues TweenPoseValues::Of(eng::GameObject& object) {
    TweenPoseValues v;
    v.position = object.transform().position();
    v.eulerAngles = object.transform().eulerAngles();
    v.scale = object.transform().localScale();
    if (auto* r = object.GetComponent<eng::RectTransform>()) v.size = r->size();
    if (auto* c = object.GetComponent<eng::Camera>()) {
        v.background = c->backgroundColor;
        v.fieldOfView = c->fieldOfView;
        v.farClipPlane = c->farClipPlane;
        v.nearClipPlane = c->nearClipPlane;
    }
    return v;
}

TweenPoseValues TweenPoseValues::Lerp(const TweenPoseValues& a, const TweenPoseValues& b, float t) {
    // A curve that overshoots is cut off here: a factor of 1.2 gives exactly the pose of b.
    t = eng::math::Clamp01(t);
    TweenPoseValues v;
    v.position = eng::Vec3::Lerp(a.position, b.position, t);
    // The angles are blended as plain numbers, not along the shortest turn: from 350 to 10 degrees
    // the halfway value is 180.
    v.eulerAngles = eng::Vec3::Lerp(a.eulerAngles, b.eulerAngles, t);
    v.scale = eng::Vec3::Lerp(a.scale, b.scale, t);
    v.size = eng::Vec2::Lerp(a.size, b.size, t);
    v.background = eng::Color::Lerp(a.background, b.background, t);
    v.fieldOfView = eng::math::Lerp(a.fieldOfView, b.fieldOfView, t);
    v.farClipPlane = eng::math::Lerp(a.farClipPlane, b.farClipPlane, t);
    v.nearClipPlane = eng::math::Lerp(a.nearClipPlane, b.nearClipPlane, t);
    return v;
}

// An empty reference means the tween's own object as it stands at this moment. A missing camera is
// only logged; the pose is still returned, with default camera values.
TweenPoseValues TweenTransform::Reference(const eng::Ref<eng::GameObject>& object) {
    eng::GameObject* g = object.Get() ? object.Get() : &gameObject();
    if (withCamera() && !g->GetComponent<eng::Camera>()) eng::Log::Error("Camera missing on " + g->name());
    return TweenPoseValues::Of(*g);
}

void TweenTransform::SetValue() {
    value_ = TweenPoseValues::Of(gameObject());
    start_ = Reference(from);
    end_ = Reference(to);
}

void TweenTransform::ChangeValue(float factor) {
    value_ = TweenPoseValues::Lerp(start_, end_, factor);
    ObjectType();
}

void TweenTransform::ObjectType() {
    transform().SetPosition(value_.position);
    transform().SetEulerAngles(value_.eulerAngles);
    transform().SetLocalScale(value_.scale);
    if (auto* r = GetComponent<eng::RectTransform>()) r->SetSize(value_.size);
}

// Only the start is replaced by the present pose. With no object in to, both ends are that same
// pose and the element stands still.
void TweenTransform::SetStartValue() {
    start_ = TweenPoseValues::Of(gameObject());
    end_ = Reference(to);
}

void TweenTransform::SetEndValue() {
    start_ = Reference(from);
    end_ = TweenPoseValues::Of(gameObject());
}

void TweenTransformCamera::SetValue() {
    if (!GetComponent<eng::Camera>()) eng::Log::Error("Missing Camera on " + name());
    TweenTransform::SetValue();
}

void TweenTransformCamera::ObjectType() {
    TweenTransform::ObjectType();
    if (auto* c = GetComponent<eng::Camera>()) {
        c->backgroundColor = value_.background;
        c->fieldOfView = value_.fieldOfView;
        c->farClipPlane = value_.farClipPlane;
        c->nearClipPlane = value_.nearClipPlane;
    }
}

eng::Camera* TweenFOV::CameraOrComplain() {
    auto* c = GetComponent<eng::Camera>();
    // Apply comes here on each step of the tween, so without the flag a missing camera would log a
    // line every frame.
    if (!c && !complained_) {
        complained_ = true;
        eng::Log::Error(name() + " is missing a Camera, Tween requires Camera component to do it's job.");
    }
    return c;
}

float TweenFOV::Current() {
    eng::Camera* c = CameraOrComplain();
    return c ? c->fieldOfView : value;
}

void TweenFOV::Apply(const float& fieldOfView) {
    if (eng::Camera* c = CameraOrComplain()) c->fieldOfView = fieldOfView;
}

}  // namespace brakk
