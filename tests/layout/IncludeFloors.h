#pragma once
// The floors of src/: the engine at the bottom, the game's folders above it. A file may include
// headers of its own floor and of the floors below; an include that reaches up is a loop in the
// making. Folders not on any floor are reported too, so that a new folder gets a place.
#include <filesystem>
#include <string>
#include <vector>

namespace brakk::test {

// Lowest first; the folders of one entry share a floor.
inline const std::vector<std::vector<std::string>> kFloors = {
    {"engine"},
    {"core/data"},
    {"core/localization"},
    {"core/save"},
    {"core"},
    {"world"},
    {"audio"},
    {"camera"},
    {"characters"},
    {"enemies"},
    {"vehicles"},
    {"missions", "ui", "cheats", "ads", "flow"},
    // The game program and, beside it, what only the browser build adds to it.
    {"main.cpp", "web"},
};

// "src/characters/Foo.cpp:3: includes missions/MissionManager.h from a higher floor"
std::vector<std::string> FloorViolations(const std::filesystem::path& sourceRoot);

}  // namespace brakk::test
