// The preference stores: values kept between runs byte for byte, atomic replacement with a
// backup, one writer at a time, and a file that cannot be read set aside and taken from its backup.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/prefs/FilePreferenceStore.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "support/KilledChild.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary so that line ends and odd bytes compare exactly. A file that cannot be opened
// gives an empty string.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteAll(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    // The temporary stream closes at the end of this statement, so a store opened next sees the
    // whole text.
    std::ofstream(p, std::ios::binary) << text;
}

std::vector<std::string> FilesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted to let tests compare whole
    // lists or index into them.
    std::sort(names.begin(), names.end());
    return names;
}

// Gives each test a folder of its own, named after the process and the test, so that runs side by
// side do not meet. The preference file and its parent folder are not created here, because a
// store has to cope with both being absent.
class FileStore : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("brakk-prefs-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier process with the same id would otherwise supply old values.
        fs::remove_all(dir);
        file = dir / "brakk" / "preferences.json";
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    fs::path file;
};

TEST_F(FileStore, ValuesSurviveARestart) {
    // The value mixes CR LF, quotes, a backslash and a non-ASCII letter, which an escaping or
    // text-mode mistake would alter.
    const std::string save = "VersionNumber 1.0.0\r\nName \"Brakk\" \\ Café\r\n";
    {
        // The inner scope ends this store, and with it its hold on the lock, before the next one
        // opens the same file.
        eng::FilePreferenceStore store(file);
        EXPECT_EQ(store.GetString("Save"), "");
        store.SetString("Save", save);
        store.SetString("Other", "x");
        store.DeleteKey("Other");
    }
    eng::FilePreferenceStore again(file);
    EXPECT_EQ(again.GetString("Save"), save);
    EXPECT_FALSE(again.HasKey("Other"));
    // Comparing the whole list also shows that no temporary file stays behind after the writes.
    EXPECT_EQ(FilesIn(file.parent_path()),
              (std::vector<std::string>{"preferences.json", "preferences.json.bak", "preferences.json.lock"}));
}

TEST_F(FileStore, AnyStringSurvivesARestartByteForByte) {
    std::string everyByte;
    for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
    // The value with a NUL inside is built with an explicit length of 3, since a plain literal
    // would end at "a".
    const std::string values[] = {
        "\xff", "Caf\xc3",              // a stray byte, a cut-off sequence
        "\xc0\xaf", "\xed\xa0\x80",     // an overlong slash, a surrogate
        "\xf4\x90\x80\x80",            // above U+10FFFF
        std::string("a\0b", 3), "Caf\xc3\xa9 \xf0\x9f\x98\x80", everyByte,
    };
    for (const std::string& value : values) {
        SCOPED_TRACE(testing::PrintToString(value));
        fs::remove_all(dir);
        // One capture covers both the writing and the reading store, so neither may complain about
        // odd bytes.
        eng::LogCapture log;
        {
            eng::FilePreferenceStore store(file);
            ASSERT_NO_THROW(store.SetString("Save", value));
            store.SetString("Other", "plain");
            EXPECT_EQ(store.GetString("Save"), value);
        }
        eng::FilePreferenceStore again(file);
        EXPECT_EQ(again.GetString("Save"), value);
        EXPECT_EQ(again.GetString("Other"), "plain");
        // The streamed message is evaluated only when the check fails, so lines()[0] is not read
        // from an empty list.
        EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
    }
}

TEST_F(FileStore, AKeyThatIsNoTextIsRefused) {
    eng::LogCapture log;
    {
        eng::FilePreferenceStore store(file);
        ASSERT_NO_THROW(store.SetString("\xff", "x"));
        EXPECT_FALSE(store.HasKey("\xff"));
        EXPECT_TRUE(log.Contains("[Preferences] A key that is not UTF-8 text was not stored."));
        // A refused key must not spoil the store: a normal value saved afterwards still reaches
        // the file and reads back.
        store.SetString("Save", "kept");
    }
    EXPECT_EQ(eng::FilePreferenceStore(file).GetString("Save"), "kept");
}

TEST_F(FileStore, ASecondCopySaysSoAndRunsWithoutWriting) {
    // Held by pointer so that the test can end the first store, and release its lock, partway
    // through.
    auto first = std::make_unique<eng::FilePreferenceStore>(file);
    first->SetString("Save", "first");
    eng::LogCapture log;
    {
        eng::FilePreferenceStore second(file);
        EXPECT_EQ(second.GetString("Save"), "first") << "it still reads the settings";
        EXPECT_TRUE(log.Contains("[Preferences] Another copy of the game is using"));
        second.SetString("Save", "second");
        EXPECT_EQ(second.GetString("Save"), "second") << "kept for its run";
        // The first store saves while the second is open and holds a different value. That \"first
        // again\" is read back later shows the second wrote nothing, neither at its SetString nor
        // when it ended.
        first->SetString("Save", "first again");
    }
    first.reset();
    // The earlier notice about another copy is dropped, so the check below speaks only for the
    // store opened next.
    log.Clear();
    eng::FilePreferenceStore later(file);
    EXPECT_EQ(later.GetString("Save"), "first again");
    later.SetString("Save", "later");
    EXPECT_FALSE(log.Contains("Another copy")) << "the lock went with the first copy";
    // The file itself is searched, because GetString would return the new value even if it were
    // held only in memory.
    EXPECT_NE(ReadAll(file).find("later"), std::string::npos);
}

