#pragma once
// SDL's input events turned into the input devices' state: keys by physical position, pointer
// points in screen pixels from the bottom left, game controllers opened and closed as they come
// and go. The platform system feeds it from its event pump.
#include <map>
#include <optional>

#include "engine/input/GamePad.h"
#include "engine/input/Key.h"
#include "engine/math/Vec.h"

union SDL_Event;
struct _SDL_GameController;

namespace eng {

class InputDevices;

class SdlInput {
public:
    SdlInput() = default;
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // SDL's game controller support; false (and one log line) when SDL refuses it.
    bool OpenControllers();
    bool controllersOpen() const { return controllersOpen_; }

    void HandleEvent(const SDL_Event& event, InputDevices& devices);

private:
    void ReadWindowSize(unsigned windowId, InputDevices& devices);
    Vec2 ToScreen(unsigned windowId, Vec2 windowPoint, InputDevices& devices);
    void AddController(int deviceIndex, InputDevices& devices);
    void RemoveController(int instanceId, InputDevices& devices);

    std::map<int, _SDL_GameController*> controllers_;
    bool controllersOpen_ = false;
    // Drawable pixels per window point, which differ on high-density displays.
    Vec2 pointScale_{1.0f, 1.0f};
};

// Keys follow the physical position (scancode), so movement keys stay put on any layout.
Key KeyFromSdlScancode(int scancode);
// Unknown SDL buttons, axes and controller buttons give nothing.
std::optional<MouseButton> MouseButtonFromSdl(int sdlButton);
std::optional<PadAxis> PadAxisFromSdl(int sdlAxis);
std::optional<PadButton> PadButtonFromSdl(int sdlButton);
// SDL's raw axis value to our range, with +y up.
float PadAxisValueFromSdl(PadAxis axis, int raw);

}  // namespace eng
