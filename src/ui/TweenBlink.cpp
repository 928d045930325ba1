/*
 * Runs an on timer and an off timer inside the base tween's pass and writes the resulting on_
 * state to the graphics found. SetValue loads both timers, and ChangeValue counts down the one in
 * use and swaps phase when it runs out. A swap that does not end the blink also rewinds
 * tweenTimer, because the base stops calling ChangeValue once the timer reaches duration.
 */
#include "ui/TweenBlink.h"

#include <algorithm>

#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"

namespace brakk {

BRAKK_COMPONENT(TweenBlink, Tweener);

void TweenBlink::SetValue() {
    targets_.Find(gameObject(), includeChildren);
    eng::Graphic* g = targets_.first();
    on_ = g ? g->enabled() : true;
    onTime_ = from;
    offTime_ = to;
    remaining_ = count;
    duration = from;
}

void TweenBlink::End() {
    on_ = !deactivateWhenDone;
    Stop();
}

void TweenBlink::ChangeValue(float /*factor*/) {
    // OnEnable stops the tween before its ChangeValue(0), so that call uses up no blink time.
    if (!playing) return;
    // The blink keeps its own clock; the base pass only says that it runs.
    float dt = std::min(eng::Time::unscaledDeltaTime(), 0.2f);
    if (on_) {
        onTime_ -= dt;
        if (onTime_ <= 0) {
            on_ = false;
            if (remaining_ == 0) {
                End();
            } else {
                // With count 1 this leaves 0 as the element goes off, and the end of that off time
                // finishes the blink. A negative count is left alone and so does not run out.
                if (remaining_ > 0) --remaining_;
                onTime_ = from;
                tweenTimer = 0;
            }
        }
    } else {
        offTime_ -= dt;
        if (offTime_ <= 0) {
            on_ = true;
            if (remaining_ == 0) {
                End();
            } else {
                offTime_ = to;
                tweenTimer = 0;
            }
        }
    }
    ObjectType();
}

void TweenBlink::ObjectType() {
    for (const auto& ref : targets_.graphics)
        if (eng::Graphic* g = ref.Get()) g->SetEnabled(on_);
}

}  // namespace brakk
