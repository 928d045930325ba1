#pragma once
// Switches an element's drawing on and off: on for the from time, off for the to time, count
// times (-1 for ever), then leaves it on (off with deactivateWhenDone). The element's object stays
// active; its image, raw image or text (and with includeChildren those below it) are enabled and
// disabled. An off time longer than the on time needs the Loop style, as the pass lasts the on time.
#include "ui/TweenGraphic.h"

namespace brakk {

class TweenBlink : public Tweener {
public:
    float from = 0.5f;
    float to = 0.75f;
    int count = -1;
    bool deactivateWhenDone = false;
    bool includeChildren = true;

    bool shown() const { return on_; }

    template <class V>
    void Reflect(V& v) {
        Tweener::Reflect(v);
        v("from", from);
        v("to", to);
        v("count", count);
        v("deactivateWhenDone", deactivateWhenDone);
        v("includeChildren", includeChildren);
    }

protected:
    void SetValue() override;
    void ChangeValue(float factor) override;
    void ObjectType() override;

private:
    void End();
    TweenGraphicTargets targets_;
    bool on_ = true;
    float onTime_ = 0.5f, offTime_ = 0.75f;
    int remaining_ = -1;
};

}  // namespace brakk
