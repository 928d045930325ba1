#pragma once
// Named quality levels. Each sets how far detail reaches and whether the post effect may run.
#include <string>
#include <vector>

namespace eng {

struct QualityLevel {
    std::string name;
    float lodBias;       // multiplies the screen height at which LOD levels switch off
    bool postEffects;    // the camera post effect runs only where this is true
    float shadowDistance;  // sun shadows reach this far from the camera; 0 = none
    bool softShadows;      // else hard-edged even for a light that asks for soft ones
    int antiAliasing;      // samples per pixel of the cameras' pictures of the window; 0 none
};

class QualitySettings {
public:
    // "Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic", then the same with "WebGL" in front.
    static const std::vector<QualityLevel>& levels();
    static std::vector<std::string> names();
    static int currentLevel();
    static const QualityLevel& current();
    // Out-of-range indices are ignored. Expensive changes are the ones that rebuild GPU state.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    // Throws std::invalid_argument("Unknown quality setting!") for a name that is not a level.
    static void SetQualityLevel(const std::string& name, bool applyExpensiveChanges = true);
    static float lodBias() { return current().lodBias; }
    static float shadowDistance() { return current().shadowDistance; }
};

}  // namespace eng
