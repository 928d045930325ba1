#pragma once
// The ranges of the player's settings: volumes 0 to 1, a full-screen size the screen modes can
// have, a mouse sensitivity of at least 0.05. A saved value outside is brought into range.
namespace brakk {

class SettingsRanges {
public:
    SettingsRanges() = delete;

    static constexpr float kMinSensitivity = 0.05f;
    static constexpr float kMaxSensitivity = 10.0f;
    static constexpr int kMinWidth = 640, kMinHeight = 360;
    static constexpr int kMaxWidth = 7680, kMaxHeight = 4320;

    // Brings every setting into its range, one log line for each one that was not; true when
    // something changed (the caller saves it back).
    static bool Clamp();
};

}  // namespace brakk
