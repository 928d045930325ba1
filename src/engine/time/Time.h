#pragma once
// Game and real time of the running engine.
#include <cstdint>

namespace eng {

struct TimeState {
    float deltaTime = 0;          // scaled, capped
    float unscaledDeltaTime = 0;  // real, uncapped
    float smoothDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1;
    double time = 0;          // game clock
    double fixedTime = 0;
    double realtime = 0;      // since start-up
    uint64_t frameCount = 0;
    uint64_t fixedStepCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    // Inside a physics step this is the physics step.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float smoothDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float step);
    static float timeScale();
    static void SetTimeScale(float scale);
    static float maximumDeltaTime();
    static double time();
    static double realtimeSinceStartup();
    static uint64_t frameCount();
    static uint64_t fixedStepCount();
    static bool inFixedStep();

    // The state the static accessors read; the engine installs its own.
    static TimeState& state();
    static void Install(TimeState* state);
};

}  // namespace eng
