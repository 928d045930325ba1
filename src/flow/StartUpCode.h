#pragma once
// The first game code to run: on the object "StartUp" of the scene "StartUp". It reads the data
// files, is kept for the whole run, finishes start-up once the next scenes can be loaded, and
// pauses a running mission when the window's focus changes.
#include <string>

#include "engine/scene/Component.h"
#include "flow/StartUpErrorScreen.h"

namespace brakk {

class StartUpCode : public eng::Component {
public:
    // The two data files, as text resources.
    std::string globalsText = "Data/Globals";
    std::string sharedText = "Data/Shared";
    bool pInitialized = false;
    struct State {
        // Set by the first start-up object of the run.
        bool pRanOnce = false;
    };
    static State& state();

    // The second half of start-up; runs once.
    void Initialize();

    // For scene components that need start-up behind them: without the object "StartUp" (their
    // scene was opened on its own) deactivates object, loads "StartUp" and returns true.
    static bool RestartWithoutStartUp(eng::GameObject& object);

    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;

    template <class V>
    void Reflect(V& v) {
        eng::Component::Reflect(v);
        v("globalsText", globalsText);
        v("sharedText", sharedText);
    }

private:
    void Fail(const std::string& reason, StartUpErrorSource source = StartUpErrorSource::GameFile);
    // Start-up stopped on an error (shown on screen and in the log); nothing more is started.
    bool failed_ = false;
};

}  // namespace brakk
