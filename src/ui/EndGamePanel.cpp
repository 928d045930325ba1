/*
 * Silences the audio, hides the children and brings them back on a timeline: header after 3 s,
 * content after 6, comment after 9 and the back button after 15.
 */
#include "ui/EndGamePanel.h"

#include "audio/AudioManager.h"
#include "core/data/Scripts.h"
#include "ui/PanelReveal.h"
#include "ui/TweenGraphic.h"

namespace brakk {

BRAKK_COMPONENT(EndGamePanel, eng::Component);

using namespace reveal;

void EndGamePanel::Start() {
    StopAllAudio();
    HideChildren(gameObject());
    StartSequence(EndGameSequence());
}

eng::Sequence EndGamePanel::EndGameSequence() {
    Show(background, true);
    Fade("FadeInMenu");
    if (AudioManager* a = Scripts::state().audioManager) a->PlayMusic("EndGame", 1, -1);
    co_await eng::WaitSeconds(3);
    Show(header, true);
    co_await eng::WaitSeconds(3);
    Show(content, true);
    co_await eng::WaitSeconds(3);
    // Runs as a sequence of its own: its loop has no end, so waiting for it would keep the back
    // button from appearing.
    StartSequence(CommentSequence());
    co_await eng::WaitSeconds(6);
    Show(endGameBackButton, true);
    Select(endGameBackButton.Get());
}

eng::Sequence EndGamePanel::CommentSequence() {
    for (;;) {
        Show(comment, true);
        if (eng::GameObject* c = comment.Get())
            if (auto* fade = c->GetComponent<TweenAlpha>()) {
                // Off and on again, so that the fade starts over in each round.
                fade->SetEnabled(false);
                fade->SetEnabled(true);
            }
        co_await eng::WaitSeconds(12);
    }
}

}  // namespace brakk
