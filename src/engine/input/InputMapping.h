#pragma once
// Reads the controls file (content/Input/Controls.txt):
//
//   # comment
//   [Horizontal]
//   negative = a, left
//   positive = d, right
//   sensitivity = 3
//   gravity = 3
//   snap = yes
//
//   [Horizontal]
//   axis = pad left x
//   dead = 0.2
//
// Settings: negative, positive (lists of keys, mouse and pad buttons), axis (list of mouse x, mouse y,
// mouse wheel, pad left x ... pad right trigger), sensitivity, gravity, dead, snap, invert. A section
// has buttons or axes, not both. Bad lines are logged with their line number and skipped.
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputBinding.h"

namespace eng {

class InputMapping {
public:
    // source names the text in log lines.
    static InputMapping Parse(std::string_view text, std::string_view source);
    // A missing or unreadable file gives an empty mapping and one log line.
    static InputMapping Load(const std::string& path);

    const std::vector<InputBinding>& bindings() const { return bindings_; }
    // For a game that lets the player change what serves a name.
    std::vector<InputBinding>& bindings() { return bindings_; }

private:
    std::vector<InputBinding> bindings_;
};

}  // namespace eng
