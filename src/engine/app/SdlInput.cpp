/*
 * Translates SDL events into calls on the input devices it is handed. HandleEvent is the entry: it
 * picks by event type, runs SDL's codes through the conversion functions and passes the result on;
 * codes without a counterpart become Key::None or an empty optional, and the empty ones are
 * dropped. Pointer and finger events first refresh the window's size, because their positions must
 * become pixels counted from the bottom left. Controllers are kept by SDL instance id, from their
 * added event until their removed event or the destructor.
 */
#include "engine/app/SdlInput.h"

#include <SDL.h>

#include <array>
#include <iterator>
#include <string>

#include "engine/input/InputDevices.h"
#include "engine/log/Log.h"
#include "engine/math/MathUtil.h"

namespace eng {

namespace {

// Row order has no meaning, since the lookup table built from these rows is indexed by scancode.
constexpr std::pair<SDL_Scancode, Key> kScancodes[] = {
    {SDL_SCANCODE_A, Key::A}, {SDL_SCANCODE_B, Key::B}, {SDL_SCANCODE_C, Key::C},
    {SDL_SCANCODE_D, Key::D}, {SDL_SCANCODE_E, Key::E}, {SDL_SCANCODE_F, Key::F},
    {SDL_SCANCODE_G, Key::G}, {SDL_SCANCODE_H, Key::H}, {SDL_SCANCODE_I, Key::I},
    {SDL_SCANCODE_J, Key::J}, {SDL_SCANCODE_K, Key::K}, {SDL_SCANCODE_L, Key::L},
    {SDL_SCANCODE_M, Key::M}, {SDL_SCANCODE_N, Key::N}, {SDL_SCANCODE_O, Key::O},
    {SDL_SCANCODE_P, Key::P}, {SDL_SCANCODE_Q, Key::Q}, {SDL_SCANCODE_R, Key::R},
    {SDL_SCANCODE_S, Key::S}, {SDL_SCANCODE_T, Key::T}, {SDL_SCANCODE_U, Key::U},
    {SDL_SCANCODE_V, Key::V}, {SDL_SCANCODE_W, Key::W}, {SDL_SCANCODE_X, Key::X},
    {SDL_SCANCODE_Y, Key::Y}, {SDL_SCANCODE_Z, Key::Z}, {SDL_SCANCODE_0, Key::Alpha0},
    {SDL_SCANCODE_1, Key::Alpha1}, {SDL_SCANCODE_2, Key::Alpha2}, {SDL_SCANCODE_3, Key::Alpha3},
    {SDL_SCANCODE_4, Key::Alpha4}, {SDL_SCANCODE_5, Key::Alpha5}, {SDL_SCANCODE_6, Key::Alpha6},
    {SDL_SCANCODE_7, Key::Alpha7}, {SDL_SCANCODE_8, Key::Alpha8}, {SDL_SCANCODE_9, Key::Alpha9},
    {SDL_SCANCODE_KP_0, Key::Keypad0}, {SDL_SCANCODE_KP_1, Key::Keypad1}, {SDL_SCANCODE_KP_2, Key::Keypad2},
    {SDL_SCANCODE_KP_3, Key::Keypad3}, {SDL_SCANCODE_KP_4, Key::Keypad4}, {SDL_SCANCODE_KP_5, Key::Keypad5},
    {SDL_SCANCODE_KP_6, Key::Keypad6}, {SDL_SCANCODE_KP_7, Key::Keypad7}, {SDL_SCANCODE_KP_8, Key::Keypad8},
    {SDL_SCANCODE_KP_9, Key::Keypad9}, {SDL_SCANCODE_KP_PERIOD, Key::KeypadPeriod}, {SDL_SCANCODE_KP_ENTER, Key::KeypadEnter},
    {SDL_SCANCODE_KP_PLUS, Key::KeypadPlus}, {SDL_SCANCODE_KP_MINUS, Key::KeypadMinus}, {SDL_SCANCODE_KP_MULTIPLY, Key::KeypadMultiply},
    {SDL_SCANCODE_KP_DIVIDE, Key::KeypadDivide}, {SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_RETURN, Key::Return}, {SDL_SCANCODE_TAB, Key::Tab}, {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_DELETE, Key::Delete}, {SDL_SCANCODE_INSERT, Key::Insert}, {SDL_SCANCODE_HOME, Key::Home},
    {SDL_SCANCODE_END, Key::End}, {SDL_SCANCODE_PAGEUP, Key::PageUp}, {SDL_SCANCODE_PAGEDOWN, Key::PageDown},
    {SDL_SCANCODE_UP, Key::UpArrow}, {SDL_SCANCODE_DOWN, Key::DownArrow}, {SDL_SCANCODE_LEFT, Key::LeftArrow},
    {SDL_SCANCODE_RIGHT, Key::RightArrow}, {SDL_SCANCODE_LSHIFT, Key::LeftShift}, {SDL_SCANCODE_RSHIFT, Key::RightShift},
    {SDL_SCANCODE_LCTRL, Key::LeftControl}, {SDL_SCANCODE_RCTRL, Key::RightControl}, {SDL_SCANCODE_LALT, Key::LeftAlt},
    {SDL_SCANCODE_RALT, Key::RightAlt}, {SDL_SCANCODE_F1, Key::F1}, {SDL_SCANCODE_F2, Key::F2},
    {SDL_SCANCODE_F3, Key::F3}, {SDL_SCANCODE_F4, Key::F4}, {SDL_SCANCODE_F5, Key::F5},
    {SDL_SCANCODE_F6, Key::F6}, {SDL_SCANCODE_F7, Key::F7}, {SDL_SCANCODE_F8, Key::F8},
    {SDL_SCANCODE_F9, Key::F9}, {SDL_SCANCODE_F10, Key::F10}, {SDL_SCANCODE_F11, Key::F11},
    {SDL_SCANCODE_F12, Key::F12}, {SDL_SCANCODE_MINUS, Key::Minus}, {SDL_SCANCODE_EQUALS, Key::Equals},
    {SDL_SCANCODE_COMMA, Key::Comma}, {SDL_SCANCODE_PERIOD, Key::Period}, {SDL_SCANCODE_SLASH, Key::Slash},
    {SDL_SCANCODE_SEMICOLON, Key::Semicolon}, {SDL_SCANCODE_APOSTROPHE, Key::Quote}, {SDL_SCANCODE_LEFTBRACKET, Key::LeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, Key::RightBracket}, {SDL_SCANCODE_BACKSLASH, Key::Backslash}, {SDL_SCANCODE_GRAVE, Key::BackQuote},
};
// The one key left out is Key::None, which stands for no key. Only the counts are compared, so a
// new key needs a row of its own and no key may take two.
static_assert(std::size(kScancodes) == kKeyCount - 1, "every key needs a scancode");

const std::array<Key, SDL_NUM_SCANCODES>& ScancodeTable() {
    // Built on the first call and kept, so a key event costs one array read instead of a search
    // through the rows. Filling with None first makes every scancode without a row map to no key.
    static const std::array<Key, SDL_NUM_SCANCODES> table = [] {
        std::array<Key, SDL_NUM_SCANCODES> t{};
        t.fill(Key::None);
        for (const auto& [code, key] : kScancodes) t[code] = key;
        return t;
    }();
    return table;
}

}  // namespace

Key KeyFromSdlScancode(int scancode) {
    // Numbers outside the array are turned away before they index it, so callers may pass on
    // whatever scancode an event holds.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return Key::None;
    return ScancodeTable()[scancode];
}

std::optional<MouseButton> MouseButtonFromSdl(int sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return MouseButton::Left;
        case SDL_BUTTON_RIGHT: return MouseButton::Right;
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        case SDL_BUTTON_X1: return MouseButton::Back;
        case SDL_BUTTON_X2: return MouseButton::Forward;
        default: return std::nullopt;
    }
}

