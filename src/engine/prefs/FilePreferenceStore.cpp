/*
 * Keeps preferences in memory and saves them as one JSON object after each change. Construction
 * takes a lock beside the file, then reads the file or, if it is unreadable, its backup. Saving
 * writes a temporary file, keeps the previous file as the backup and renames the new one into
 * place, so a crash leaves a whole file behind. Once writable_ is false, because another process
 * holds the lock or a bad file could not be moved aside, changes last only for the run.
 */
#include "engine/prefs/FilePreferenceStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/resources/TextFile.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

const char* const kBytes = "bytes";

// In UTC with the largest unit first, so the names built from it sort by time.
std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &utc);
    return buf;
}

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path p = file;
    p += suffix;
    return p;
}

bool WriteAndFlush(const fs::path& path, const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    // Each call stands left of its &&, so it runs even after a failure and the file is closed in
    // every case. The order matters: fflush hands the buffered text to the system, and only then
    // can fsync bring it to disk.
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(::fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

// The rename is only durable once the folder itself is on disk.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Well-formed UTF-8 as JSON requires it: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsUtf8(std::string_view text) {
    for (size_t n = 0; n < text.size();) {
        auto c = static_cast<unsigned char>(text[n]);
        if (c < 0x80) {
            ++n;
            continue;
        }
        size_t length = 0;
        // A narrower range for the second byte is what rules out the forbidden forms: after E0,
        // anything below A0 would be a value that fits in two bytes, and after ED, anything above
        // 9F would be a surrogate. Lead bytes without a branch, such as C0 or a stray continuation
        // byte, are rejected.
        unsigned char low = 0x80, high = 0xBF;  // of the second byte
        if (c >= 0xC2 && c <= 0xDF) length = 2;
        else if (c == 0xE0) length = 3, low = 0xA0;
        else if (c >= 0xE1 && c <= 0xEC) length = 3;
        else if (c == 0xED) length = 3, high = 0x9F;
        else if (c >= 0xEE && c <= 0xEF) length = 3;
        else if (c == 0xF0) length = 4, low = 0x90;
        else if (c >= 0xF1 && c <= 0xF3) length = 4;
        else if (c == 0xF4) length = 4, high = 0x8F;
        else return false;
        // A sequence cut off by the end of the text is rejected before its missing bytes are read.
        if (n + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            auto b = static_cast<unsigned char>(text[n + k]);
            if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xBF)) return false;
        }
        n += length;
    }
    return true;
}

// JSON strings cannot hold arbitrary bytes, so a value that is not UTF-8 becomes an object with
// its bytes in hex: the bytes FF 0A are stored as "ff0a". Being an object, it cannot be confused
// with a text that happens to look like hex.
nlohmann::json Encoded(const std::string& value) {
    if (IsUtf8(value)) return value;
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(value.size() * 2);
    for (char c : value) {
        auto byte = static_cast<unsigned char>(c);
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return nlohmann::json::object({{kBytes, hex}});
}

// Takes lower case only, which is what Encoded writes.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<std::string> Decoded(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    // Exactly the form Encoded writes; anything else counts as damage and makes ReadValues refuse
    // the whole file.
    if (!value.is_object() || value.size() != 1 || !value.contains(kBytes) || !value[kBytes].is_string()) return {};
    const auto& hex = value[kBytes].get_ref<const std::string&>();
    if (hex.size() % 2) return {};
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (size_t n = 0; n < hex.size(); n += 2) {
        int high = HexDigit(hex[n]), low = HexDigit(hex[n + 1]);
        if (high < 0 || low < 0) return {};
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

// The values of a preference file into `into`; else why it cannot be read.
std::string ReadValues(const fs::path& path, MemoryPreferenceStore& into) {
    auto text = ReadTextFile(path);
    if (!text) return "it cannot be opened";
    // With false as the last argument, malformed text yields a discarded value instead of an
    // exception.
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return "it is not a preference file";
    // Collected apart and moved over only at the end, so a file that fails halfway leaves the
    // target untouched. Read relies on this when it tries the backup into the same store.
    MemoryPreferenceStore values;
    for (const auto& [key, value] : doc.items()) {
        std::optional<std::string> decoded = Decoded(value);
        if (!decoded) return "the value of " + key + " is not a text";
        values.SetString(key, std::move(*decoded));
    }
    into = std::move(values);
    return {};
}

}  // namespace

FilePreferenceStore::FilePreferenceStore(fs::path file) : file_(std::move(file)) {
    // Must come before Read, which may move the file aside and rewrite it, and needs writable_
    // settled for that.
    Lock();
    Read();
}

FilePreferenceStore::~FilePreferenceStore() {
    // Closing the descriptor releases the lock; the lock file itself stays.
    if (lock_ >= 0) ::close(lock_);
}

fs::path FilePreferenceStore::DefaultPath(std::string_view game) {
    fs::path base;
    // A relative XDG_DATA_HOME is ignored in favour of HOME. With neither usable the path is
    // empty.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = fs::path(home) / ".local" / "share";
    } else {
        return {};
    }
    return base / game / "preferences.json";
}

