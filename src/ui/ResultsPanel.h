#pragma once
// The results of a completed mission, revealed step by step: header, a comment, the score counting
// up (with a new highscore), the time, the three optional goals, the cash counting up, then the
// buttons (continue and quit, or the end of the campaign after the last mission).
#include "engine/scene/Component.h"

namespace brakk {

class ResultsPanel : public eng::Component {
public:
    eng::Ref<eng::GameObject> filter, cash, time, header, comment, score, newHighscore, quitButton, continueButton,
        submitButton, endGameButton, progress;

    // Shows the cash as "$" with thousands separators.
    void UpdateCash();

    void Start() override;

    template <class V>
    void Reflect(V& v) {
        eng::Component::Reflect(v);
        v("filter", filter);
        v("cash", cash);
        v("time", time);
        v("header", header);
        v("comment", comment);
        v("score", score);
        v("newHighscore", newHighscore);
        v("quitButton", quitButton);
        v("continueButton", continueButton);
        v("submitButton", submitButton);
        v("endGameButton", endGameButton);
        v("progress", progress);
    }

private:
    eng::Sequence ResultsSequence();
    eng::Sequence ProgressSequence();
};

}  // namespace brakk
