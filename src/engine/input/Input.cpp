#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

namespace eng {

namespace {
InputSystem* System() { return InputSystem::Current(); }
}  // namespace

float Input::GetAxis(std::string_view name) { return System() ? System()->GetAxis(name) : 0.0f; }
bool Input::GetButton(std::string_view name) { return System() && System()->GetButton(name); }
bool Input::GetButtonDown(std::string_view name) { return System() && System()->GetButtonDown(name); }
bool Input::GetButtonUp(std::string_view name) { return System() && System()->GetButtonUp(name); }

bool Input::GetKey(Key key) { return System() && System()->devices().GetKey(key); }
bool Input::GetKeyDown(Key key) { return System() && System()->devices().GetKeyDown(key); }
bool Input::GetKeyUp(Key key) { return System() && System()->devices().GetKeyUp(key); }
bool Input::anyKey() { return System() && System()->devices().anyKey(); }
bool Input::anyKeyDown() { return System() && System()->devices().anyKeyDown(); }
std::string Input::inputString() { return System() ? System()->devices().inputString() : std::string(); }

bool Input::GetMouseButton(MouseButton b) { return System() && System()->devices().GetMouseButton(b); }
bool Input::GetMouseButtonDown(MouseButton b) { return System() && System()->devices().GetMouseButtonDown(b); }
bool Input::GetMouseButtonUp(MouseButton b) { return System() && System()->devices().GetMouseButtonUp(b); }
Vec2 Input::mousePosition() { return System() ? System()->devices().mousePosition() : Vec2{}; }
Vec2 Input::mouseScrollDelta() { return System() ? System()->devices().mouseScrollDelta() : Vec2{}; }

std::vector<Touch> Input::touches() { return System() ? System()->devices().touches() : std::vector<Touch>{}; }
int Input::touchCount() { return System() ? static_cast<int>(System()->devices().touches().size()) : 0; }
std::vector<std::string> Input::GetJoystickNames() {
    return System() ? System()->devices().padNames() : std::vector<std::string>{};
}

std::shared_ptr<VirtualAxis> Input::RegisterVirtualAxis(const std::string& name) {
    return System() ? System()->RegisterVirtualAxis(name) : std::make_shared<VirtualAxis>(name);
}
void Input::UnregisterVirtualAxis(std::string_view name) {
    if (System()) System()->UnregisterVirtualAxis(name);
}
void Input::SetAxis(const std::string& name, float value) {
    if (System()) System()->SetAxis(name, value);
}
std::shared_ptr<VirtualButton> Input::RegisterVirtualButton(const std::string& name) {
    return System() ? System()->RegisterVirtualButton(name) : std::make_shared<VirtualButton>(name);
}
void Input::UnregisterVirtualButton(std::string_view name) {
    if (System()) System()->UnregisterVirtualButton(name);
}
std::shared_ptr<VirtualButton> Input::FindVirtualButton(std::string_view name) {
    return System() ? System()->FindVirtualButton(name) : nullptr;
}
void Input::SetButtonDown(const std::string& name) {
    if (System()) System()->SetButtonDown(name);
}
void Input::SetButtonUp(const std::string& name) {
    if (System()) System()->SetButtonUp(name);
}

void Input::SetCursorFree(bool free) {
    if (System()) System()->SetCursorFree(free);
}
bool Input::cursorFree() { return !System() || System()->cursorFree(); }

}  // namespace eng
