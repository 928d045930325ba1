/*
 * Forwards static calls from game code to the running InputSystem and keeps no state of its own.
 * Named axes, named buttons and virtual controls go to the system itself, while keys, mouse,
 * touches and pads are read from its devices. Each call copes with there being no system: reads
 * return neutral values and writes are dropped.
 */
#include "engine/input/Input.h"

#include "engine/app/Engine.h"
#include "engine/input/InputSystem.h"

namespace eng {

namespace {
// Looked up anew on every use, so no pointer is kept that could outlive the system. It may be
// null, which is why each caller tests it first.
InputSystem* Running() { return System<InputSystem>(); }
}  // namespace

float Input::GetAxis(std::string_view name) { return Running() ? Running()->GetAxis(name) : 0.0f; }
float Input::GetAxisRaw(std::string_view name) { return Running() ? Running()->GetAxisRaw(name) : 0.0f; }
bool Input::GetButton(std::string_view name) { return Running() && Running()->GetButton(name); }
bool Input::GetButtonDown(std::string_view name) { return Running() && Running()->GetButtonDown(name); }
bool Input::GetButtonUp(std::string_view name) { return Running() && Running()->GetButtonUp(name); }

bool Input::GetKey(Key key) { return Running() && Running()->devices().GetKey(key); }
bool Input::GetKeyDown(Key key) { return Running() && Running()->devices().GetKeyDown(key); }
bool Input::GetKeyUp(Key key) { return Running() && Running()->devices().GetKeyUp(key); }
bool Input::anyKey() { return Running() && Running()->devices().anyKey(); }
bool Input::anyKeyDown() { return Running() && Running()->devices().anyKeyDown(); }
std::string Input::inputString() { return Running() ? Running()->devices().inputString() : std::string(); }

bool Input::GetMouseButton(MouseButton b) { return Running() && Running()->devices().GetMouseButton(b); }
bool Input::GetMouseButtonDown(MouseButton b) { return Running() && Running()->devices().GetMouseButtonDown(b); }
bool Input::GetMouseButtonUp(MouseButton b) { return Running() && Running()->devices().GetMouseButtonUp(b); }
Vec2 Input::mousePosition() { return Running() ? Running()->devices().mousePosition() : Vec2{}; }
Vec2 Input::mouseScrollDelta() { return Running() ? Running()->devices().mouseScrollDelta() : Vec2{}; }

// Returned by value, so a caller's list stays as it was when a later frame rebuilds the devices'
// own.
std::vector<Touch> Input::touches() { return Running() ? Running()->devices().touches() : std::vector<Touch>{}; }
int Input::touchCount() { return Running() ? static_cast<int>(Running()->devices().touches().size()) : 0; }
std::vector<std::string> Input::GetJoystickNames() {
    return Running() ? Running()->devices().padNames() : std::vector<std::string>{};
}

// Without a system the caller still gets a usable object, so the result needs no null check on
// that account, but nothing here registers it.
std::shared_ptr<VirtualAxis> Input::RegisterVirtualAxis(const std::string& name) {
    return Running() ? Running()->RegisterVirtualAxis(name) : std::make_shared<VirtualAxis>(name);
}
void Input::UnregisterVirtualAxis(std::string_view name) {
    if (Running()) Running()->UnregisterVirtualAxis(name);
}
void Input::SetAxis(const std::string& name, float value) {
    if (Running()) Running()->SetAxis(name, value);
}
std::shared_ptr<VirtualButton> Input::RegisterVirtualButton(const std::string& name) {
    return Running() ? Running()->RegisterVirtualButton(name) : std::make_shared<VirtualButton>(name);
}
void Input::UnregisterVirtualButton(std::string_view name) {
    if (Running()) Running()->UnregisterVirtualButton(name);
}
// Unlike the Register calls, this gives null when no system runs, so callers must check the
// result.
std::shared_ptr<VirtualButton> Input::FindVirtualButton(std::string_view name) {
    return Running() ? Running()->FindVirtualButton(name) : nullptr;
}
void Input::SetButtonDown(const std::string& name) {
    if (Running()) Running()->SetButtonDown(name);
}
void Input::SetButtonUp(const std::string& name) {
    if (Running()) Running()->SetButtonUp(name);
}

// A request made while no system runs is not remembered for a later one.
void Input::SetCursorFree(bool free) {
    if (Running()) Running()->SetCursorFree(free);
}
// With no system nothing holds the cursor, so it counts as free. The test for null comes first and
// guards the call after it.
bool Input::cursorFree() { return !Running() || Running()->cursorFree(); }

}  // namespace eng
