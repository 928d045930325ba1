#pragma once
// Preferences of one user in one file (a JSON object of strings). Every change rewrites the
// file atomically: a temporary file is written and flushed, the current file is kept as
// "<file>.bak", and the temporary file is renamed over the current one. A file that cannot be
// read is moved aside under a timestamped name, with a warning, and the store starts empty.
#include <filesystem>

#include "engine/prefs/MemoryPreferenceStore.h"

namespace eng {

class FilePreferenceStore : public PreferenceStore {
public:
    explicit FilePreferenceStore(std::filesystem::path file);

    // $XDG_DATA_HOME/<game>/preferences.json, else ~/.local/share/<game>/preferences.json;
    // empty when neither variable is set.
    static std::filesystem::path DefaultPath(std::string_view game);

    std::string GetString(std::string_view key) const override { return values_.GetString(key); }
    bool HasKey(std::string_view key) const override { return values_.HasKey(key); }
    void SetString(std::string_view key, std::string value) override;
    void DeleteKey(std::string_view key) override;
    // Written as "<file>.<name>-<timestamp>".
    std::string KeepCopy(std::string_view name, const std::string& text) override;

    const std::filesystem::path& file() const { return file_; }

private:
    void Read();
    void MoveAside(const std::string& reason);
    // "<file><suffix>-<timestamp>", unused so far.
    std::filesystem::path FreeName(const std::string& suffix) const;
    // False (with an error in the log) when the file could not be replaced; the values stay.
    bool Write();

    std::filesystem::path file_;
    MemoryPreferenceStore values_;
    bool writable_ = true;
};

}  // namespace eng
