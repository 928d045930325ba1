#pragma once
// The continue-by-video offer shown when the player dies with a rewarded video ready: watched to
// the end he comes back with full health, anything else ends the mission, and so does a video
// that has not started kShowStartTimeout seconds after it was asked for. It registers itself as
// Scripts::state().videoSet when it first starts.
#include "engine/ads/AdService.h"
#include "engine/scene/Component.h"

namespace brakk {

class GameVideoPanel : public eng::Component {
public:
    static constexpr float kShowStartTimeout = 10;

    eng::Ref<eng::GameObject> CancleButton, YesVideoButton;

    // The avatar's death: opens the offer when the ads manager has a rewarded video of either
    // kind ready and the interface can show it; true when it took over. While the offer or its
    // video is under way a further death is taken over without opening it again.
    static bool OfferContinue();
    void WatchVideo();
    // The ads network's rewarded ad closed.
    void AdsCall();

    void Start() override;
    void Update() override;

    template <class V>
    void Reflect(V& v) {
        eng::Component::Reflect(v);
        v("CancleButton", CancleButton);
        v("YesVideoButton", YesVideoButton);
    }

private:
    void OnVideoShown(eng::AdShowResult result);
    // Mission input back on, then the avatar comes back or dies for good, and the offer closes.
    void Outcome(bool watched);
    void Close();
    bool watching_ = false;
    bool fromNetwork_ = false;
    bool showStarted_ = false;
    // Real seconds since the video was asked for.
    float waited_ = 0;
};

}  // namespace brakk
