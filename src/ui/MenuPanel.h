#pragma once
// The start menu: the first time in a run it reveals the title logo piece by piece with shots,
// flashes and shakes, then the buttons; later visits (and a skip) show everything at once.
#include "engine/scene/Component.h"

namespace eng {
class Selectable;
}

namespace brakk {

class MenuPanel : public eng::Component {
public:
    // The three pieces of the title logo, revealed in turn.
    eng::Ref<eng::GameObject> brakk, two, reloaded;
    eng::Ref<eng::GameObject> shopButton, achievementsButton, creditsButton, moreGamesButton, playButton,
        menuSkipButton, quitApplicationButton;
    eng::Ref<eng::Selectable> achieveButton, PlButton, CreButton, MoreButton, QuitButton, ShButton;

    void SkipMenuPanelSequence();
    // Desktop builds offer quitting instead of more games; sets the pad navigation to match.
    void ChangeNavigation();

    void Start() override;
    void Update() override;

    template <class V>
    void Reflect(V& v) {
        eng::Component::Reflect(v);
        v("brakk", brakk);
        v("two", two);
        v("reloaded", reloaded);
        v("shopButton", shopButton);
        v("achievementsButton", achievementsButton);
        v("creditsButton", creditsButton);
        v("moreGamesButton", moreGamesButton);
        v("playButton", playButton);
        v("menuSkipButton", menuSkipButton);
        v("quitApplicationButton", quitApplicationButton);
        v("achieveButton", achieveButton);
        v("PlButton", PlButton);
        v("CreButton", CreButton);
        v("MoreButton", MoreButton);
        v("QuitButton", QuitButton);
        v("ShButton", ShButton);
    }

private:
    eng::Sequence MenuSequence();
    void ShowButtons();
    eng::SequenceId sequence_ = 0;
};

}  // namespace brakk
