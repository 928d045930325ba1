/*
 * Serves preferences from one map and kept texts from a second, so a kept copy never shows up as a
 * key.
 */
#include "engine/prefs/MemoryPreferenceStore.h"

namespace eng {

std::string MemoryPreferenceStore::GetString(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string() : it->second;
}

bool MemoryPreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void MemoryPreferenceStore::SetString(std::string_view key, std::string value) {
    values_.insert_or_assign(std::string(key), std::move(value));
}

void MemoryPreferenceStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

std::string MemoryPreferenceStore::KeepCopy(std::string_view name, const std::string& text) {
    // A second text under the same name replaces the first, and the name itself is returned as the
    // location.
    kept_.insert_or_assign(std::string(name), text);
    return std::string(name);
}

}  // namespace eng