std::optional<PadAxis> PadAxisFromSdl(int sdlAxis) {
    switch (sdlAxis) {
        case SDL_CONTROLLER_AXIS_LEFTX: return PadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY: return PadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX: return PadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY: return PadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return PadAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return PadAxis::RightTrigger;
        default: return std::nullopt;
    }
}

std::optional<PadButton> PadButtonFromSdl(int sdlButton) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE: return PadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DPadRight;
        default: return std::nullopt;
    }
}

float PadAxisValueFromSdl(PadAxis axis, int raw) {
    // SDL's raw range is lopsided: 32767 gives exactly 1, but -32768 gives about -1.00003, which
    // the clamp brings back to -1.
    float v = math::Clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    // SDL's sticks point +y down.
    if (axis == PadAxis::LeftY || axis == PadAxis::RightY) v = -v;
    // Triggers run from 0 to 1, so a negative reading becomes 0; a raw 16384 gives about 0.5.
    if (axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger) v = math::Clamp01(v);
    return v;
}

SdlInput::~SdlInput() {
    // Pads are closed while the controller subsystem is still up. The subsystem is quit only if
    // OpenControllers started it here, which keeps SDL's count of starts and quits balanced.
    for (auto& [id, pad] : controllers_) SDL_GameControllerClose(pad);
    if (controllersOpen_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlInput::OpenControllers() {
    // A second call must not start the subsystem again, as the destructor quits it just once.
    if (controllersOpen_) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("[Input] No game controller support: ") + SDL_GetError());
        return false;
    }
    // No pad is opened here. SDL announces the pads already plugged in with added events, and
    // these reach AddController through the event pump.
    controllersOpen_ = true;
    return true;
}

