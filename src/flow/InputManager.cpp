/*
 * Turns a released pause key into a pause or a resume of the current level. Update runs as a step
 * of the manager table and chooses between the two by Data's pause flag, which LevelScript sets
 * and clears.
 */
#include "flow/InputManager.h"

#include "core/data/Data.h"
#include "core/data/ManagerTable.h"
#include "core/data/Scripts.h"
#include "engine/input/Input.h"
#include "flow/LevelScript.h"

namespace brakk {

BRAKK_CLASS(InputManager, eng::Object);
BRAKK_MANAGER(InputManager, {.frame = FrameStep::Input, .onlyInMission = true, .plainObject = true, .update = [] {
                  if (InputManager* input = Scripts::state().inputManager) input->Update();
              }});

InputManager::InputManager() { Scripts::state().inputManager = this; }

void InputManager::Update() {
    if (!Data::state().pausingAllowed) return;
    // Testing the release means that a key held down toggles once, not on every frame.
    bool released = eng::Input::GetKeyUp(eng::Key::P) || eng::Input::GetKeyUp(eng::Key::Escape) ||
                    eng::Input::GetButtonUp("Joystick Pause");
    if (!released) return;
    LevelScript* level = Scripts::state().levelScript.Get();
    if (!level) return;
    if (Data::state().pause)
        level->UnPauseGame();
    else
        level->PauseGame();
}

}  // namespace brakk