// The lock sits on a file of its own because each save replaces the preference file, and a lock on
// that would stay with the replaced one. It is held as long as lock_ is open; O_CLOEXEC keeps
// programs started by the game from holding it on.
void FilePreferenceStore::Lock() {
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    // Without a lock file the folder cannot be written either, and the writes say so.
    lock_ = ::open(WithSuffix(file_, ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lock_ < 0) return;
    if (::flock(lock_, LOCK_EX | LOCK_NB) == 0) {
        RemoveStaleTemporaries();
        return;
    }
    // A file system without locks is written unlocked.
    if (errno == EWOULDBLOCK) {
        writable_ = false;
        Log::Warning("[Preferences] Another copy of the game is using " + file_.string() +
                     "; this one runs without saving its preferences.");
    }
    ::close(lock_);
    lock_ = -1;
}

// Left by writers killed part-way; only the lock holder writes, so none is in use.
void FilePreferenceStore::RemoveStaleTemporaries() const {
    std::string prefix = file_.filename().string() + ".tmp";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(file_.parent_path(), ec))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) fs::remove(entry.path(), ec);
}

void FilePreferenceStore::Read() {
    std::error_code ec;
    // No file yet is a normal first run, with empty preferences and no warning.
    if (!fs::exists(file_, ec)) return;
    std::string problem = ReadValues(file_, values_);
    if (problem.empty()) return;
    fs::path backup = WithSuffix(file_, ".bak");
    bool fromBackup = fs::exists(backup, ec) && ReadValues(backup, values_).empty();
    MoveAside(problem, fromBackup);
}

fs::path FilePreferenceStore::FreeName(const std::string& suffix) const {
    std::string stamp = suffix + "-" + Timestamp();
    fs::path name = WithSuffix(file_, stamp);
    // Files named within the same second get -2, -3 and so on, so an earlier one is not
    // overwritten.
    for (int n = 2; fs::exists(name); ++n) name = WithSuffix(file_, stamp + "-" + std::to_string(n));
    return name;
}

void FilePreferenceStore::MoveAside(const std::string& reason, bool fromBackup) {
    std::string taken = fromBackup ? "took the values of its backup" : "started with empty preferences";
    // The copy holding the lock deals with the file.
    if (!writable_) {
        Log::Warning("[Preferences] Could not read " + file_.string() + " (" + reason + "); " + taken + ".");
        return;
    }
    fs::path aside = FreeName(".unreadable");
    std::error_code ec;
    fs::rename(file_, aside, ec);
    if (ec) {
        // Never overwrite what could not be kept.
        writable_ = false;
        Log::Error("[Preferences] Could not read " + file_.string() + " (" + reason + ") nor move it aside (" +
                   ec.message() + "); preferences will not be saved this run.");
        return;
    }
    Log::Warning("[Preferences] Could not read " + file_.string() + " (" + reason + "); moved it to " +
                 aside.string() + " and " + taken + ".");
    // Restored at once, so that a crash before the next change does not leave the backup alone
    // to be overwritten.
    if (fromBackup) Write(false);
}

void FilePreferenceStore::SetString(std::string_view key, std::string value) {
    // Writing the JSON would throw on such a key. Values need no check, as Encoded turns them into
    // hex.
    if (!IsUtf8(key)) {
        Log::Error("[Preferences] A key that is not UTF-8 text was not stored.");
        return;
    }
    // The new value holds for this run even if saving it fails.
    values_.SetString(key, std::move(value));
    Write();
}

void FilePreferenceStore::DeleteKey(std::string_view key) {
    if (!values_.HasKey(key)) return;
    values_.DeleteKey(key);
    Write();
}

// Returns the path of the copy, or an empty string on failure. It does not look at writable_, as
// the copy gets a new name and leaves the preference file alone.
std::string FilePreferenceStore::KeepCopy(std::string_view name, const std::string& text) {
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    fs::path copy = FreeName("." + std::string(name));
    if (!WriteAndFlush(copy, text)) {
        Log::Error("[Preferences] Could not write " + copy.string());
        return {};
    }
    return copy.string();
}

// The temporary file is complete on disk before the old file is touched. Until the final rename a
// crash leaves the old preferences in place, afterwards the new ones.
bool FilePreferenceStore::Write(bool keepBackup) {
    if (!writable_) return false;
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_.values()) doc[key] = Encoded(value);
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    // Each writer its own: two writers of one name would write into each other's file.
    static std::atomic<unsigned> written{0};
    fs::path temporary = WithSuffix(file_, ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++written));
    if (!WriteAndFlush(temporary, doc.dump(1, '\t') + "\n")) {
        Log::Error("[Preferences] Could not write " + temporary.string() + "; the preferences were not saved.");
        fs::remove(temporary, ec);
        return false;
    }
    if (keepBackup && fs::exists(file_, ec)) {
        fs::path backup = WithSuffix(file_, ".bak");
        // A hard link cannot be made over an existing name, so the old backup goes first; the
        // preference file is still whole at this point. The link shares the current contents, and
        // the rename below replaces only the name, so the backup keeps the old values without a
        // copy. Where links are not supported, the file is copied. Failing at both only warns, and
        // the save goes on.
        fs::remove(backup, ec);
        fs::create_hard_link(file_, backup, ec);
        if (ec) fs::copy_file(file_, backup, fs::copy_options::overwrite_existing, ec);
        if (ec) Log::Warning("[Preferences] Could not keep a backup of " + file_.string() + ": " + ec.message());
    }
    // The temporary file lies in the same folder, so the rename swaps it in as one step and
    // readers see either the old file or the new one.
    fs::rename(temporary, file_, ec);
    if (ec) {
        Log::Error("[Preferences] Could not replace " + file_.string() + ": " + ec.message());
        fs::remove(temporary, ec);
        return false;
    }
    SyncFolder(file_.parent_path());
    return true;
}

}  // namespace eng
