// The preference stores: values kept between runs, atomic replacement with a backup, and a
// file that cannot be read set aside rather than lost.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/prefs/FilePreferenceStore.h"
#include "engine/prefs/MemoryPreferenceStore.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteAll(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

std::vector<std::string> FilesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class FileStore : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("brakk-prefs-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        file = dir / "brakk" / "preferences.json";
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    fs::path file;
};

TEST_F(FileStore, ValuesSurviveARestart) {
    const std::string save = "VersionNumber 1.0.0\r\nName \"Brakk\" \\ Café\r\n";
    {
        eng::FilePreferenceStore store(file);
        EXPECT_EQ(store.GetString("Save"), "");
        store.SetString("Save", save);
        store.SetString("Other", "x");
        store.DeleteKey("Other");
    }
    eng::FilePreferenceStore again(file);
    EXPECT_EQ(again.GetString("Save"), save);
    EXPECT_FALSE(again.HasKey("Other"));
    EXPECT_EQ(FilesIn(file.parent_path()), (std::vector<std::string>{"preferences.json", "preferences.json.bak"}));
}

TEST_F(FileStore, ThePreviousFileIsKeptAsBackup) {
    eng::FilePreferenceStore store(file);
    store.SetString("Save", "first");
    store.SetString("Save", "second");
    EXPECT_EQ(eng::FilePreferenceStore(file).GetString("Save"), "second");
    fs::path backup = file;
    backup += ".bak";
    fs::path restored = dir / "restored.json";
    fs::copy_file(backup, restored);
    EXPECT_EQ(eng::FilePreferenceStore(restored).GetString("Save"), "first");
}

TEST_F(FileStore, UnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    const std::string broken[] = {"{\"Save\": \"VersionNumber 1", "[1, 2]", "{\"Save\": 5}"};
    for (const auto& text : broken) {
        SCOPED_TRACE(text);
        fs::remove_all(dir);
        WriteAll(file, text);
        eng::LogCapture log;
        eng::FilePreferenceStore store(file);
        EXPECT_EQ(store.GetString("Save"), "");
        EXPECT_TRUE(log.Contains("[Preferences] Could not read"));
        auto names = FilesIn(file.parent_path());
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(names[0].rfind("preferences.json.unreadable-", 0), 0u) << names[0];
        EXPECT_EQ(ReadAll(file.parent_path() / names[0]), text);

        store.SetString("Save", "fresh");
        EXPECT_EQ(eng::FilePreferenceStore(file).GetString("Save"), "fresh");
        EXPECT_EQ(FilesIn(file.parent_path()).size(), 2u);  // the new file and the set-aside one
    }
}

TEST_F(FileStore, KeptCopiesLieBesideTheStore) {
    eng::FilePreferenceStore store(file);
    std::string first = store.KeepCopy("Save-unreadable", "one");
    std::string second = store.KeepCopy("Save-unreadable", "two");
    EXPECT_NE(first, second);
    EXPECT_EQ(fs::path(first).parent_path(), file.parent_path());
    EXPECT_EQ(ReadAll(first), "one");
    EXPECT_EQ(ReadAll(second), "two");
}

TEST_F(FileStore, UnwritableFolderKeepsValuesInMemory) {
    WriteAll(dir / "brakk", "a file where the folder should be");
    eng::LogCapture log;
    eng::FilePreferenceStore store(file);
    store.SetString("Save", "kept");
    EXPECT_EQ(store.GetString("Save"), "kept");
    EXPECT_TRUE(log.Contains("[Preferences] Could not write"));
}

TEST(PreferencePaths, XdgDataHomeThenHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
    ::setenv("XDG_DATA_HOME", "/data/home", 1);
    ::setenv("HOME", "/home/player", 1);
    EXPECT_EQ(eng::FilePreferenceStore::DefaultPath("brakk"), fs::path("/data/home/brakk/preferences.json"));
    ::setenv("XDG_DATA_HOME", "relative/path", 1);  // not absolute: ignored, as the XDG rules say
    EXPECT_EQ(eng::FilePreferenceStore::DefaultPath("brakk"), fs::path("/home/player/.local/share/brakk/preferences.json"));
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(eng::FilePreferenceStore::DefaultPath("brakk"), fs::path("/home/player/.local/share/brakk/preferences.json"));
    ::unsetenv("HOME");
    EXPECT_TRUE(eng::FilePreferenceStore::DefaultPath("brakk").empty());
    if (oldXdg) ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    if (oldHome) ::setenv("HOME", savedHome.c_str(), 1);
}

TEST(MemoryStore, GetSetDelete) {
    eng::MemoryPreferenceStore store;
    EXPECT_EQ(store.GetString("Save"), "");
    store.SetString("Save", "a");
    store.SetString("Save", "b");
    EXPECT_EQ(store.GetString("Save"), "b");
    store.DeleteKey("Save");
    EXPECT_FALSE(store.HasKey("Save"));
    store.DeleteKey("Save");
}

TEST(CurrentStore, WithoutAWindowedEngineItIsInMemory) {
    auto previous = eng::PreferenceStore::Install(nullptr);
    EXPECT_NE(dynamic_cast<eng::MemoryPreferenceStore*>(&eng::PreferenceStore::Current()), nullptr);
    auto mine = std::make_unique<eng::MemoryPreferenceStore>();
    auto* raw = mine.get();
    eng::PreferenceStore::Install(std::move(mine));
    EXPECT_EQ(&eng::PreferenceStore::Current(), raw);
    eng::PreferenceStore::Install(std::move(previous));
}

}  // namespace
