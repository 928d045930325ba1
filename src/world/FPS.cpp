/*
 * Counts frames and, once more than updateInterval has passed on the real clock, turns them into a
 * rate and starts a new count.
 */
#include "world/FPS.h"

#include <cstdio>

#include "core/data/GameData.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/time/Time.h"

namespace brakk {

BRAKK_COMPONENT(FPS, eng::Component);

void FPS::Awake() {
    lastInterval = eng::Time::realtimeSinceStartup();
    frames = 0;
}

void FPS::Update() {
    ++frames;
    double now = eng::Time::realtimeSinceStartup();
    if (lastInterval + updateInterval < now) {
        // Divides by the time really elapsed, not by updateInterval: 31 frames in 0.52 s give
        // about 59.6.
        fps = static_cast<float>(frames / (now - lastInterval));
        frames = 0;
        lastInterval = now;
    }
    eng::Text* text = UGUIText.Get();
    if (!text) return;
    bool shown = GameData::state().showFPS;
    if (text->enabled() != shown) text->SetEnabled(shown);
    char value[32];
    std::snprintf(value, sizeof value, "%.2f", fps);
    text->SetText(value);
}

}  // namespace brakk
