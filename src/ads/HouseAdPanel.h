#pragma once
// The house service's promo card, full screen over everything: a rewarded one runs for `length`
// seconds with a skip button, then grants its reward and offers the close button; any other
// offers the close button from the start. It reports how it ended and removes itself. It runs on
// real time, so a paused or slowed game does not hold it up.
#include "engine/ads/AdService.h"
#include "engine/scene/Component.h"

namespace brakk {

class HouseAdPanel : public eng::Component {
public:
    float length = 5;
    eng::Ref<eng::GameObject> skipButton, closeButton;
    // Shows the whole seconds left.
    eng::Ref<eng::GameObject> countdown;
    // Grows from nothing to its full width as the card runs.
    eng::Ref<eng::GameObject> progressBar;

    void Play(bool rewarded, eng::AdShowListener listener);
    void Skip() { Finish(eng::AdShowResult::Skipped); }
    void Close() { Finish(eng::AdShowResult::Completed); }
    bool rewardGranted() const { return granted_; }

    void Update() override;

    template <class V>
    void Reflect(V& v) {
        eng::Component::Reflect(v);
        v("length", length);
        v("skipButton", skipButton);
        v("closeButton", closeButton);
        v("countdown", countdown);
        v("progressBar", progressBar);
    }

private:
    void Finish(eng::AdShowResult result);
    void ShowTimeLeft();
    eng::AdShowListener listener_;
    bool rewarded_ = false;
    bool granted_ = false;
    bool finished_ = false;
    float elapsed_ = 0;
};

}  // namespace brakk
