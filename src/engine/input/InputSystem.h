#pragma once
// The input facility: device state fed by the platform's events or a script, named axes and
// buttons from the controls file, and the virtual axes and buttons of on-screen controls. Game
// code reads the engine's through eng::Input. The engine makes one that reads
// "Input/Controls.txt"; tests may make their own. On a phone platform the mouse stands for a
// finger, so its motion and wheel serve no named axis.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/app/EngineSystem.h"
#include "engine/input/InputBinding.h"
#include "engine/input/InputDevices.h"
#include "engine/input/InputMapping.h"
#include "engine/input/InputScript.h"
#include "engine/input/VirtualAxis.h"
#include "engine/input/VirtualButton.h"

namespace eng {

class InputSystem : public EngineSystem {
public:
    // Without an engine: no mapping; fed by hand or by a script.
    InputSystem();
    // The engine's: the game's controls file.
    explicit InputSystem(Engine& engine);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;


    void SetMapping(const InputMapping& mapping);
    void LoadMapping(const std::string& path) { SetMapping(InputMapping::Load(path)); }
    // The mapping in use.
    const InputMapping& mapping() const { return mapping_; }
    // The first key, mouse button or pad button that went down this frame, for a control being
    // chosen; none when nothing did.
    std::optional<InputControl> ControlDown() const;

    // The engine's frame start, with the real frame time.
    void BeginFrame() override;
    // The frame start: play the script, make the devices' new state current and update the
    // named axes. The platform has fed this frame's events into the devices before.
    void StartFrame(float unscaledDeltaTime);

    InputDevices& devices() { return devices_; }
    const InputDevices& devices() const { return devices_; }

    // Named axes and buttons. Unknown names read 0 / not pressed and are logged once.
    float GetAxis(std::string_view name);
    float GetAxisRaw(std::string_view name);
    bool GetButton(std::string_view name);
    bool GetButtonDown(std::string_view name);
    bool GetButtonUp(std::string_view name);

    // Registering a name that is already registered replaces the old control.
    std::shared_ptr<VirtualAxis> RegisterVirtualAxis(const std::string& name);
    void UnregisterVirtualAxis(std::string_view name);
    std::shared_ptr<VirtualAxis> FindVirtualAxis(std::string_view name) const;
    // Sets a virtual axis, registering it first if needed.
    void SetAxis(const std::string& name, float value);

    std::shared_ptr<VirtualButton> RegisterVirtualButton(const std::string& name);
    void UnregisterVirtualButton(std::string_view name);
    std::shared_ptr<VirtualButton> FindVirtualButton(std::string_view name) const;
    // Press and release a virtual button, registering it first if needed.
    void SetButtonDown(const std::string& name);
    void SetButtonUp(const std::string& name);

    // The script starts at the next frame start and replaces any script still playing.
    void Play(InputScript script);
    bool scriptPlaying() const { return playing_; }

    // Shown and free, or hidden and held at the window centre (relative mouse motion only).
    void SetCursorFree(bool free);
    bool cursorFree() const { return cursorFree_; }

private:
    struct Binding {
        InputBinding def;
        float value = 0.0f;  // smoothed value of the on/off controls; the reading for axes
        float raw = 0.0f;    // where the on/off controls push it now; the reading for axes
    };
    struct Named {
        std::vector<Binding> bindings;
        std::shared_ptr<VirtualAxis> axis;
        std::shared_ptr<VirtualButton> button;
        bool held = false, down = false, up = false;
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    Named* Find(std::string_view name);
    Named& Entry(const std::string& name);
    void UpdateNamed(Named& named, float dt);
    void UpdateKeys(Binding& b, float dt);
    float ReadAxes(const InputBinding& def) const;
    bool ControlState(const InputControl& c, bool (ButtonState::*what)() const) const;

    InputDevices devices_;
    InputMapping mapping_;
    std::unordered_map<std::string, Named, NameHash, std::equal_to<>> names_;
    std::set<std::string, std::less<>> reportedUnknown_;
    InputScript script_;
    bool playing_ = false;
    int scriptStart_ = 0;
    int frame_ = 0;
    bool cursorFree_ = true;
};

}  // namespace eng
