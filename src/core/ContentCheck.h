#pragma once
// Validates the shipped content against the code: the Globals keys the registries bind (with the
// quality level and the branding's table), the saved keys surviving a save, the Shared records the
// record classes bind, keys given twice, byte-order marks, every text table, and every template,
// scene and animator set-up built as the game builds them.
#include <filesystem>
#include <string>
#include <vector>

namespace brakk {

struct ContentReport {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

// Runs a headless engine of its own: no other engine may be running.
ContentReport CheckContent(const std::filesystem::path& contentDir);

}  // namespace brakk