// Brings the devices' screen size and pointScale_ up to date with the window an event came from.
// With id 0 or a window that no longer exists both keep their last values.
void SdlInput::ReadWindowSize(unsigned windowId, InputDevices& devices) {
    SDL_Window* w = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
    if (!w) return;
    int width = 0, height = 0, pixelsWide = 0, pixelsHigh = 0;
    SDL_GetWindowSize(w, &width, &height);
    SDL_GL_GetDrawableSize(w, &pixelsWide, &pixelsHigh);
    // Without a usable drawable size the window's own size stands in, which makes the scale 1.
    if (pixelsWide <= 0 || pixelsHigh <= 0) {
        pixelsWide = width;
        pixelsHigh = height;
    }
    devices.SetScreenSize({static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh)});
    // A window of 1280 by 720 points with a drawable of 2560 by 1440 pixels gives a scale of 2 on
    // both axes. A zero size keeps the old scale rather than dividing by zero.
    if (width > 0 && height > 0)
        pointScale_ = {static_cast<float>(pixelsWide) / width, static_cast<float>(pixelsHigh) / height};
}

Vec2 SdlInput::ToScreen(unsigned windowId, Vec2 windowPoint, InputDevices& devices) {
    // Has to come first, because the next line uses both the scale and the screen height it
    // refreshes.
    ReadWindowSize(windowId, devices);
    // SDL counts y down from the top, so it is taken from the height. In a 2560 by 1440 drawable
    // at scale 2, the point (100, 50) becomes (200, 1340).
    return {windowPoint.x * pointScale_.x, devices.screenSize().y - windowPoint.y * pointScale_.y};
}

void SdlInput::AddController(int deviceIndex, InputDevices& devices) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        Log::Warning(std::string("[Input] Cannot open game controller: ") + SDL_GetError());
        return;
    }
    // The device index serves only to open the pad and can shift as others come and go. Later
    // events name the instance id, so that is the key used here and in the devices.
    int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (controllers_.count(id)) {
        // SDL reports pads present at start-up once more; the extra open only needs closing.
        SDL_GameControllerClose(pad);
        return;
    }
    // From here on the map owns the open handle; RemoveController or the destructor closes it.
    controllers_[id] = pad;
    // SDL may have no name for a pad and return null, hence the fallback here and in the log line.
    const char* name = SDL_GameControllerName(pad);
    devices.ConnectPad(id, name ? name : "Game Controller");
    // An axis already held off centre sends no event until it moves, so the present values are
    // passed on at once, after ConnectPad has introduced the id.
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a)
        if (auto axis = PadAxisFromSdl(a))
            devices.PadAxisMoved(id, *axis,
                                 PadAxisValueFromSdl(*axis, SDL_GameControllerGetAxis(pad, SDL_GameControllerAxis(a))));
    Log::Info("[Input] Game controller connected: " + std::string(name ? name : "Game Controller"));
}

void SdlInput::RemoveController(int instanceId, InputDevices& devices) {
    auto it = controllers_.find(instanceId);
    // A pad that could not be opened was never stored, so its removal ends here and the devices
    // hear nothing of it.
    if (it == controllers_.end()) return;
    SDL_GameControllerClose(it->second);
    controllers_.erase(it);
    devices.DisconnectPad(instanceId);
}

