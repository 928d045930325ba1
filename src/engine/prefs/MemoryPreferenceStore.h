/*
 * Declares the map-backed store, which FilePreferenceStore also holds as its working copy of the
 * values.
 */
#pragma once
// Preferences held in memory only (tests, headless runs).
#include <map>

#include "engine/prefs/PreferenceStore.h"

namespace eng {

class MemoryPreferenceStore : public PreferenceStore {
public:
    std::string GetString(std::string_view key) const override;
    bool HasKey(std::string_view key) const override;
    void SetString(std::string_view key, std::string value) override;
    void DeleteKey(std::string_view key) override;
    std::string KeepCopy(std::string_view name, const std::string& text) override;

    // Both accessors return the live maps, so later changes show through them.
    const std::map<std::string, std::string, std::less<>>& values() const { return values_; }
    const std::map<std::string, std::string, std::less<>>& kept() const { return kept_; }

private:
    // std::less<> lets find take a string_view without building a std::string.
    std::map<std::string, std::string, std::less<>> values_;
    std::map<std::string, std::string, std::less<>> kept_;
};

}  // namespace eng
