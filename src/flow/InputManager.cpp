#include "flow/InputManager.h"

#include "core/data/Data.h"
#include "core/data/Scripts.h"
#include "engine/input/Input.h"
#include "flow/LevelScript.h"

namespace brakk {

BRAKK_CLASS(InputManager, eng::Object);

InputManager::InputManager() { Scripts::inputManager = this; }

void InputManager::Update() {
    if (!Data::pausingAllowed) return;
    bool released = eng::Input::GetKeyUp(eng::Key::P) || eng::Input::GetKeyUp(eng::Key::Escape) ||
                    eng::Input::GetButtonUp("Joystick Pause");
    if (!released) return;
    LevelScript* level = Scripts::levelScript.Get();
    if (!level) return;
    if (Data::pause)
        level->UnPauseGame();
    else
        level->PauseGame();
}

}  // namespace brakk
