#pragma once
// Debug keys for testing. Switched on by the Globals setting Cheats or by typing the configured
// cheat text and Return on the menu. A plain object made at start-up (Scripts::state().cheatManager).
#include <string>

#include "engine/scene/Object.h"

namespace brakk {

class InterfaceScript;

class CheatManager : public eng::Object {
public:
    CheatManager();

    // Once per frame, driven by the level after the audio and input managers.
    void Update();

    const std::string& typedText() const { return pCheatText; }

private:
    void ReadCheatText();
    void CheatKeys();
    // The keys that act while the HUD is hidden (the menus), and those of a running mission.
    void MenuKeys(InterfaceScript* ui);
    void MissionKeys(InterfaceScript& ui);

    std::string pCheatText;
};

}  // namespace brakk
