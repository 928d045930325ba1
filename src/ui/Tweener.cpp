/*
 * Moves tweenTimer through a pass and turns it into a factor for the hooks of the derived tween.
 * OnEnable and Start let SetValue read both ends, Update hands the capped frame time to Advance,
 * and Advance evaluates the curve and calls ChangeValue. The methods share tweenTimer, reverse and
 * playing: a negative timer is a delay still running, and a timer at or past duration moves no
 * further.
 */
#include "ui/Tweener.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace brakk {

BRAKK_COMPONENT(Tweener, eng::Component);

namespace {
// A frame that took longer (a load, a breakpoint) moves a tween no further than this.
constexpr float kMaxStep = 0.2f;
}  // namespace

void Tweener::SetActive(bool state) { SetEnabled(state); }

void Tweener::OnEnable() {
    if (!resetAndPlayOnEnable) return;
    SetValue();
    // The first value is shown while stopped, so a tween with a clock of its own can tell this
    // call from a running step.
    Stop();
    ChangeValue(0);
    playing = true;
    tweenTimer = -startDelay;
}

void Tweener::Start() {
    if (firstStarted_) return;
    firstStarted_ = true;
    SetValue();
    if (reverse != -1) {
        startDelay = std::abs(startDelay);
        tweenTimer = -startDelay;
    }
}

void Tweener::Update() {
    if (!ignoreTimescale && eng::Time::timeScale() < 1) return;
    if (!playing) return;
    Advance(std::min(eng::Time::unscaledDeltaTime(), kMaxStep));
}

void Tweener::Advance(float dt) {
    if (tweenTimer < 0) {
        tweenTimer += dt;
        return;
    }
    // A pass of no length shows its final value at once. The timer is at least 0 here, so the next
    // line returns before the division by duration.
    if (duration == 0) ChangeValue(reverse == -1 ? 0.0f : 1.0f);
    if (tweenTimer >= duration) return;
    tweenTimer += reverse == -1 ? -dt : dt;
    ChangeValue(animationCurve.Evaluate(tweenTimer / duration));
    if (tweenTimer >= 0 && tweenTimer < duration) return;
    switch (playStyle) {
        case Style::Once:
            playing = false;
            tweenTimer = duration;
            // Disabling here lets a later enable start the tween afresh through OnEnable.
            SetEnabled(false);
            break;
        case Style::Loop:
            tweenTimer = reverse == -1 ? duration - 0.01f : 0.0f;
            break;
        case Style::PingPong: {
            // At the far end the timer is put just inside the pass, or the next Advance would
            // return at once. At the near end it stays slightly negative and the delay branch
            // brings it back above 0: -0.01 plus a frame of 0.016 gives 0.006.
            bool atEnd = tweenTimer >= duration;
            reverse = reverse == -1 ? 1 : -1;
            if (atEnd) tweenTimer = duration - 0.01f;
            break;
        }
    }
}

void Tweener::Play() {
    playing = true;
    SetStartValue();
}

void Tweener::PlayForward() {
    tweenTimer = 0;
    reverse = 0;
    playing = true;
    SetStartValue();
}

void Tweener::PlayReverse() {
    playing = true;
    reverse = -1;
    // Just short of duration, as Advance does not move a timer that has reached it.
    tweenTimer = duration - 0.01f;
    SetEndValue();
}

void Tweener::Stop() { playing = false; }

void Tweener::Sample(float factor) {
    playing = false;
    ChangeValue(factor);
}

}  // namespace brakk
