/*
 * Forces stored settings into their allowed ranges and reports whether anything had to change.
 * Clamp passes each value by reference to Keep, which corrects it in place and logs the
 * correction.
 */
#include "ui/SettingsRanges.h"

#include <algorithm>
#include <string>

#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "engine/log/Log.h"

namespace brakk {

namespace {

template <class T>
bool Keep(const char* key, T& value, T low, T high) {
    // A value on a limit counts as in range; a volume of 1.5 becomes 1 and returns true.
    T kept = std::clamp(value, low, high);
    if (kept == value) return false;
    eng::Log::Warning("[Settings] " + std::string(key) + " " + std::to_string(value) + " is out of range; " +
                      std::to_string(kept) + " is used");
    value = kept;
    return true;
}

}  // namespace

bool SettingsRanges::Clamp() {
    Data::State& data = Data::state();
    bool changed = Keep("SFXVolume", data.sfxVolume, 0.0f, 1.0f);
    // The compound assignment always runs Keep, whereas a short-circuiting || would skip the
    // remaining settings after the first correction.
    changed |= Keep("MusicVolume", data.musicVolume, 0.0f, 1.0f);
    changed |= Keep("FullScreenWidth", data.fullScreenWidth, kMinWidth, kMaxWidth);
    changed |= Keep("FullScreenHeight", data.fullScreenHeight, kMinHeight, kMaxHeight);
    changed |= Keep("MouseSensitivity", GameData::state().mouseSensitivity, kMinSensitivity, kMaxSensitivity);
    return changed;
}

}  // namespace brakk
