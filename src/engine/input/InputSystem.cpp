/*
 * Turns raw device state into named axes and buttons once a frame. StartFrame feeds the script's
 * events, makes the devices' new state current, and then has UpdateNamed work out the smoothed
 * values and the held, down and up flags of each entry in names_. The button queries return these
 * stored flags, while the axis queries pick the strongest reading among a name's bindings and its
 * virtual axis. Bindings from the mapping and virtual controls share one entry per name, so either
 * can serve the same name.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/math/MathUtil.h"
#include "engine/time/Time.h"

namespace eng {

namespace {

// The stronger of two readings; on a tie the first stays.
float Stronger(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

// What lies beyond the dead zone is stretched back over the full range, so the value starts from 0
// at the edge without a jump and still reaches 1. With dead at 0.2, 0.6 gives 0.4 / 0.8 = 0.5, and
// -0.6 gives -0.5.
float ApplyDeadZone(float v, float dead) {
    float m = std::fabs(v);
    if (m <= dead) return 0.0f;
    return std::copysign((m - dead) / (1.0f - dead), v);
}

}  // namespace

BRAKK_ENGINE_SYSTEM(InputSystem, SystemOrder::Input);

InputSystem::InputSystem() = default;

InputSystem::InputSystem(Engine& engine) : InputSystem() {
    if (auto path = engine.resources().Resolve("Input/Controls.txt"))
        LoadMapping(path->string());
    else
        Log::Warning("[Input] Input/Controls.txt not found; every input name reads 0");
}

InputSystem::~InputSystem() = default;

// Only the bindings are replaced. The entries stay, so virtual controls already registered survive
// a new mapping, and a name that is no longer mapped still counts as known.
void InputSystem::SetMapping(const InputMapping& mapping) {
    mapping_ = mapping;
    for (auto& [name, named] : names_) named.bindings.clear();
    // Several definitions with one name gather in one entry. The new bindings start at 0, so a
    // smoothed axis begins again from rest.
    for (const auto& def : mapping.bindings()) Entry(def.name).bindings.push_back(Binding{def});
}

// First means first in scan order, not in time: keys, then mouse buttons, then pads. Key code 0 is
// never reported, and a pad button comes back without the pad it was pressed on.
std::optional<InputControl> InputSystem::ControlDown() const {
    for (int k = 1; k < kKeyCount; ++k)
        if (devices_.GetKeyDown(static_cast<Key>(k))) return InputControl::Of(static_cast<Key>(k));
    for (int b = 0; b < kMouseButtonCount; ++b)
        if (devices_.GetMouseButtonDown(static_cast<MouseButton>(b))) return InputControl::Of(static_cast<MouseButton>(b));
    for (const GamePad& pad : devices_.pads())
        for (int b = 0; b < kPadButtonCount; ++b)
            if (pad.buttons[b].down()) return InputControl::Of(static_cast<PadButton>(b));
    return std::nullopt;
}

InputSystem::Named* InputSystem::Find(std::string_view name) {
    auto it = names_.find(name);
    if (it != names_.end()) return &it->second;
    // insert reports true only the first time a name is added, so a query repeated each frame logs
    // once. No entry is made in names_, so the name can still be registered later.
    if (reportedUnknown_.insert(std::string(name)).second)
        Log::Warning("[Input] Unknown input name \"" + std::string(name) + "\" reads as 0");
    return nullptr;
}

// Creates the entry when it is missing, which also makes the name known to Find.
InputSystem::Named& InputSystem::Entry(const std::string& name) { return names_[name]; }

// ---- Frame start ----------------------------------------------------------------------------

void InputSystem::BeginFrame() { StartFrame(Time::unscaledDeltaTime()); }

// The order matters: script events must reach the devices before BeginFrame to count in this
// frame, and the names are updated last because they read the devices' current state.
void InputSystem::StartFrame(float dt) {
    if (playing_) {
        // Play stores the number of the coming frame, so the first pass gives 0. A script started
        // at frame_ 12 whose last event is at 16 ends when frame_ is 28.
        int f = frame_ - scriptStart_;
        script_.Apply(f, *this);
        if (f >= script_.lastFrame()) playing_ = false;
    }
    devices_.BeginFrame();
    for (auto& [name, named] : names_) {
        // UpdateNamed reads the virtual button's state, so the latch has to come first.
        if (named.button) named.button->Latch();
        UpdateNamed(named, dt);
    }
    ++frame_;
}

// The member pointer chooses which question is put to the ButtonState, so one switch serves held,
// down, up and active. A pad control is true when it is true on at least one pad.
bool InputSystem::ControlState(const InputControl& c, bool (ButtonState::*what)() const) const {
    switch (c.kind) {
        case InputControl::Kind::Key: return (devices_.keyState(static_cast<Key>(c.code)).*what)();
        case InputControl::Kind::Mouse: return (devices_.mouseState(static_cast<MouseButton>(c.code)).*what)();
        case InputControl::Kind::Pad:
            return std::any_of(devices_.pads().begin(), devices_.pads().end(),
                               [&](const GamePad& p) { return (p.buttons[c.code].*what)(); });
    }
    return false;
}

void InputSystem::UpdateKeys(Binding& b, float dt) {
    auto pushed = [&](const std::vector<InputControl>& controls) {
        return std::any_of(controls.begin(), controls.end(),
                           [&](const InputControl& c) { return ControlState(c, &ButtonState::active); });
    };
    const InputBinding& d = b.def;
    // Each side counts once however many of its controls are pushed, and both sides together
    // cancel to 0.
    float target = (pushed(d.positive) ? 1.0f : 0.0f) - (pushed(d.negative) ? 1.0f : 0.0f);
    b.raw = d.invert ? -target : target;
    // b.value is stored with the inversion applied. It is undone here so that value and target
    // share one direction for the snap test, and put back at the end.
    float value = d.invert ? -b.value : b.value;
    if (target != 0.0f) {
        // Snap drops the old direction at once. From -0.6 towards 1 with sensitivity 3 and dt 0.1
        // the result is 0.3; without snap it would be -0.3.
        if (d.snap && value != 0.0f && (value > 0.0f) != (target > 0.0f)) value = 0.0f;
        value = math::MoveTowards(value, target, d.sensitivity * dt);
    } else {
        // Also reached when both sides are pushed, so the value then falls back at the gravity
        // rate: with gravity 3, from 1 to 0 in a third of a second.
        value = math::MoveTowards(value, 0.0f, d.gravity * dt);
    }
    b.value = d.invert ? -value : value;
}

float InputSystem::ReadAxes(const InputBinding& d) const {
    // On a phone the mouse stands for a finger on the on-screen controls, so its motion looks nowhere.
    bool mouseAxes = !Application::isMobilePlatform();
    float v = 0.0f;
    for (const auto& a : d.axes) {
        // Pad axes are still read on a phone; just the mouse motion and wheel are passed over.
        if (a.kind != AnalogControl::Kind::Pad && !mouseAxes) continue;
        switch (a.kind) {
            // Mouse and wheel readings are this frame's motion times sensitivity, with no clamp,
            // so they can go beyond 1, and no frame time is applied.
            case AnalogControl::Kind::MouseX: v = Stronger(v, devices_.mouseDelta().x * d.sensitivity); break;
            case AnalogControl::Kind::MouseY: v = Stronger(v, devices_.mouseDelta().y * d.sensitivity); break;
            case AnalogControl::Kind::Wheel: v = Stronger(v, devices_.mouseScrollDelta().y * d.sensitivity); break;
            case AnalogControl::Kind::Pad:
                for (const auto& p : devices_.pads()) {
                    float raw = p.axes[static_cast<int>(a.padAxis)];
                    // The order is dead zone, sensitivity, clamp: 0.6 with dead zone 0.2 and
                    // sensitivity 3 becomes 0.5, then 1.5, then 1. Across pads the strongest
                    // reading wins; they are not added up.
                    v = Stronger(v, math::Clamp(ApplyDeadZone(raw, d.deadZone) * d.sensitivity, -1.0f, 1.0f));
                }
                break;
        }
    }
    return d.invert ? -v : v;
}

void InputSystem::UpdateNamed(Named& n, float dt) {
    // Saved before n.held is overwritten, since the edges below compare the two frames.
    bool wasHeld = n.held;
    bool held = false, pressed = false, released = false;
    for (auto& b : n.bindings) {
        const InputBinding& d = b.def;
        if (d.analog()) {
            b.value = b.raw = ReadAxes(d);
            // A deflected pad stick or trigger holds the name as a button; mouse motion does not.
            bool pad = std::any_of(d.axes.begin(), d.axes.end(),
                                   [](const AnalogControl& a) { return a.kind == AnalogControl::Kind::Pad; });
            held = held || (pad && b.value != 0.0f);
            continue;
        }
        UpdateKeys(b, dt);
        // Both directions count when the name is read as a button, so pushing either side holds
        // it.
        for (const auto* list : {&d.negative, &d.positive}) {
            for (const auto& c : *list) {
                held = held || ControlState(c, &ButtonState::held);
                pressed = pressed || ControlState(c, &ButtonState::down);
                released = released || ControlState(c, &ButtonState::up);
            }
        }
    }
    if (n.button) {
        held = held || n.button->GetButton();
        pressed = pressed || n.button->GetButtonDown();
        released = released || n.button->GetButtonUp();
    }
    // A virtual axis has no press or release of its own here; its edges come from held changing
    // between frames.
    if (n.axis) held = held || n.axis->GetValue() != 0.0f;
    n.held = held;
    // Edges of the name as a whole: a second control joining a held one is no new press, and a
    // press released within the frame reads as both.
    n.down = !wasHeld && (held || pressed);
    // Letting go of one of two held controls leaves held true, so there is no up edge. For a tap
    // within the frame, wasHeld and held are false while pressed and released are true, so down
    // and up both come out true.
    n.up = !held && (wasHeld || released);
}

// ---- Queries ---------------------------------------------------------------------------------

float InputSystem::GetAxis(std::string_view name) {
    Named* n = Find(name);
    if (!n) return 0.0f;
    float v = 0.0f;
    // On equal strength the earlier binding wins, so the order of the mapping decides between 1
    // and -1.
    for (const auto& b : n->bindings) v = Stronger(v, b.value);
    // The virtual axis is asked at the time of the query, not taken from a value stored by
    // UpdateNamed.
    if (n->axis) v = Stronger(v, n->axis->GetValue());
    return v;
}

float InputSystem::GetAxisRaw(std::string_view name) {
    Named* n = Find(name);
    if (!n) return 0.0f;
    float v = 0.0f;
    // For keys and buttons raw is -1, 0 or 1 without smoothing; for axis bindings it equals value.
    for (const auto& b : n->bindings) v = Stronger(v, b.raw);
    if (n->axis) v = Stronger(v, n->axis->GetValue());
    return v;
}

bool InputSystem::GetButton(std::string_view name) {
    Named* n = Find(name);
    // The flag was set at the frame start, so the answer stays the same until the next one.
    return n && n->held;
}

bool InputSystem::GetButtonDown(std::string_view name) {
    Named* n = Find(name);
    return n && n->down;
}

bool InputSystem::GetButtonUp(std::string_view name) {
    Named* n = Find(name);
    return n && n->up;
}

// ---- Virtual controls ------------------------------------------------------------------------

std::shared_ptr<VirtualAxis> InputSystem::RegisterVirtualAxis(const std::string& name) {
    auto axis = std::make_shared<VirtualAxis>(name);
    // A caller that still holds a replaced axis can go on using it, but the name no longer reads
    // it.
    Entry(name).axis = axis;
    return axis;
}

void InputSystem::UnregisterVirtualAxis(std::string_view name) {
    auto it = names_.find(name);
    // Just the axis is detached; the entry keeps its bindings and its virtual button.
    if (it != names_.end()) it->second.axis.reset();
}

std::shared_ptr<VirtualAxis> InputSystem::FindVirtualAxis(std::string_view name) const {
    auto it = names_.find(name);
    return it != names_.end() ? it->second.axis : nullptr;
}

void InputSystem::SetAxis(const std::string& name, float value) {
    auto axis = FindVirtualAxis(name);
    // Registering without the lookup would replace the axis and cut off whoever holds the existing
    // one.
    if (!axis) axis = RegisterVirtualAxis(name);
    axis->Update(value);
}

std::shared_ptr<VirtualButton> InputSystem::RegisterVirtualButton(const std::string& name) {
    auto button = std::make_shared<VirtualButton>(name);
    Entry(name).button = button;
    return button;
}

void InputSystem::UnregisterVirtualButton(std::string_view name) {
    auto it = names_.find(name);
    if (it != names_.end()) it->second.button.reset();
}

std::shared_ptr<VirtualButton> InputSystem::FindVirtualButton(std::string_view name) const {
    auto it = names_.find(name);
    return it != names_.end() ? it->second.button : nullptr;
}

void InputSystem::SetButtonDown(const std::string& name) {
    auto button = FindVirtualButton(name);
    if (!button) button = RegisterVirtualButton(name);
    // The name's flags follow at the next StartFrame, after the latch.
    button->Pressed();
}

void InputSystem::SetButtonUp(const std::string& name) {
    auto button = FindVirtualButton(name);
    if (!button) button = RegisterVirtualButton(name);
    button->Released();
}

// ---- Script and cursor -----------------------------------------------------------------------

void InputSystem::Play(InputScript script) {
    script_ = std::move(script);
    // frame_ was already advanced at the end of the last StartFrame, so it numbers the next one,
    // which becomes the script's frame 0.
    scriptStart_ = frame_;
    playing_ = true;
}

void InputSystem::SetCursorFree(bool free) {
    cursorFree_ = free;
    // The window owns the cursor; where it refuses relative mode the cursor is at least hidden.
    Application::SetCursorLocked(!free);
    Application::SetCursorVisible(free);
}

}  // namespace eng
