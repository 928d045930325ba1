#pragma once
// The controls of the way the player plays (keyboard and mouse, a pad, a phone's screen; on foot or
// in a car, a tank, a gun emplacement, a helicopter or the jet), shown in the HUD's message line
// for the first seconds of it the first time each way is seen in a run.
#include <set>
#include <string>

namespace brakk {

class ControlHints {
public:
    ControlHints() = delete;

    struct State {
        std::set<std::string> shown;  // the ways whose hint has come up
        std::string showing;
        int since = 0;  // the mission time its hint came up at
    };

    // "Keyboard", "Pad" or "Phone".
    static std::string InputKind();
    // The input kind and what Brakk is at the controls of: "Keyboard", "PadCar", "PhonePlane"...
    static std::string Way();
    // The hint to show at this mission time, or nothing.
    static std::string Current(int missionTime);
};

}  // namespace brakk
