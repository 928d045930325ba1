/*
 * Serves the static time accessors from one current TimeState, which Install replaces. A built-in
 * fallback stands in before that and after Install(nullptr), so the pointer is never null.
 */
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
TimeState fallback;
TimeState* current = &fallback;
}  // namespace

TimeState& Time::state() { return *current; }
void Time::Install(TimeState* s) { current = s ? s : &fallback; }

float Time::deltaTime() { return current->inFixedStep ? current->fixedDeltaTime : current->deltaTime; }
float Time::unscaledDeltaTime() { return current->unscaledDeltaTime; }
float Time::smoothDeltaTime() { return current->smoothDeltaTime; }
float Time::fixedDeltaTime() { return current->fixedDeltaTime; }
void Time::SetFixedDeltaTime(float step) {
    // Zero, negative and non-finite steps leave the old value; a tiny one such as 0.00001 is
    // raised to 0.0001.
    if (std::isfinite(step) && step > 0) current->fixedDeltaTime = std::max(step, 0.0001f);
}
float Time::timeScale() { return current->timeScale; }
void Time::SetTimeScale(float scale) {
    // NaN would pass through clamp, so it is turned away first; -1 becomes 0 and 250 becomes 100.
    if (std::isfinite(scale)) current->timeScale = std::clamp(scale, 0.0f, 100.0f);
}
float Time::maximumDeltaTime() { return current->maximumDeltaTime; }
double Time::time() { return current->inFixedStep ? current->fixedTime : current->time; }
double Time::realtimeSinceStartup() { return current->realtime; }
uint64_t Time::frameCount() { return current->frameCount; }
uint64_t Time::fixedStepCount() { return current->fixedStepCount; }
bool Time::inFixedStep() { return current->inFixedStep; }

}  // namespace eng
