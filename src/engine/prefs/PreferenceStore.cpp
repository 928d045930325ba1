/*
 * Holds the preference store in use and picks a default for it. Current makes the default on first
 * use, and Install swaps in another; both work on the same static pointer.
 */
#include "engine/prefs/PreferenceStore.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/FilePreferenceStore.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/WebPreferenceStore.h"

namespace eng {

namespace {

std::unique_ptr<PreferenceStore>& Installed() {
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

std::unique_ptr<PreferenceStore> MakeDefault() {
    Engine* engine = Engine::GetOrNull();
    // Current keeps the result, so a first call before the engine exists settles on memory until
    // Install replaces it.
    if (!engine || engine->config().headless) return std::make_unique<MemoryPreferenceStore>();
#ifdef __EMSCRIPTEN__
    return WebPreferenceStore::ForPage();
#else
    auto path = FilePreferenceStore::DefaultPath("brakk");
    if (path.empty()) {
        Log::Warning("[Preferences] No home folder; preferences are kept for this run only.");
        return std::make_unique<MemoryPreferenceStore>();
    }
    return std::make_unique<FilePreferenceStore>(path);
#endif
}

}  // namespace

PreferenceStore& PreferenceStore::Current() {
    auto& store = Installed();
    if (!store) store = MakeDefault();
    return *store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::Install(std::unique_ptr<PreferenceStore> store) {
    auto previous = std::move(Installed());
    // Installing null empties the slot, and the next Current makes a default again.
    Installed() = std::move(store);
    return previous;
}

}  // namespace eng
