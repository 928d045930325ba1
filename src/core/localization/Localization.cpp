/*
 * Holds the text table of the current language and answers key lookups from it. language() resets
 * the loaded flag, loads the new table and then has the registered labels fetch their texts again;
 * elements join that list through the Get overload that takes one. Table, flag and list all sit in
 * the shared State. After a failed load the table is empty and Get returns the keys themselves
 * until a later load succeeds.
 */
#include "core/localization/Localization.h"

#include <algorithm>

#include "core/data/GameState.h"
#include "core/localization/LocalizeLabel.h"
#include "engine/app/Engine.h"
#include "engine/log/Log.h"

namespace brakk {

// The pointer leads into pairs_ and is good only until the next Set or Clear.
const std::string* LocalizationTable::Find(std::string_view key) const {
    auto it = index_.find(std::string(key));
    return it == index_.end() ? nullptr : &pairs_[it->second].second;
}

void LocalizationTable::Set(std::string key, std::string value) {
    auto it = index_.find(key);
    if (it != index_.end()) {
        pairs_[it->second].second = std::move(value);
        return;
    }
    // pairs_.size() is the place the new pair is about to take, and key is copied here before the
    // next line moves it, so the two lines cannot swap.
    index_.emplace(key, pairs_.size());
    pairs_.emplace_back(std::move(key), std::move(value));
}

void LocalizationTable::Clear() {
    pairs_.clear();
    index_.clear();
}

namespace {

const std::string kSeparator = " = ";

std::string WithLineBreaks(std::string value) {
    for (size_t at = value.find("\\n"); at != std::string::npos; at = value.find("\\n", at + 1)) {
        value.replace(at, 2, "\n");
    }
    return value;
}

}  // namespace

Localization::State& Localization::state() { return GameState::Of<State>(); }

void Localization::language(std::string language) {
    State& s = state();
    s.currentLanguage = std::move(language);
    s.localizationLoaded = false;
    Load();
    // Copied first: a refresh may register further elements.
    std::vector<eng::Ref<eng::GameObject>> elements = s.registered;
    for (const auto& element : elements) {
        if (!element) continue;
        if (auto* label = element->GetComponent<LocalizeLabel>()) label->LoadKey();
    }
}

void Localization::Load() {
    if (!state().localizationLoaded) LoadLocalization();
}

void Localization::LoadLocalization() {
    State& s = state();
    s.dictionary.Clear();
    std::string resource = s.filePath + s.currentLanguage;
    eng::Engine* engine = eng::Engine::GetOrNull();
    std::optional<std::string> text = engine ? engine->resources().LoadText(resource) : std::nullopt;
    if (!text) {
        eng::Log::Warning("[Localization] Localization not found: " + resource);
        return;
    }
    size_t start = 0;
    while (start <= text->size()) {
        size_t end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        std::string_view line(text->data() + start, end - start);
        start = end + 1;
        // The first separator splits the line, so "a = b = c" gives the key a and the text "b =
        // c"; a line without one is skipped.
        size_t separator = line.find(kSeparator);
        if (separator == std::string_view::npos) continue;
        std::string key(line.substr(0, separator));
        if (s.dictionary.Find(key)) {
            eng::Log::Warning("[Localization] Identical keys (" + key + ") found while loading localization");
            // The first text of a repeated key wins here, unlike in Set, which replaces it.
            continue;
        }
        s.dictionary.Set(std::move(key), WithLineBreaks(std::string(line.substr(separator + kSeparator.size()))));
    }
    // Reached only after a full read, so when the text was not found the next Load tries again.
    s.localizationLoaded = true;
}

std::string Localization::Get(std::string_view key) {
    const State& s = state();
    if (!s.localizationLoaded) {
        eng::Log::Warning("[Localization] Localization hasn't been loaded yet.");
        return std::string(key);
    }
    if (const std::string* value = s.dictionary.Find(key)) return *value;
    eng::Log::Warning("[Localization] Could not find the key " + std::string(key));
    return std::string(key);
}

std::string Localization::Get(eng::GameObject& element, std::string_view key) {
    auto& registered = state().registered;
    // Elements of unloaded scenes are dropped here rather than kept for ever.
    std::erase_if(registered, [](const eng::Ref<eng::GameObject>& r) { return !r; });
    bool known = std::any_of(registered.begin(), registered.end(),
                             [&](const eng::Ref<eng::GameObject>& r) { return r.Get() == &element; });
    // Listed once per element, however often it asks, so language() refreshes it once.
    if (!known) registered.emplace_back(&element);
    return Get(key);
}

void Localization::Set(std::string key, std::string value) {
    // A load clears the table, so it has to come before the value goes in; a later language change
    // drops the value again.
    if (!state().localizationLoaded) Load();
    state().dictionary.Set(std::move(key), std::move(value));
}

}  // namespace brakk
