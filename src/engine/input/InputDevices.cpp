/*
 * Buffers device events as they arrive and publishes them once per frame. The feeding methods
 * write only pending state: button edges inside ButtonState, next values for text, mouse and pad
 * axes, and flags on pad slots and fingers. BeginFrame then turns all of it into the state that
 * the getters read until the following frame. Touches need more than a copy, since each finger
 * must show its beginning and its end in separate frames.
 */
#include "engine/input/InputDevices.h"

#include <algorithm>

namespace eng {

namespace {
bool ValidKey(Key key) { return key > Key::None && key < Key::Count; }
bool ValidButton(MouseButton b) { return b >= MouseButton::Left && b < MouseButton::Count; }
}  // namespace

// An invalid key gets a shared state that is never pressed, so callers can have a reference
// without checking the key first.
const ButtonState& InputDevices::keyState(Key key) const {
    static const ButtonState kNone;
    return ValidKey(key) ? keys_[static_cast<int>(key)] : kNone;
}

const ButtonState& InputDevices::mouseState(MouseButton b) const {
    static const ButtonState kNone;
    return ValidButton(b) ? mouseButtons_[static_cast<int>(b)] : kNone;
}

void InputDevices::KeyDown(Key key) {
    if (ValidKey(key)) keys_[static_cast<int>(key)].Press();
}

void InputDevices::KeyUp(Key key) {
    if (ValidKey(key)) keys_[static_cast<int>(key)].Release();
}

void InputDevices::AddText(std::string_view utf8) { nextText_.append(utf8); }

void InputDevices::MouseMovedTo(Vec2 position) { nextMousePosition_ = position; }

// Motion adds up until the frame start, unlike the position, where the last value wins: moves of 3
// and 4 pixels read as 7.
void InputDevices::MouseMovedBy(Vec2 delta) { nextMouseDelta_ += delta; }

void InputDevices::MouseButtonDown(MouseButton b) {
    if (ValidButton(b)) mouseButtons_[static_cast<int>(b)].Press();
}

void InputDevices::MouseButtonUp(MouseButton b) {
    if (ValidButton(b)) mouseButtons_[static_cast<int>(b)].Release();
}

void InputDevices::MouseWheel(Vec2 delta) { nextWheel_ += delta; }

InputDevices::PadSlot* InputDevices::FindPad(int id) {
    for (auto& s : padSlots_)
        if (s.pad.id == id) return &s;
    return nullptr;
}

void InputDevices::ConnectPad(int id, std::string name) {
    PadSlot* slot = FindPad(id);
    // A known id reuses its slot, even one marked disconnected since the last frame start, so ids
    // stay unique and the pad keeps its place in the order.
    if (!slot) slot = &padSlots_.emplace_back();
    *slot = PadSlot{};
    slot->pad.id = id;
    slot->pad.name = std::move(name);
}

void InputDevices::DisconnectPad(int id) {
    // Only marked here: the published pads stay unchanged until BeginFrame drops the slot, and
    // further events for this id are ignored meanwhile.
    if (PadSlot* s = FindPad(id)) s->connected = false;
}

void InputDevices::PadAxisMoved(int id, PadAxis axis, float value) {
    PadSlot* s = FindPad(id);
    if (s && s->connected && axis < PadAxis::Count) s->nextAxes[static_cast<int>(axis)] = value;
}

void InputDevices::PadButtonDown(int id, PadButton button) {
    PadSlot* s = FindPad(id);
    if (s && s->connected && button < PadButton::Count) s->pad.buttons[static_cast<int>(button)].Press();
}

void InputDevices::PadButtonUp(int id, PadButton button) {
    PadSlot* s = FindPad(id);
    if (s && s->connected && button < PadButton::Count) s->pad.buttons[static_cast<int>(button)].Release();
}

InputDevices::Finger* InputDevices::FindFinger(std::int64_t id) {
    // Ended fingers are skipped, so an id that is reused before its old touch has finished
    // reporting starts a new entry and leaves the old one alone.
    for (auto& f : fingers_)
        if (f.id == id && !f.ended) return &f;
    return nullptr;
}

void InputDevices::TouchDown(std::int64_t finger, Vec2 position) {
    if (FindFinger(finger)) return;
    // Picks the lowest number not in use. With fingers 0 and 1 down, once the end of 0 has been
    // shown the next finger becomes 0, while the other stays 1.
    int number = 0;
    // A finger whose end has been shown is gone at the next frame start, so its number is free.
    auto taken = [&number](const Finger& f) { return f.number == number && !f.endReported; };
    while (std::any_of(fingers_.begin(), fingers_.end(), taken)) ++number;
    Finger& f = fingers_.emplace_back();
    f.id = finger;
    f.number = number;
    f.position = f.lastPosition = position;
}

void InputDevices::TouchMoved(std::int64_t finger, Vec2 position) {
    if (Finger* f = FindFinger(finger)) f->position = position;
}

void InputDevices::TouchUp(std::int64_t finger, Vec2 position) {
    if (Finger* f = FindFinger(finger)) {
        f->position = position;
        f->ended = true;
    }
}

void InputDevices::ReleaseAll() {
    for (auto& k : keys_) k.Release();
    for (auto& b : mouseButtons_) b.Release();
    for (auto& s : padSlots_)
        for (auto& b : s.pad.buttons) b.Release();
    for (auto& f : fingers_) {
        // A finger that already lifted normally keeps its Ended phase and is not turned into
        // Canceled.
        if (f.ended) continue;
        f.ended = true;
        f.canceled = true;
    }
}

void InputDevices::BeginFrame() {
    for (auto& k : keys_) k.Latch();
    for (auto& b : mouseButtons_) b.Latch();
    text_ = std::move(nextText_);
    // A moved-from string has unspecified contents, so it must be cleared or old text might be
    // typed again.
    nextText_.clear();
    mousePosition_ = nextMousePosition_;
    mouseDelta_ = nextMouseDelta_;
    nextMouseDelta_ = {};
    wheel_ = nextWheel_;
    nextWheel_ = {};

    // Must come before the copies below, so that a pad disconnected since the last frame is no
    // longer listed.
    std::erase_if(padSlots_, [](const PadSlot& s) { return !s.connected; });
    pads_.clear();
    for (auto& s : padSlots_) {
        s.pad.axes = s.nextAxes;
        for (auto& b : s.pad.buttons) b.Latch();
        pads_.push_back(s.pad);
    }

    // Runs before the phases are worked out, so an end shown in the previous frame is shown
    // exactly once.
    std::erase_if(fingers_, [](const Finger& f) { return f.endReported; });
    touches_.clear();
    // A tap down and up before one frame start gives Began in that frame, Ended in the next, and
    // is gone in the third.
    for (auto& f : fingers_) {
        Touch t;
        t.fingerId = f.number;
        t.position = f.position;
        if (f.began) {
            // A finger that lifts within its first frame still shows its touch before its end.
            f.began = false;
            t.phase = TouchPhase::Began;
        } else {
            t.deltaPosition = f.position - f.lastPosition;
            if (f.ended) {
                t.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
                f.endReported = true;
            } else {
                t.phase = t.deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
            }
        }
        // Also set on the Began frame, so motion before the first report is part of the starting
        // position and not of a later delta.
        f.lastPosition = f.position;
        touches_.push_back(t);
    }
}

bool InputDevices::anyKey() const {
    auto active = [](const ButtonState& b) { return b.active(); };
    return std::any_of(keys_.begin(), keys_.end(), active) ||
           std::any_of(mouseButtons_.begin(), mouseButtons_.end(), active);
}

bool InputDevices::anyKeyDown() const {
    auto down = [](const ButtonState& b) { return b.down(); };
    return std::any_of(keys_.begin(), keys_.end(), down) ||
           std::any_of(mouseButtons_.begin(), mouseButtons_.end(), down);
}

std::vector<std::string> InputDevices::padNames() const {
    std::vector<std::string> names;
    for (const auto& p : pads_) names.push_back(p.name);
    return names;
}

}  // namespace eng
