#pragma once
// The level component of "Game": drives the audio, input and cheat managers once per frame,
// starts the mission, pauses and resumes, and leaves the level. Scripts::state().levelScript while alive.
#include <string>

#include "engine/scene/Component.h"

namespace brakk {

class InterfaceScript;

class LevelScript : public eng::Component {
public:
    eng::Ref<InterfaceScript> interfaceScript;
    // True once a mission is set up: only then does the pause key work.
    bool acceptUserInput = false;
    // The time scale from before the pause.
    float pTimeScale = 1.0f;

    void StartLevel();
    // Both do nothing when the game already is in the asked state, so the saved time scale
    // is never overwritten by the pause's own 0.
    void PauseGame();
    void UnPauseGame();
    void QuitGame();
    void RetryGame();
    // Stops all audio, then loads scene.
    static void LoadApplicationLevel(const std::string& scene);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    template <class V>
    void Reflect(V& v) {
        eng::Component::Reflect(v);
        v("interfaceScript", interfaceScript);
    }

private:
    InterfaceScript* Interface() const;
    bool registered_ = false;
};

}  // namespace brakk