TEST_F(FileStore, ThePreviousFileIsKeptAsBackup) {
    eng::FilePreferenceStore store(file);
    store.SetString("Save", "first");
    store.SetString("Save", "second");
    // This store opens while the first still holds the lock, so it can only read, which is all the
    // check needs.
    EXPECT_EQ(eng::FilePreferenceStore(file).GetString("Save"), "second");
    fs::path backup = file;
    backup += ".bak";
    fs::path restored = dir / "restored.json";
    // The backup is copied to another name and opened as a store of its own, which reads it
    // without touching the original or its lock.
    fs::copy_file(backup, restored);
    EXPECT_EQ(eng::FilePreferenceStore(restored).GetString("Save"), "first");
}

TEST_F(FileStore, UnreadableFileWithoutBackupIsMovedAsideAndTheStoreStartsEmpty) {
    // The four texts are JSON cut off in the middle, an array in place of an object, a value of
    // the wrong type, and a bytes entry that the store cannot decode.
    const std::string broken[] = {"{\"Save\": \"VersionNumber 1", "[1, 2]", "{\"Save\": 5}", "{\"Save\": {\"bytes\": \"4g\"}}"};
    for (const auto& text : broken) {
        SCOPED_TRACE(text);
        fs::remove_all(dir);
        WriteAll(file, text);
        eng::LogCapture log;
        eng::FilePreferenceStore store(file);
        EXPECT_EQ(store.GetString("Save"), "");
        EXPECT_TRUE(log.Contains("[Preferences] Could not read"));
        EXPECT_TRUE(log.Contains("started with empty preferences"));
        auto names = FilesIn(file.parent_path());
        // The names are indexed next, so a wrong count has to stop the test. The lock sorts before
        // the file set aside.
        ASSERT_EQ(names.size(), 2u);
        EXPECT_EQ(names[0], "preferences.json.lock");
        // Only the start of the name is checked, as what follows the dash is left to the store.
        EXPECT_EQ(names[1].rfind("preferences.json.unreadable-", 0), 0u) << names[1];
        EXPECT_EQ(ReadAll(file.parent_path() / names[1]), text);

        store.SetString("Save", "fresh");
        EXPECT_EQ(eng::FilePreferenceStore(file).GetString("Save"), "fresh");
        // There is no backup among them, because the fresh file replaced nothing.
        EXPECT_EQ(FilesIn(file.parent_path()).size(), 3u);  // the new file, the lock and the set-aside one
    }
}

TEST_F(FileStore, UnreadableFileIsTakenFromItsBackupWhichTheNextWriteKeeps) {
    fs::path backup = file;
    backup += ".bak";
    {
        eng::FilePreferenceStore store(file);
        store.SetString("Save", "first");
        store.SetString("Save", "second");
    }
    // Cuts the current file off in the middle of its value while no store has it open. \"second\"
    // is lost with it, and the backup still holds \"first\".
    WriteAll(file, "{\"Save\": \"sec");
    eng::LogCapture log;
    {
        eng::FilePreferenceStore store(file);
        EXPECT_EQ(store.GetString("Save"), "first");
        EXPECT_TRUE(log.Contains("took the values of its backup"));
    }
    // Put back at once: a crash before the next change loses nothing.
    log.Clear();
    eng::FilePreferenceStore store(file);
    EXPECT_EQ(store.GetString("Save"), "first");
    // An empty log means this store found a readable file and had nothing to recover.
    EXPECT_TRUE(log.lines().empty());
    store.SetString("Save", "third");
    EXPECT_EQ(eng::FilePreferenceStore(file).GetString("Save"), "third");
    fs::path restored = dir / "restored.json";
    fs::copy_file(backup, restored);
    // Had the damaged text been rotated into the backup, this store could not read \"first\" from
    // it.
    EXPECT_EQ(eng::FilePreferenceStore(restored).GetString("Save"), "first");
    int aside = 0;
    // rfind with position 0 matches only at the start of the name, so the sum counts names with
    // that prefix.
    for (const auto& name : FilesIn(file.parent_path())) aside += name.rfind("preferences.json.unreadable-", 0) == 0;
    EXPECT_EQ(aside, 1) << "the unreadable file is kept";
}