void SdlInput::HandleEvent(const SDL_Event& e, InputDevices& devices) {
    switch (e.type) {
        case SDL_KEYDOWN:
            // Auto-repeat is not a new press and is kept from KeyDown. The text below is added for
            // repeats as well, so holding backspace goes on erasing.
            if (!e.key.repeat) devices.KeyDown(KeyFromSdlScancode(e.key.keysym.scancode));
            // Line ends and erasing are typed characters too; text events never carry them.
            if (e.key.keysym.scancode == SDL_SCANCODE_RETURN || e.key.keysym.scancode == SDL_SCANCODE_KP_ENTER)
                devices.AddText("\n");
            else if (e.key.keysym.scancode == SDL_SCANCODE_BACKSPACE)
                devices.AddText("\b");
            break;
        case SDL_KEYUP: devices.KeyUp(KeyFromSdlScancode(e.key.keysym.scancode)); break;
        case SDL_TEXTINPUT: devices.AddText(e.text.text); break;
        case SDL_MOUSEMOTION:
            // Touches arrive as fingers; SDL's copies of them as mouse events would count twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // Any motion event also refreshes pointScale_ through ToScreen, so the relative
            // movement below is scaled for the same window.
            devices.MouseMovedTo(ToScreen(e.motion.windowID, {static_cast<float>(e.motion.x),
                                                                 static_cast<float>(e.motion.y)}, devices));
            // A movement has no origin, so y only changes sign: at scale 2, a step of (3, 4)
            // becomes (6, -8).
            devices.MouseMovedBy({e.motion.xrel * pointScale_.x, -e.motion.yrel * pointScale_.y});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // The position goes in before the button, so the press or release counts at the place
            // where it happened even if no motion event came before it.
            devices.MouseMovedTo(
                ToScreen(e.button.windowID, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}, devices));
            if (auto b = MouseButtonFromSdl(e.button.button)) {
                if (e.type == SDL_MOUSEBUTTONDOWN)
                    devices.MouseButtonDown(*b);
                else
                    devices.MouseButtonUp(*b);
            }
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // With a flipped wheel SDL reports the opposite signs; multiplying by -1 restores the
            // usual direction.
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            devices.MouseWheel({e.wheel.preciseX * flip, e.wheel.preciseY * flip});
            break;
        }
        // For an added pad the event's which is a device index, while for a removed one it is the
        // instance id, so the two calls take different kinds of number.
        case SDL_CONTROLLERDEVICEADDED: AddController(e.cdevice.which, devices); break;
        case SDL_CONTROLLERDEVICEREMOVED: RemoveController(e.cdevice.which, devices); break;
        case SDL_CONTROLLERAXISMOTION:
            if (auto axis = PadAxisFromSdl(e.caxis.axis))
                devices.PadAxisMoved(e.caxis.which, *axis, PadAxisValueFromSdl(*axis, e.caxis.value));
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (auto b = PadButtonFromSdl(e.cbutton.button)) {
                if (e.type == SDL_CONTROLLERBUTTONDOWN)
                    devices.PadButtonDown(e.cbutton.which, *b);
                else
                    devices.PadButtonUp(e.cbutton.which, *b);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window, so the current size is needed before
            // they can become pixels.
            ReadWindowSize(e.tfinger.windowID, devices);
            Vec2 size = devices.screenSize();
            // The fraction runs down from the top and is turned over: in 2560 by 1440, (0.25,
            // 0.25) becomes (640, 1080).
            Vec2 p{e.tfinger.x * size.x, (1.0f - e.tfinger.y) * size.y};
            if (e.type == SDL_FINGERDOWN)
                devices.TouchDown(e.tfinger.fingerId, p);
            else if (e.type == SDL_FINGERMOTION)
                devices.TouchMoved(e.tfinger.fingerId, p);
            else
                devices.TouchUp(e.tfinger.fingerId, p);
            break;
        }
        case SDL_WINDOWEVENT:
            // A release made while another window has the focus may not be reported here, so
            // losing the focus lets go of everything that is held.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                ReadWindowSize(e.window.windowID, devices);
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                devices.ReleaseAll();
            break;
        default: break;
    }
}

}  // namespace eng
