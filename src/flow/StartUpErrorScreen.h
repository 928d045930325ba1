#pragma once
// What the player sees when start-up cannot go on: a plain screen with the reason, built with
// the interface toolkit so that it needs nothing the failed start-up should have provided.
#include <string>

#include "engine/scene/GameObject.h"

namespace brakk {

// Where the value that stopped start-up came from, which decides what the screen asks for.
enum class StartUpErrorSource {
    GameFile,       // a file of the game's content, named in the reason
    SavedSettings,  // the player's saved settings
};

class StartUpErrorScreen {
public:
    StartUpErrorScreen() = delete;

    // Logs the reason as an error and shows it; returns the screen's root object "StartUpError".
    // The run then ends with exit code 1, by the window's close button, Escape or Return.
    static eng::GameObject* Show(const std::string& reason, StartUpErrorSource source = StartUpErrorSource::GameFile);
};

}  // namespace brakk
