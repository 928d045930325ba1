/*
 * Passes each change to an inner store, then calls persist_ to have it copied. The outcome arrives
 * separately: in the browser build brakk_storage_persisted finds the store through the open
 * pointer and hands the result to Persisted. Persisted only tracks and logs refusals; it does not
 * touch the values.
 */
#include "engine/prefs/WebPreferenceStore.h"

#include "engine/log/Log.h"
#include "engine/prefs/FilePreferenceStore.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

namespace {
WebPreferenceStore* open = nullptr;
}

WebPreferenceStore::WebPreferenceStore(std::unique_ptr<PreferenceStore> files, std::function<void()> persist)
    : files_(std::move(files)), persist_(std::move(persist)) {
    open = this;
}

WebPreferenceStore::~WebPreferenceStore() {
    // Cleared only if it still points here, so a store built later stays reachable when this one
    // goes.
    if (open == this) open = nullptr;
}

WebPreferenceStore* WebPreferenceStore::Open() { return open; }

void WebPreferenceStore::SetString(std::string_view key, std::string value) {
    files_->SetString(key, std::move(value));
    persist_();
}

void WebPreferenceStore::DeleteKey(std::string_view key) {
    // Deleting an absent key changes nothing, so no copy is started.
    if (!files_->HasKey(key)) return;
    files_->DeleteKey(key);
    persist_();
}

std::string WebPreferenceStore::KeepCopy(std::string_view name, const std::string& text) {
    std::string where = files_->KeepCopy(name, text);
    if (!where.empty()) persist_();
    return where;
}

void WebPreferenceStore::Persisted(std::string_view error) {
    if (error.empty()) {
        memoryOnly_ = false;
        return;
    }
    // Logs only on the step from kept to refused: refused, refused, kept, refused gives two
    // errors.
    if (!memoryOnly_)
        Log::Error("[Preferences] The browser did not keep the preferences (" + std::string(error) +
                   "); they are kept in memory and offered again with the next change.");
    memoryOnly_ = true;
}

#ifdef __EMSCRIPTEN__

// The page mounts its storage here (src/web/storage.js).
std::unique_ptr<PreferenceStore> WebPreferenceStore::ForPage() {
    return std::make_unique<WebPreferenceStore>(std::make_unique<FilePreferenceStore>("/userdata/preferences.json"),
                                                [] { EM_ASM(Module.brakkPersistStorage()); });
}

extern "C" EMSCRIPTEN_KEEPALIVE void brakk_storage_persisted(const char* error) {
    // A null error counts as success, and a report that arrives after the store is gone is
    // dropped.
    if (WebPreferenceStore* store = WebPreferenceStore::Open()) store->Persisted(error ? error : "");
}

#endif

}  // namespace eng