TEST_F(FileStore, KeptCopiesLieBesideTheStore) {
    eng::FilePreferenceStore store(file);
    std::string first = store.KeepCopy("Save-unreadable", "one");
    std::string second = store.KeepCopy("Save-unreadable", "two");
    // Two copies under the same name need different paths, or the second would overwrite the
    // first.
    EXPECT_NE(first, second);
    EXPECT_EQ(fs::path(first).parent_path(), file.parent_path());
    EXPECT_EQ(ReadAll(first), "one");
    EXPECT_EQ(ReadAll(second), "two");
}

TEST_F(FileStore, UnwritableFolderKeepsValuesInMemory) {
    // A plain file takes the place of the parent folder, so the store can create nothing inside
    // it. The value must still be readable for this run, with the trouble only logged.
    WriteAll(dir / "brakk", "a file where the folder should be");
    eng::LogCapture log;
    eng::FilePreferenceStore store(file);
    store.SetString("Save", "kept");
    EXPECT_EQ(store.GetString("Save"), "kept");
    EXPECT_TRUE(log.Contains("[Preferences] Could not write"));
}

// "<writer>-<generation>;" many times over: a value mixed from two writes shows.
std::string Generation(int writer, int n) {
    std::string piece = std::to_string(writer) + "-" + std::to_string(n) + ";", value;
    for (int k = 0; k < 20000; ++k) value += piece;
    return value;
}

// Takes writer and number from the first piece, builds the full value again and compares. From
// \"1-7;1-7;...\" it reads 1 and 7, as stoi stops at the semicolon, so a cut-off or mixed tail
// makes the two differ.
bool IsOneGeneration(const std::string& value) {
    size_t dash = value.find('-');
    if (dash == std::string::npos) return false;
    return value == Generation(std::stoi(value.substr(0, dash)), std::stoi(value.substr(dash + 1)));
}

// Each round starts from whatever the last kills left in the folder, which is not cleared between
// rounds. Only the copy holding the lock writes the file, and either of the two may get it.
TEST_F(FileStore, TwoCopiesKilledMidSaveLeaveOneWholeGeneration) {
    std::mt19937 random(2024);
    // The kill comes 1 to 25 ms after the forks, so it can fall at different points of opening and
    // saving.
    std::uniform_int_distribution<int> micros(1000, 25000);
    int killedWriting = 0;
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        pid_t writers[2];
        for (int w = 0; w < 2; ++w)
            writers[w] = brakk::test::ForkRunning([&, w] {
                eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
                eng::FilePreferenceStore store(file);
                // The loop has no end, so a writer stops only when the parent kills it.
                for (int n = 1;; ++n) store.SetString("Save", Generation(w, n));
            });
        ::usleep(micros(random));
        for (pid_t writer : writers) killedWriting += brakk::test::KillAndReap(writer);
        eng::LogCapture log;
        eng::FilePreferenceStore store(file);
        EXPECT_FALSE(log.Contains("Could not read")) << log.lines()[0];
        std::string value = store.GetString("Save");
        // An empty value is allowed, since early rounds may kill both writers before a first save
        // is complete.
        EXPECT_TRUE(value.empty() || IsOneGeneration(value)) << value.substr(0, 40);
    }
    // 60 rounds with 2 writers each make 120. A lower count would mean that some writer had ended
    // by itself and its round proved little.
    EXPECT_EQ(killedWriting, 120) << "every writer was still at it when killed";
    EXPECT_FALSE(eng::FilePreferenceStore(file).GetString("Save").empty());
    for (const auto& name : FilesIn(file.parent_path())) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
}

TEST(PreferencePaths, XdgDataHomeThenHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // The values are copied at once, because setenv and unsetenv may invalidate the pointers
    // getenv returned.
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
    // The test leaves both variables unset, so only those that existed before need putting back.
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
    // Deleting a key that is already gone must do no harm.
    store.DeleteKey("Save");
}

TEST(CurrentStore, WithoutAWindowedEngineItIsInMemory) {
    // Install hands back the store it replaces. The test keeps it and puts it back at the end, so
    // later tests find the same current store.
    auto previous = eng::PreferenceStore::Install(nullptr);
    EXPECT_NE(dynamic_cast<eng::MemoryPreferenceStore*>(&eng::PreferenceStore::Current()), nullptr);
    auto mine = std::make_unique<eng::MemoryPreferenceStore>();
    // The address is taken before ownership moves into Install, to compare with Current
    // afterwards.
    auto* raw = mine.get();
    eng::PreferenceStore::Install(std::move(mine));
    EXPECT_EQ(&eng::PreferenceStore::Current(), raw);
    eng::PreferenceStore::Install(std::move(previous));
}

}  // namespace
