#include "cheats/CheatManager.h"

#include "audio/AudioManager.h"
#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "core/data/ManagerTable.h"
#include "core/data/Scripts.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "ui/InterfaceScript.h"

namespace brakk {

BRAKK_CLASS(CheatManager, eng::Object);
BRAKK_MANAGER(CheatManager, {.frame = FrameStep::Cheats, .plainObject = true, .update = [] {
                  if (CheatManager* cheats = Scripts::state().cheatManager) cheats->Update();
              }});

CheatManager::CheatManager() { Scripts::state().cheatManager = this; }

void CheatManager::Update() {
    if (Data::state().scene == "Menu" && eng::Input::anyKey()) ReadCheatText();
    if (Data::state().cheats) CheatKeys();
}

void CheatManager::ReadCheatText() {
    std::string typed = eng::Input::inputString();
    for (char c : typed) {
        if (c != '\n' && c != '\r') {
            pCheatText += c;
            continue;
        }
        if (pCheatText == GameData::state().cheatText) {
            Data::state().cheats = true;
            if (GameData::state().cheatText.find('m') != std::string::npos) {
                Data::state().muteAllSound = false;
                Data::state().sfx = true;
                Data::state().music = true;
                if (Scripts::state().audioManager) Scripts::state().audioManager->MuteMusic(false);
            }
            eng::Log::Info("[CheatManager] Cheats ENABLED!");
        }
        pCheatText.clear();
    }
    if (typed.size() >= 15) pCheatText.clear();
}

void CheatManager::CheatKeys() {
    if (eng::Input::GetKeyUp(eng::Key::I)) {
        if (InterfaceScript* ui = Scripts::state().interfaceScript.Get())
            if (auto* canvas = ui->GetComponent<eng::Canvas>()) canvas->SetEnabled(!canvas->enabled());
        eng::Log::Info("[CheatManager] I - Interface toggle");
    }
}

}  // namespace brakk
