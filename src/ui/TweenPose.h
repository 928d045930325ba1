#pragma once
// Tweens of where an element is and how big: local scale, world Euler angles (each angle on its
// own), the anchored position of an interface element (from and to relative to where it stood,
// with relativeToObject), its size, or only its width or height.
#include "ui/ValueTween.h"

namespace brakk {

class TweenScale : public ValueTween<eng::Vec3> {
public:
    TweenScale() : ValueTween({1, 1, 1}, {1, 1, 1}, {1, 1, 1}) {}

protected:
    eng::Vec3 Current() override;
    void Apply(const eng::Vec3& scale) override;
};

class TweenRotation : public ValueTween<eng::Vec3> {
public:
    TweenRotation() : ValueTween({}, {}, {}) {}

protected:
    eng::Vec3 Current() override;
    void Apply(const eng::Vec3& angles) override;
};

class TweenPosition : public ValueTween<eng::Vec3> {
public:
    bool relativeToObject = false;

    TweenPosition() : ValueTween({}, {}, {}) {}

    template <class V>
    void Reflect(V& v) {
        ValueTween::Reflect(v);
        v("relativeToObject", relativeToObject);
    }

protected:
    eng::Vec3 Current() override;
    void Apply(const eng::Vec3& position) override;
    eng::Vec3 Resolve(const eng::Vec3& end) override { return relativeToObject ? origin_ + end : end; }
    void Prepare() override;

private:
    // Where the element stood when the tween was first set up; relative ends count from here.
    eng::Vec3 origin_;
    bool hasOrigin_ = false;
};

class TweenSize : public ValueTween<eng::Vec2> {
public:
    TweenSize() : ValueTween({100, 100}, {0, 0}, {}) {}

protected:
    eng::Vec2 Current() override;
    void Apply(const eng::Vec2& size) override;
};

// One side of the size; the other is left as it is.
class TweenWidth : public ValueTween<float> {
public:
    TweenWidth() : ValueTween(100, 0, 0) {}

protected:
    float Current() override;
    void Apply(const float& side) override;
    virtual int Axis() const { return 0; }
};

class TweenHeight : public TweenWidth {
protected:
    int Axis() const override { return 1; }
};

}  // namespace brakk
