#pragma once
// The interface controller on the interface root of "Game": screen flow and the pause screen.
// It registers itself as Scripts::state().interfaceScript and plays the fades the game asks for.
#include <string>

#include "engine/scene/Component.h"

namespace brakk {

class InterfaceScript : public eng::Component {
public:
    eng::Ref<eng::GameObject> pausePanel;
    // Holds the fades; its child "FadeInGame" fades the level in when it starts.
    eng::Ref<eng::GameObject> fadePanel;

    // Plays the fade preset of that name, a child of the fade panel, from its start.
    void Fade(const std::string& fade);
    // Shows and hides the pause screen (the level does the rest of pausing).
    void PauseGame();
    void UnPauseGame();
    // Every button below the interface reports its clicks here by its own name.
    void OnButton(const std::string& buttonName);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    template <class V>
    void Reflect(V& v) {
        eng::Component::Reflect(v);
        v("pausePanel", pausePanel);
        v("fadePanel", fadePanel);
    }
};

}  // namespace brakk
