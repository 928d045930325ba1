#pragma once
// Debug keys for testing. Switched on by the Globals setting Cheats or by typing the configured
// cheat text and Return on the menu. A plain object made at start-up (Scripts::state().cheatManager).
#include <string>

#include "engine/scene/Object.h"

namespace brakk {

class CheatManager : public eng::Object {
public:
    CheatManager();

    // Once per frame, driven by the level after the audio and input managers.
    void Update();

    const std::string& typedText() const { return pCheatText; }

private:
    void ReadCheatText();
    void CheatKeys();

    std::string pCheatText;
};

}  // namespace brakk
