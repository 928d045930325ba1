#pragma once
// Chooses the text table of the build's branding, once, at the end of start-up.
#include <string>
#include <utility>
#include <vector>

namespace brakk {

class Languages {
public:
    Languages() = delete;
    static void Init();
    // Each branding with its table; any other branding uses "English (US)".
    static const std::vector<std::pair<std::string, std::string>>& Tables();
};

}  // namespace brakk
