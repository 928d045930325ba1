#pragma once
// The base of the tweens that carry one value of their element from `from` to `to`: a kind says
// only how the element's value is read and written, and where from and to lie for it.
#include "engine/math/Color.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Vec.h"
#include "ui/Tweener.h"

namespace brakk {

namespace tween {
inline float Lerp(float a, float b, float t) { return eng::math::Lerp(a, b, t); }
inline eng::Vec2 Lerp(eng::Vec2 a, eng::Vec2 b, float t) { return eng::Vec2::Lerp(a, b, eng::math::Clamp01(t)); }
inline eng::Vec3 Lerp(const eng::Vec3& a, const eng::Vec3& b, float t) {
    return eng::Vec3::Lerp(a, b, eng::math::Clamp01(t));
}
inline eng::Color Lerp(const eng::Color& a, const eng::Color& b, float t) {
    return eng::Color::Lerp(a, b, eng::math::Clamp01(t));
}
}  // namespace tween

template <class T>
class ValueTween : public Tweener {
public:
    T from;
    T to;
    T value;

    template <class V>
    void Reflect(V& v) {
        Tweener::Reflect(v);
        v("from", from);
        v("to", to);
    }

protected:
    ValueTween(T from, T to, T value) : from(from), to(to), value(value), start_(from), end_(to) {}

    // The element's value as it stands.
    virtual T Current() = 0;
    virtual void Apply(const T& value) = 0;
    // Where from or to lies for this element; a relative tween counts it from where the element stood.
    virtual T Resolve(const T& end) { return end; }
    // Runs before a pass is set up.
    virtual void Prepare() {}

    void SetValue() override {
        Prepare();
        value = Current();
        start_ = Resolve(from);
        end_ = Resolve(to);
    }
    void ChangeValue(float factor) override {
        value = tween::Lerp(start_, end_, factor);
        ObjectType();
    }
    void ObjectType() override { Apply(value); }
    void SetStartValue() override {
        start_ = Current();
        end_ = Resolve(to);
    }
    void SetEndValue() override {
        start_ = Resolve(from);
        end_ = Current();
    }

private:
    T start_, end_;
};

}  // namespace brakk
