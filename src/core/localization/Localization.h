#pragma once
// The table of interface texts for the current language, looked up by key. A missing text
// shows its key.
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"

namespace brakk {

// Key-value pairs in the order they were added.
class LocalizationTable {
public:
    const std::string* Find(std::string_view key) const;
    // Replaces the value of a known key in place, else adds the pair at the end.
    void Set(std::string key, std::string value);
    void Clear();
    size_t size() const { return pairs_.size(); }
    const std::vector<std::pair<std::string, std::string>>& pairs() const { return pairs_; }

private:
    std::vector<std::pair<std::string, std::string>> pairs_;
    std::unordered_map<std::string, size_t> index_;
};

class Localization {
public:
    Localization() = delete;

    struct State {
        std::string filePath = "Localization/";
        LocalizationTable dictionary;
        bool localizationLoaded = false;
        std::string currentLanguage = "Example";
        // Refreshed when the language is set.
        std::vector<eng::Ref<eng::GameObject>> registered;
    };

    static State& state();

    static const std::string& language() { return state().currentLanguage; }
    // Loads the table "Localization/" + language and refreshes every registered label.
    static void language(std::string language);
    static void Load();
    static std::string Get(std::string_view key);
    // As Get(key), and registers element to be refreshed when the language is set.
    static std::string Get(eng::GameObject& element, std::string_view key);
    static void Set(std::string key, std::string value);

    static size_t registeredCount() { return state().registered.size(); }

private:
    static void LoadLocalization();
};

}  // namespace brakk
