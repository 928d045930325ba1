#include "cheats/CheatManager.h"

#include "audio/AudioManager.h"
#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "core/data/Scripts.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "ui/InterfaceScript.h"

namespace brakk {

BRAKK_CLASS(CheatManager, eng::Object);

CheatManager::CheatManager() { Scripts::cheatManager = this; }

void CheatManager::Update() {
    if (Data::scene == "Menu" && eng::Input::anyKey()) ReadCheatText();
    if (Data::cheats) CheatKeys();
}

void CheatManager::ReadCheatText() {
    std::string typed = eng::Input::inputString();
    for (char c : typed) {
        if (c != '\n' && c != '\r') {
            pCheatText += c;
            continue;
        }
        if (pCheatText == GameData::cheatText) {
            Data::cheats = true;
            if (GameData::cheatText.find('m') != std::string::npos) {
                Data::muteAllSound = false;
                Data::sfx = true;
                Data::music = true;
                if (Scripts::audioManager) Scripts::audioManager->MuteMusic(false);
            }
            eng::Log::Info("[CheatManager] Cheats ENABLED!");
        }
        pCheatText.clear();
    }
    if (typed.size() >= 15) pCheatText.clear();
}

void CheatManager::CheatKeys() {
    if (eng::Input::GetKeyUp(eng::Key::I)) {
        if (InterfaceScript* ui = Scripts::interfaceScript.Get())
            if (auto* canvas = ui->GetComponent<eng::Canvas>()) canvas->SetEnabled(!canvas->enabled());
        eng::Log::Info("[CheatManager] I - Interface toggle");
    }
}

}  // namespace brakk
