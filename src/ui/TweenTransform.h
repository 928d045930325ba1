#pragma once
// Tweens between two reference objects' poses: world position, world Euler angles, local scale and
// interface size (TweenTransform), and with TweenTransformCamera also the cameras' background
// colour, field of view and clip planes. TweenFOV drives only the field of view of its camera.
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "ui/ValueTween.h"

namespace eng {
class Camera;
}

namespace brakk {

// What a transform tween reads from a reference object.
struct TweenPoseValues {
    eng::Vec3 position;
    eng::Vec3 eulerAngles;
    eng::Vec3 scale{1, 1, 1};
    // 100 x 100 for an object without an interface rectangle.
    eng::Vec2 size{100, 100};
    eng::Color background = eng::Color::Black();
    float fieldOfView = 60;
    float farClipPlane = 1000;
    float nearClipPlane = 0.3f;

    static TweenPoseValues Of(eng::GameObject& object);
    static TweenPoseValues Lerp(const TweenPoseValues& a, const TweenPoseValues& b, float t);
};

class TweenTransform : public Tweener {
public:
    // Default to the tween's own object.
    eng::Ref<eng::GameObject> from;
    eng::Ref<eng::GameObject> to;

    const TweenPoseValues& value() const { return value_; }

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
    // Reads the camera values of the references too.
    virtual bool withCamera() const { return false; }

    TweenPoseValues start_, end_, value_;

private:
    TweenPoseValues Reference(const eng::Ref<eng::GameObject>& object);
};

class TweenTransformCamera : public TweenTransform {
protected:
    void SetValue() override;
    void ObjectType() override;
    bool withCamera() const override { return true; }
};

class TweenFOV : public ValueTween<float> {
public:
    TweenFOV() : ValueTween(50, 60, 50) {}

protected:
    // Without a camera the tween holds its value.
    float Current() override;
    void Apply(const float& fieldOfView) override;

private:
    // The camera on the tween's object; an error line the first time it is missing.
    eng::Camera* CameraOrComplain();
    bool complained_ = false;
};

}  // namespace brakk
