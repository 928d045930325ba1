#include "engine/prefs/FilePreferenceStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/resources/TextFile.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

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

}  // namespace

FilePreferenceStore::FilePreferenceStore(fs::path file) : file_(std::move(file)) { Read(); }

fs::path FilePreferenceStore::DefaultPath(std::string_view game) {
    fs::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = fs::path(home) / ".local" / "share";
    } else {
        return {};
    }
    return base / game / "preferences.json";
}

void FilePreferenceStore::Read() {
    std::error_code ec;
    if (!fs::exists(file_, ec)) return;
    auto text = ReadTextFile(file_);
    if (!text) {
        MoveAside("it cannot be opened");
        return;
    }
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        MoveAside("it is not a preference file");
        return;
    }
    for (const auto& [key, value] : doc.items()) {
        if (!value.is_string()) {
            values_ = {};
            MoveAside("the value of " + key + " is not a text");
            return;
        }
        values_.SetString(key, value.get<std::string>());
    }
}

fs::path FilePreferenceStore::FreeName(const std::string& suffix) const {
    std::string stamp = suffix + "-" + Timestamp();
    fs::path name = WithSuffix(file_, stamp);
    for (int n = 2; fs::exists(name); ++n) name = WithSuffix(file_, stamp + "-" + std::to_string(n));
    return name;
}

void FilePreferenceStore::MoveAside(const std::string& reason) {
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
                 aside.string() + " and started with empty preferences.");
}

void FilePreferenceStore::SetString(std::string_view key, std::string value) {
    values_.SetString(key, std::move(value));
    Write();
}

void FilePreferenceStore::DeleteKey(std::string_view key) {
    if (!values_.HasKey(key)) return;
    values_.DeleteKey(key);
    Write();
}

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

bool FilePreferenceStore::Write() {
    if (!writable_) return false;
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_.values()) doc[key] = value;
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    fs::path temporary = WithSuffix(file_, ".tmp");
    if (!WriteAndFlush(temporary, doc.dump(1, '\t') + "\n")) {
        Log::Error("[Preferences] Could not write " + temporary.string() + "; the preferences were not saved.");
        fs::remove(temporary, ec);
        return false;
    }
    if (fs::exists(file_, ec)) {
        fs::path backup = WithSuffix(file_, ".bak");
        fs::remove(backup, ec);
        fs::create_hard_link(file_, backup, ec);
        if (ec) fs::copy_file(file_, backup, fs::copy_options::overwrite_existing, ec);
        if (ec) Log::Warning("[Preferences] Could not keep a backup of " + file_.string() + ": " + ec.message());
    }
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
