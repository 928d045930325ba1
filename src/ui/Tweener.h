#pragma once
// The common base of the interface's tweens: delay, duration, curve, direction and play style.
// A tween restarts each time it is enabled and runs in real time (capped at 0.2 s a frame), so
// pauses and slow motion do not hold it unless ignoreTimescale is off. Each kind drives one
// property of its element through the five hooks below.
#include "engine/math/AnimationCurve.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/scene/Component.h"

namespace brakk {

class Tweener : public eng::Component {
public:
    enum class Style { Once = 0, Loop = 1, PingPong = 2 };

    bool tweenerVisible = true;
    Style playStyle = Style::Once;
    eng::AnimationCurve animationCurve = eng::AnimationCurve::Linear(0, 0, 1, 1);
    float duration = 1;
    float startDelay = 0;
    // Off: the tween stands still while the game's time scale is below 1.
    bool ignoreTimescale = true;
    // Time into the pass; negative while the delay runs.
    float tweenTimer = 0;
    // -1 while playing backwards.
    int reverse = 0;
    bool playing = true;
    bool resetAndPlayOnEnable = true;

    // Enables or disables the component (enabling restarts it).
    void SetActive(bool state);
    // Continues from the current value towards the end.
    void Play();
    void PlayForward();
    void PlayReverse();
    void Stop();
    // Shows the value at factor and stops.
    void Sample(float factor);
    void SetPlayStyle(Style style) { playStyle = style; }

    void OnEnable() override;
    void Start() override;
    void Update() override;

    template <class V>
    void Reflect(V& v) {
        eng::Component::Reflect(v);
        v("tweenerVisible", tweenerVisible);
        v("playStyle", playStyle);
        v("animationCurve", animationCurve);
        v("duration", duration);
        v("startDelay", startDelay);
        v("ignoreTimescale", ignoreTimescale);
        v("tweenTimer", tweenTimer);
        v("reverse", reverse);
        v("playing", playing);
        v("resetAndPlayOnEnable", resetAndPlayOnEnable);
    }

protected:
    // Reads the element's current value and sets the start and end from the tween's from and to.
    virtual void SetValue() {}
    // Computes the value for a factor and applies it.
    virtual void ChangeValue(float /*factor*/) {}
    // Writes the value to the element.
    virtual void ObjectType() {}
    // Start = the current value, end = to.
    virtual void SetStartValue() {}
    // Start = from, end = the current value.
    virtual void SetEndValue() {}
    // One advance with the real frame time already capped; the blink tween counts its own phases.
    virtual void Advance(float dt);

private:
    bool firstStarted_ = false;
};

BRAKK_ENUM(Tweener::Style, Once, Loop, PingPong)

}  // namespace brakk
