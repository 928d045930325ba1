#pragma once
// Validates the shipped data against the code: the Globals keys the registries bind, the
// saved keys surviving a save, the Shared records the record classes bind, and the text tables.
#include <filesystem>
#include <string>
#include <vector>

namespace brakk {

struct ContentReport {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

ContentReport CheckContent(const std::filesystem::path& aContentDir);

}  // namespace brakk
