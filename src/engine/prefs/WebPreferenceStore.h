#pragma once
// Preferences in a web browser: a file store on the page's persistent storage (IndexedDB, which
// the page mounts as a folder and reads back before the program starts). After every change the
// page is asked to copy the folder into IndexedDB; when the browser refuses (a full storage
// quota) the error is logged once and the values live on in memory, to be offered again with
// the next change.
#include <functional>
#include <memory>
#include <string>

#include "engine/prefs/PreferenceStore.h"

namespace eng {

class WebPreferenceStore : public PreferenceStore {
public:
    // persist starts the copy; its outcome comes back through Persisted.
    WebPreferenceStore(std::unique_ptr<PreferenceStore> files, std::function<void()> persist);
    ~WebPreferenceStore() override;

    // The store of the running page: the files below the page's storage folder, copied by the
    // page (the browser build only).
    static std::unique_ptr<PreferenceStore> ForPage();
    // The store that the page's copies report to (none when no web store is open).
    static WebPreferenceStore* Open();

    std::string GetString(std::string_view key) const override { return files_->GetString(key); }
    bool HasKey(std::string_view key) const override { return files_->HasKey(key); }
    void SetString(std::string_view key, std::string value) override;
    void DeleteKey(std::string_view key) override;
    std::string KeepCopy(std::string_view name, const std::string& text) override;

    // The outcome of a copy: "" when the browser kept it, else what it said.
    void Persisted(std::string_view error);
    // Whether the last copy was refused, so that the latest values are in memory only.
    bool memoryOnly() const { return memoryOnly_; }

private:
    std::unique_ptr<PreferenceStore> files_;
    std::function<void()> persist_;
    bool memoryOnly_ = false;
};

}  // namespace eng
