#pragma once
// Preferences of one user in one file (a JSON object; a value that is not UTF-8 text is written
// as {"bytes": "<hex>"}, so any string comes back byte for byte). Every change rewrites the file
// atomically: a temporary file of this writer's own is written and flushed, the current file is
// kept as "<file>.bak", and the temporary file is renamed over the current one. The store holds
// a lock ("<file>.lock") for its whole life; a second store on the same file, in another copy of
// the game, says so and keeps its changes in memory. A file that cannot be read is moved aside
// under a timestamped name, with a warning, and the values are taken from the backup if it
// reads, else the store starts empty.
#include <filesystem>

#include "engine/prefs/MemoryPreferenceStore.h"

namespace eng {

class FilePreferenceStore : public PreferenceStore {
public:
    explicit FilePreferenceStore(std::filesystem::path file);
    ~FilePreferenceStore() override;
    FilePreferenceStore(const FilePreferenceStore&) = delete;
    FilePreferenceStore& operator=(const FilePreferenceStore&) = delete;

    // $XDG_DATA_HOME/<game>/preferences.json, else ~/.local/share/<game>/preferences.json;
    // empty when neither variable is set.
    static std::filesystem::path DefaultPath(std::string_view game);

    std::string GetString(std::string_view key) const override { return values_.GetString(key); }
    bool HasKey(std::string_view key) const override { return values_.HasKey(key); }
    // A key that is not UTF-8 text is refused with an error in the log.
    void SetString(std::string_view key, std::string value) override;
    void DeleteKey(std::string_view key) override;
    // Written as "<file>.<name>-<timestamp>".
    std::string KeepCopy(std::string_view name, const std::string& text) override;

    const std::filesystem::path& file() const { return file_; }

private:
    void Lock();
    void RemoveStaleTemporaries() const;
    void Read();
    void MoveAside(const std::string& reason, bool fromBackup);
    // "<file><suffix>-<timestamp>", unused so far.
    std::filesystem::path FreeName(const std::string& suffix) const;
    // False (with an error in the log) when the file could not be replaced; the values stay.
    bool Write(bool keepBackup = true);

    std::filesystem::path file_;
    MemoryPreferenceStore values_;
    // False while another store holds the lock, or when the unreadable file could not be moved.
    bool writable_ = true;
    int lock_ = -1;
};

}  // namespace eng
