#pragma once
// The player's own controls for the named buttons the settings offer: one key (or mouse button)
// and one pad button each. Changed ones are kept in GameData's controlBindings, saved with the
// settings as "Name|key|pad button", and laid over the controls file's mapping.
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputBinding.h"

namespace brakk {

class ControlBindings {
public:
    ControlBindings() = delete;

    struct Choice {
        std::optional<eng::InputControl> key;  // a key or a mouse button
        std::optional<eng::InputControl> pad;
    };

    // The names the settings offer, in their order, and how the panel calls them.
    static const std::vector<std::string>& Names();
    static std::string Label(const std::string& name);
    // What serves name now: the player's choice, else the controls file's first key and pad button.
    static Choice Current(const std::string& name);
    static Choice Default(const std::string& name);
    // Gives name the control as its key (a key or mouse button) or as its pad button, saves and
    // applies it. Refused, changing nothing, with the reason for the player, when the control is
    // kept for pausing and menus or already serves another name (which would be left without it).
    static std::optional<std::string> Rebind(const std::string& name, eng::InputControl control);
    // Back to the controls file for every name, saved and applied.
    static void ResetToDefaults();
    // The controls file with the player's choices over it, into the input system; saved entries
    // that name no offered button or no control, or that would take away the only key or pad
    // button the file gives a name, are logged and left out.
    static void Apply();
};

}  // namespace brakk
