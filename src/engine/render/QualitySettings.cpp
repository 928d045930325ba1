#include "engine/render/QualitySettings.h"

#include <stdexcept>

namespace eng {

namespace {
int g_current = 5;
}

const std::vector<QualityLevel>& QualitySettings::levels() {
    static const std::vector<QualityLevel> all = [] {
        // Each level adds to the one below: sun shadows near the player, then further, then 4x
        // multisampling, then soft shadows, then the post effect. On a software rasteriser
        // multisampling costs about twice what the shadows do.
        std::vector<QualityLevel> base = {
            {"Fastest", 0.3f, false, 0.0f, false, 0},    {"Fast", 0.4f, false, 25.0f, false, 0},
            {"Simple", 0.7f, false, 40.0f, false, 0},    {"Good", 1.0f, false, 40.0f, false, 4},
            {"Beautiful", 1.5f, false, 60.0f, true, 4}, {"Fantastic", 2.0f, true, 80.0f, true, 4},
        };
        std::vector<QualityLevel> result = base;
        for (auto level : base) {
            level.name = "WebGL" + level.name;
            result.push_back(level);
        }
        return result;
    }();
    return all;
}

std::vector<std::string> QualitySettings::names() {
    std::vector<std::string> result;
    for (const auto& l : levels()) result.push_back(l.name);
    return result;
}

int QualitySettings::currentLevel() { return g_current; }
const QualityLevel& QualitySettings::current() { return levels()[g_current]; }

void QualitySettings::SetQualityLevel(int index, bool) {
    if (index >= 0 && index < int(levels().size())) g_current = index;
}

void QualitySettings::SetQualityLevel(const std::string& name, bool applyExpensiveChanges) {
    const auto& all = levels();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].name == name) {
            SetQualityLevel(int(i), applyExpensiveChanges);
            return;
        }
    throw std::invalid_argument("Unknown quality setting!");
}

}  // namespace eng
