#pragma once
// Where the game's content is: beside the executable in an installed or moved build
// (share/brakk/content above its folder, or content in it), else the folders the build knows.
#include <filesystem>
#include <string>
#include <vector>

namespace eng {

// The content roots for an executable in that folder.
std::vector<std::string> ContentRootsFor(const std::filesystem::path& executableFolder);
// The same for the running executable.
std::vector<std::string> DefaultContentRoots();

}  // namespace eng
