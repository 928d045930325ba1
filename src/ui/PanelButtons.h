#pragma once
// A menu panel with buttons of its own (the mission list, the settings, the shop): while its panel
// shows, the interface controller passes it every button name that it does not handle itself.
#include <string>

namespace brakk {

class PanelButtons {
public:
    virtual ~PanelButtons() = default;
    virtual void OnButton(const std::string& buttonName) = 0;
};

}  // namespace brakk
