#pragma once
// Reading a whole file as text.
#include <filesystem>
#include <optional>
#include <string>

namespace eng {

// The file's bytes; none when it is not a regular file or cannot be read.
std::optional<std::string> ReadTextFile(const std::filesystem::path& file);

}  // namespace eng
