#pragma once
// What the player sees when start-up cannot go on: a plain screen with the reason, built with
// the interface toolkit so that it needs nothing the failed start-up should have provided.
#include <string>

#include "engine/scene/GameObject.h"

namespace brakk {

class StartUpErrorScreen {
public:
    StartUpErrorScreen() = delete;

    // Logs the reason as an error and shows it; returns the screen's root object "StartUpError".
    // The run then ends with exit code 1, by the window's close button, Escape or Return.
    static eng::GameObject* Show(const std::string& aReason);
};

}  // namespace brakk
