/*
 * Shows loading progress while the next scene is read, or loads it directly when the preloader is
 * switched off. Start launches Preload, which runs the fade and then LoadLevelAsync. That sequence
 * only sets loadingProgress; Update moves the visible bar towards it, and the sequence waits for
 * the bar before it lets the scene activate.
 */
#include "flow/LoaderScript.h"

#include "core/data/Data.h"
#include "core/localization/Localization.h"
#include "engine/app/Engine.h"
#include "engine/math/MathUtil.h"
#include "engine/time/Time.h"
#include "flow/StartUpCode.h"
#include "flow/StartUpErrorScreen.h"

namespace brakk {

BRAKK_COMPONENT(LoaderScript, eng::Component);

void LoaderScript::Show(const eng::Ref<eng::GameObject>& object, bool shown) {
    if (eng::GameObject* g = object.Get()) g->SetActive(shown);
}

// Without a bar this returns the target itself, so the wait in LoadLevelAsync ends at once instead
// of never.
float LoaderScript::Fill() const {
    eng::Image* bar = loadingBarFillTransform.Get();
    return bar ? bar->fillAmount() : loadingProgress;
}

void LoaderScript::Awake() {
    if (StartUpCode::RestartWithoutStartUp(gameObject())) return;
    if (eng::Image* bar = loadingBarFillTransform.Get()) bar->SetFillAmount(0);
    Show(preloaderPanel, false);
}

void LoaderScript::Start() {
    if (!Data::state().preloader) {
        std::string error;
        if (!eng::Engine::Get().scenes().LoadScene("Game", &error))
            StartUpErrorScreen::Show("The scene Game could not be loaded: " + error);
        return;
    }
    StartSequence(Preload());
}

eng::Sequence LoaderScript::Preload() {
    Show(preloaderPanel, true);
    Show(FadeIn, true);
    if (eng::Text* caption = loadingBarText.Get()) caption->SetText(Localization::Get("LoadingText"));
    co_await eng::WaitSeconds(waitSeconds);
    Show(FadeIn, false);
    co_await eng::WaitSeconds(waitSeconds);
    co_await LoadLevelAsync();
}

eng::Sequence LoaderScript::LoadLevelAsync() {
    _asyncOperation = eng::Engine::Get().scenes().LoadSceneAsync("Game");
    // Holds the loaded scene back until the bar is full and the closing fade is shown.
    _asyncOperation->allowSceneActivation = false;
    // With activation held back, 0.9 counts as loaded; the remainder is left to the activation
    // below.
    while (_asyncOperation->progress() < 0.9f) {
        // A scene that cannot be read never gets there; waiting on would hang the screen.
        if (_asyncOperation->isDone()) {
            StartUpErrorScreen::Show("The scene Game could not be loaded: " + _asyncOperation->error());
            co_return;
        }
        loadingProgress = _asyncOperation->progress();
        co_await eng::NextFrame();
    }
    loadingProgress = 1.0f;
    // Exact equality can be reached because Update keeps moving the bar towards this same value.
    co_await eng::WaitUntil([this] { return Fill() == loadingProgress; });
    Show(FadeOut, true);
    if (eng::Text* caption = loadingBarText.Get()) caption->SetText(Localization::Get("LoadingDoneText"));
    _asyncOperation->allowSceneActivation = true;
    // A scene that activates replaces this one and ends the sequence; one that fails comes back.
    co_await eng::WaitUntil([this] { return _asyncOperation->isDone(); });
    StartUpErrorScreen::Show("The scene Game could not be loaded: " + _asyncOperation->error());
}

void LoaderScript::Update() {
    // The step is 2 per second: 0.04 in a frame of 0.02 s, so an empty bar needs about half a
    // second to fill.
    if (eng::Image* bar = loadingBarFillTransform.Get())
        bar->SetFillAmount(eng::math::Approach(bar->fillAmount(), loadingProgress, 2.0f * eng::Time::deltaTime()));
}

}  // namespace brakk
