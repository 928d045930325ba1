#include "ui/TweenPose.h"

#include "engine/math/MathUtil.h"
#include "engine/ui/RectTransform.h"

namespace brakk {

BRAKK_COMPONENT(TweenScale, Tweener);
BRAKK_COMPONENT(TweenRotation, Tweener);
BRAKK_COMPONENT(TweenPosition, Tweener);
BRAKK_COMPONENT(TweenSize, Tweener);
BRAKK_COMPONENT(TweenWidth, Tweener);
BRAKK_COMPONENT(TweenHeight, TweenWidth);

namespace {
eng::Vec3 LerpVec(const eng::Vec3& a, const eng::Vec3& b, float t) { return eng::Vec3::Lerp(a, b, eng::math::Clamp01(t)); }
}  // namespace

void TweenScale::SetValue() {
    value = transform().localScale();
    start_ = from;
    end_ = to;
}
void TweenScale::ChangeValue(float factor) {
    value = LerpVec(start_, end_, factor);
    ObjectType();
}
void TweenScale::ObjectType() { transform().SetLocalScale(value); }
void TweenScale::SetStartValue() {
    start_ = transform().localScale();
    end_ = to;
}
void TweenScale::SetEndValue() {
    start_ = from;
    end_ = transform().localScale();
}

void TweenRotation::SetValue() {
    value = transform().eulerAngles();
    start_ = from;
    end_ = to;
}
void TweenRotation::ChangeValue(float factor) {
    value = LerpVec(start_, end_, factor);
    ObjectType();
}
void TweenRotation::ObjectType() { transform().SetEulerAngles(value); }
void TweenRotation::SetStartValue() {
    start_ = transform().eulerAngles();
    end_ = to;
}
void TweenRotation::SetEndValue() {
    start_ = from;
    end_ = transform().eulerAngles();
}

eng::Vec3 TweenPosition::Current() const {
    if (auto* r = GetComponent<eng::RectTransform>()) {
        eng::Vec2 p = r->anchoredPosition();
        return {p.x, p.y, transform().localPosition().z};
    }
    return transform().localPosition();
}
void TweenPosition::SetValue() {
    value = Current();
    // A restart must not walk the element further each time: relative ends keep the first origin.
    if (!hasOrigin_) {
        origin_ = value;
        hasOrigin_ = true;
    }
    start_ = relativeToObject ? origin_ + from : from;
    end_ = relativeToObject ? origin_ + to : to;
}
void TweenPosition::ChangeValue(float factor) {
    value = LerpVec(start_, end_, factor);
    ObjectType();
}
void TweenPosition::ObjectType() {
    if (auto* r = GetComponent<eng::RectTransform>())
        r->SetAnchoredPosition({value.x, value.y});
    else
        transform().SetLocalPosition(value);
}
void TweenPosition::SetStartValue() {
    start_ = Current();
    end_ = relativeToObject ? origin_ + to : to;
}
void TweenPosition::SetEndValue() {
    start_ = relativeToObject ? origin_ + from : from;
    end_ = Current();
}

namespace {
eng::Vec2 SizeOf(const eng::Component& c) {
    auto* r = c.GetComponent<eng::RectTransform>();
    return r ? r->size() : eng::Vec2{100, 100};
}
void SetSizeOf(const eng::Component& c, eng::Vec2 size) {
    if (auto* r = c.GetComponent<eng::RectTransform>()) r->SetSize(size);
}
}  // namespace

void TweenSize::SetValue() {
    value = SizeOf(*this);
    start_ = from;
    end_ = to;
}
void TweenSize::ChangeValue(float factor) {
    value = eng::Vec2::Lerp(start_, end_, eng::math::Clamp01(factor));
    ObjectType();
}
void TweenSize::ObjectType() { SetSizeOf(*this, value); }
void TweenSize::SetStartValue() {
    start_ = SizeOf(*this);
    end_ = to;
}
void TweenSize::SetEndValue() {
    start_ = from;
    end_ = SizeOf(*this);
}

float TweenWidth::Current() {
    eng::Vec2 s = SizeOf(*this);
    return Axis() == 0 ? s.x : s.y;
}
void TweenWidth::SetValue() {
    value = Current();
    start_ = from;
    end_ = to;
}
void TweenWidth::ChangeValue(float factor) {
    value = eng::math::Lerp(start_, end_, factor);
    ObjectType();
}
void TweenWidth::ObjectType() {
    eng::Vec2 s = SizeOf(*this);
    (Axis() == 0 ? s.x : s.y) = value;
    SetSizeOf(*this, s);
}
void TweenWidth::SetStartValue() {
    start_ = Current();
    end_ = to;
}
void TweenWidth::SetEndValue() {
    start_ = from;
    end_ = Current();
}

}  // namespace brakk
