#pragma once
// Tweens of where an element is and how big: local scale, world Euler angles (each angle on its
// own), the anchored position of an interface element (from and to relative to where it stood,
// with relativeToObject), its size, or only its width or height.
#include "engine/math/Vec.h"
#include "ui/Tweener.h"

namespace eng {
class RectTransform;
}

namespace brakk {

class TweenScale : public Tweener {
public:
    eng::Vec3 from{1, 1, 1};
    eng::Vec3 to{1, 1, 1};
    eng::Vec3 value{1, 1, 1};

    template <class V>
    void Reflect(V& v) {
        Tweener::Reflect(v);
        v("from", from);
        v("to", to);
    }

protected:
    void SetValue() override;
    void ChangeValue(float factor) override;
    void ObjectType() override;
    void SetStartValue() override;
    void SetEndValue() override;

private:
    eng::Vec3 start_{1, 1, 1}, end_{1, 1, 1};
};

class TweenRotation : public Tweener {
public:
    eng::Vec3 from;
    eng::Vec3 to;
    eng::Vec3 value;

    template <class V>
    void Reflect(V& v) {
        Tweener::Reflect(v);
        v("from", from);
        v("to", to);
    }

protected:
    void SetValue() override;
    void ChangeValue(float factor) override;
    void ObjectType() override;
    void SetStartValue() override;
    void SetEndValue() override;

private:
    eng::Vec3 start_, end_;
};

class TweenPosition : public Tweener {
public:
    eng::Vec3 from;
    eng::Vec3 to;
    bool relativeToObject = false;
    eng::Vec3 value;

    template <class V>
    void Reflect(V& v) {
        Tweener::Reflect(v);
        v("from", from);
        v("to", to);
        v("relativeToObject", relativeToObject);
    }

protected:
    void SetValue() override;
    void ChangeValue(float factor) override;
    void ObjectType() override;
    void SetStartValue() override;
    void SetEndValue() override;

private:
    eng::Vec3 Current() const;
    eng::Vec3 start_, end_;
    // Where the element stood when the tween was set up; relative ends count from here.
    eng::Vec3 origin_;
    bool hasOrigin_ = false;
};

class TweenSize : public Tweener {
public:
    eng::Vec2 from{100, 100};
    eng::Vec2 to{0, 0};
    eng::Vec2 value;

    template <class V>
    void Reflect(V& v) {
        Tweener::Reflect(v);
        v("from", from);
        v("to", to);
    }

protected:
    void SetValue() override;
    void ChangeValue(float factor) override;
    void ObjectType() override;
    void SetStartValue() override;
    void SetEndValue() override;

private:
    eng::Vec2 start_, end_;
};

// One side of the size; the other is left as it is.
class TweenWidth : public Tweener {
public:
    float from = 100;
    float to = 0;
    float value = 0;

    template <class V>
    void Reflect(V& v) {
        Tweener::Reflect(v);
        v("from", from);
        v("to", to);
    }

protected:
    void SetValue() override;
    void ChangeValue(float factor) override;
    void ObjectType() override;
    void SetStartValue() override;
    void SetEndValue() override;
    virtual int Axis() const { return 0; }

private:
    float Current();
    float start_ = 100, end_ = 0;
};

class TweenHeight : public TweenWidth {
protected:
    int Axis() const override { return 1; }
};

}  // namespace brakk
