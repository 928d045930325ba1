// The browser's preference store: every change asks the page for a copy into its storage, and a
// refused copy (a full quota) is one logged error while the values go on in memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <unistd.h>

#include "engine/log/Log.h"
#include "engine/prefs/FilePreferenceStore.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/WebPreferenceStore.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kQuota = "QuotaExceededError: The quota has been exceeded.";

struct WebStore : ::testing::Test {
    int copies = 0;
    eng::WebPreferenceStore store{std::make_unique<eng::MemoryPreferenceStore>(), [this] { ++copies; }};
};

TEST_F(WebStore, EachChangeAsksForOneCopyAndNothingElseDoes) {
    struct Case {
        const char* what;
        std::function<void(eng::PreferenceStore&)> act;
        int copies;
    };
    const Case cases[] = {
        {"set", [](eng::PreferenceStore& s) { s.SetString("Save", "b"); }, 1},
        {"delete a key", [](eng::PreferenceStore& s) { s.DeleteKey("Save"); }, 1},
        {"delete a missing key", [](eng::PreferenceStore& s) { s.DeleteKey("Missing"); }, 0},
        {"keep a copy", [](eng::PreferenceStore& s) { s.KeepCopy("Save-unreadable", "text"); }, 1},
        {"read", [](eng::PreferenceStore& s) { (void)s.GetString("Save"); (void)s.HasKey("Save"); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store.SetString("Save", "a");
        copies = 0;
        c.act(store);
        EXPECT_EQ(copies, c.copies);
    }
}

TEST_F(WebStore, ARefusedCopyIsLoggedOnceAndTheValuesGoOnInMemory) {
    eng::LogCapture log;
    store.SetString("Save", "first");
    store.Persisted(kQuota);
    store.SetString("Save", "second");
    store.Persisted(kQuota);
    EXPECT_EQ(store.GetString("Save"), "second");
    EXPECT_TRUE(store.memoryOnly());
    EXPECT_EQ(log.Count("QuotaExceededError"), 1);
    EXPECT_EQ(copies, 2);

    // Kept at last: a later refusal is news again.
    store.SetString("Save", "third");
    store.Persisted("");
    EXPECT_FALSE(store.memoryOnly());
    store.SetString("Save", "fourth");
    store.Persisted(kQuota);
    EXPECT_EQ(log.Count("QuotaExceededError"), 2);
    EXPECT_EQ(store.GetString("Save"), "fourth");
}

TEST(WebStoreReports, GoToTheOpenStoreAndNowhereOnceItIsGone) {
    {
        eng::WebPreferenceStore store(std::make_unique<eng::MemoryPreferenceStore>(), [] {});
        EXPECT_EQ(eng::WebPreferenceStore::Open(), &store);
    }
    EXPECT_EQ(eng::WebPreferenceStore::Open(), nullptr);
}

// The page copies the folder, so each change must be in the files before the copy is asked for.
TEST(WebStoreOverFiles, TheFilesHoldTheChangeWhenTheCopyIsAsked) {
    fs::path dir = fs::temp_directory_path() / ("brakk-web-prefs-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::path file = dir / "preferences.json";
    std::string seen;
    eng::WebPreferenceStore store(std::make_unique<eng::FilePreferenceStore>(file),
                                  [&] { seen = eng::FilePreferenceStore(file).GetString("Save"); });
    store.SetString("Save", "VersionNumber 1.0.0");
    EXPECT_EQ(seen, "VersionNumber 1.0.0");
    fs::remove_all(dir);
}

}  // namespace
