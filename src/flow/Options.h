#pragma once
// Visual quality and the full-screen switch, applied from the settings in Data.
#include <string>

namespace brakk {

class Options {
public:
    Options() = delete;

    // Selects the engine's quality level named by Data::state().quality ("WebGL" + it on a web player);
    // fails with std::invalid_argument("Unknown quality setting!") for a name the engine lacks.
    static void SetVisuals();
    // Fails as SetVisuals would for the quality, and changes nothing.
    static void CheckQuality(const std::string& quality);
    // Leaves full screen if on; otherwise goes full screen at Data::state().fullScreenWidth x Height.
    static void ToggleFullScreen();
};

}  // namespace brakk
