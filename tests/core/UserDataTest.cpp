// Saved settings: first run, versions, incomplete and unreadable saves, and what a save holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "core/save/UserData.h"
#include "support/GameFixture.h"
#include "engine/log/Log.h"
#include "engine/prefs/FilePreferenceStore.h"
#include "support/KilledChild.h"

namespace brakk {
namespace {

// store points at the installed memory store without owning it, so saved() speaks for the game's
// store only until a test installs another. Start reads the data files; the save is taken up by
// UserData::Load, which a test calls itself once its store is ready.
class UserDataTest : public test::GameTest {
protected:
    void SetUp() override {
        test::GameTest::SetUp();
        NewStore();
    }
    // A first run of the game on a machine of its own.
    void FreshMachine() {
        Restart();
        NewStore();
    }
    void NewStore() {
        auto memory = std::make_unique<eng::MemoryPreferenceStore>();
        store = memory.get();
        eng::PreferenceStore::Install(std::move(memory));
    }
    void Start(const std::map<std::string, std::string>& globals = {}) {
        Data::Initialize(test::TestGlobals(globals), test::kTestShared);
    }
    std::string saved() const { return store->GetString("Save"); }

    eng::MemoryPreferenceStore* store = nullptr;
};

// What a first run is expected to write, and the text the other saves are cut from with Replaced.
// A change to the settings that TestGlobals supplies, or to the save list, has to be followed
// here.
const char* const kFreshSave =
    "VersionNumber 1.0.0\r\nSFX true\r\nMusic true\r\nMusicVolume 0.8\r\nQuality Simple\r\nCash 100\r\n"
    "MissionProgress Dynamic\r\nBoughtShopItems [ShopItem1]\r\nMedalProgression "
    "[#Medal1:0,#Medal2:0,#Medal3:0,#Medal4:0,#Medal5:0,#Medal6:0,#Medal7:0,#Medal8:0,#Medal9:0,#Medal10:0]\r\n";

// Changes the first occurrence only. When from is absent, find gives npos and replace throws
// std::out_of_range, so a case whose text no longer matches fails instead of running on an
// unchanged save.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

TEST_F(UserDataTest, FirstRunWritesTheDataFileSettings) {
    Start();
    UserData::Load();
    EXPECT_EQ(saved(), kFreshSave);
    EXPECT_EQ(GameData::state().cash, 100);
}

TEST_F(UserDataTest, SaveOfThisVersionIsTaken) {
    Start();
    store->SetString("Save",
                     "VersionNumber 1.0.0\r\nSFX false\r\nMusic false\r\nMusicVolume 0.3\r\nQuality Fantastic\r\n"
                     "Cash 4500\r\nMissionProgress {\"1\":true}\r\nBoughtShopItems [ShopItem7]\r\n"
                     "MedalProgression [#Medal1:1,#Medal2:0,#Medal3:4,#Medal4:0,#Medal5:0,#Medal6:0,#Medal7:0,"
                     "#Medal8:0,#Medal9:0,#Medal10:0]\r\n");
    UserData::Load();
    EXPECT_EQ(GameData::state().cash, 4500);
    EXPECT_EQ(Data::state().quality, "Fantastic");
    EXPECT_EQ(Data::state().musicVolume, 0.3f);
    EXPECT_TRUE(Data::state().muteAllSound);
    EXPECT_EQ(GameData::state().missionProgress, "{\"1\":true}");
    // The shipped names followed by the saved ones.
    EXPECT_EQ(GameData::state().boughtShopItems, (std::vector<std::string>{"ShopItem1", "ShopItem7"}));
    // The medals are read through Globals, so Load has to put the saved values there as well as in
    // the fields.
    EXPECT_EQ(Data::GetGlobals().Get("MedalProgression").d().Get("Medal3").i(), 4);
}

// The merge must not grow the list. Run 0 joins the data file's ShopItem1, ShopItem2 with the
// saved ShopItem2, ShopItem9 into three names and saves them; run 1 then meets all three in the
// save and must again end with three, not five.
TEST_F(UserDataTest, BoughtItemsHoldTheShippedThenTheSavedNamesOnceOverManyRuns) {
    store->SetString("Save", Replaced(kFreshSave, "[ShopItem1]", "[ShopItem2, ShopItem9]"));
    for (int run = 0; run < 3; ++run) {
        Restart();
        Start({{"BoughtShopItems", "[ShopItem1, ShopItem2]"}});
        UserData::Load();
        EXPECT_EQ(GameData::state().boughtShopItems, (std::vector<std::string>{"ShopItem1", "ShopItem2", "ShopItem9"}))
            << "run " << run;
        UserData::Save();
    }
}

// Each case also sets Cash 999 and Medal1 8, which must not reach Globals or the fields.
TEST_F(UserDataTest, DiscardedSavesAreKeptLoggedAndReplacedWhole) {
    const std::string rich = Replaced(Replaced(kFreshSave, "Cash 100", "Cash 999"), "#Medal1:0", "#Medal1:8");
    // Each save is spoiled in one place. 1.5 instead of 1.0.0 reads as a FLOAT, while two dots
    // make a text. The whole number 1 for MusicVolume is an INT and is not widened. Save:8 is the
    // line of BoughtShopItems, the eighth in kFreshSave.
    const struct {
        const char* name;
        std::string save;
        const char* reason;
    } cases[] = {
        {"other version", Replaced(rich, "1.0.0", "0.9.0"), "it is of version 0.9.0, this game is 1.0.0"},
        {"no version", Replaced(rich, "VersionNumber 1.0.0\r\n", ""), "it has no VersionNumber"},
        {"version not a text", Replaced(rich, "1.0.0", "1.5"), "its VersionNumber is a FLOAT, not a text"},
        {"missing key", Replaced(rich, "MusicVolume 0.8\r\n", ""), "it lacks MusicVolume"},
        {"unreadable", Replaced(rich, "[ShopItem1]", "[ShopItem1"), "Save:8: Did not read ]"},
        {"lone carriage return", "VersionNumber 1.0.0\rCash 5", "No Line Feed"},
        {"wrong kind", Replaced(rich, "0.8", "1"), "MusicVolume is a INT where the data file has a FLOAT"},
        {"number in a list of names", Replaced(rich, "[ShopItem1]", "[5]"),
         "BoughtShopItems[0] is a INT, which the data file's list does not hold"},
        {"flag in a list of names", Replaced(rich, "[ShopItem1]", "[ShopItem1, true]"), "BoughtShopItems[1] is a BOOL"},
        {"text in a dictionary of numbers", Replaced(rich, "#Medal3:0", "#Medal3:gold"),
         "MedalProgression.Medal3 is a STRING where the data file has a INT"},
        {"dictionary short of a key", Replaced(rich, ",#Medal10:0", ""), "MedalProgression.Medal10 is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FreshMachine();
        Start();
        store->SetString("Save", c.save);
        eng::LogCapture log;
        ASSERT_NO_THROW(UserData::Load());
        EXPECT_EQ(GameData::state().cash, 100);
        EXPECT_EQ(GameData::state().boughtShopItems, std::vector<std::string>{"ShopItem1"});
        // Globals are checked beside the fields because a save refused at a late key, such as
        // Medal10, must not have left its earlier values behind.
        EXPECT_EQ(Data::GetGlobals().Get("Cash").i(), 100);
        EXPECT_EQ(Data::GetGlobals().Get("MedalProgression").d().Get("Medal1").i(), 0);
        EXPECT_EQ(saved(), kFreshSave);
        ASSERT_EQ(store->kept().count("Save-discarded"), 1u);
        EXPECT_EQ(store->kept().at("Save-discarded"), c.save);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.Contains("[UserData] The saved settings cannot be used (")) << log.lines()[0];
        EXPECT_TRUE(log.Contains(c.reason)) << log.lines()[0];
        EXPECT_TRUE(log.Contains("a copy was kept as Save-discarded")) << log.lines()[0];
    }
}

// The comparison runs one way: a key the data file has must be in the save, as the case of the
// missing Medal10 shows, while an extra Medal11 is carried into Globals and the save is not set
// aside.
TEST_F(UserDataTest, ADictionaryMayHoldMoreThanTheDataFiles) {
    Start();
    store->SetString("Save", Replaced(kFreshSave, "#Medal10:0", "#Medal10:0,#Medal11:3"));
    UserData::Load();
    EXPECT_EQ(Data::GetGlobals().Get("MedalProgression").d().Get("Medal11").i(), 3);
    EXPECT_TRUE(store->kept().empty());
}

TEST_F(UserDataTest, ValuesStartUpCannotUseFallBackToTheDataFiles) {
    // A check refuses by throwing, and the text of the exception ends up in the log line. The two
    // checks throw different types, invalid_argument and runtime_error, and both must lead to the
    // fallback.
    auto knownQuality = [](const DicEntry& e) {
        if (e.s() != "Simple" && e.s() != "Fantastic") throw std::invalid_argument("Unknown quality setting!");
    };
    auto jsonObject = [](const DicEntry& e) {
        if (e.s() != "Dynamic" && e.s().front() != '{') throw std::runtime_error("not a JSON object");
    };
    // A check for a key outside the save list must be skipped, not called with some default.
    auto neverRun = [](const DicEntry&) { ADD_FAILURE() << "Branding is not in the save list"; };
    const std::vector<UserData::ValueCheck> checks = {
        {"Quality", knownQuality}, {"MissionProgress", jsonObject}, {"Branding", neverRun}};
    const std::string rich = Replaced(kFreshSave, "Cash 100", "Cash 999");
    const struct {
        const char* name;
        std::string save;
        std::vector<std::string> lines;
    } cases[] = {
        {"usable", Replaced(rich, "Quality Simple", "Quality Fantastic"), {}},
        {"unknown quality", Replaced(rich, "Quality Simple", "Quality Ultra"),
         {"[UserData] The saved Quality (Ultra) cannot be used: Unknown quality setting!; the data file's value is "
          "used instead; a copy was kept as Save-with-unusable-values."}},
        {"both", Replaced(Replaced(rich, "Quality Simple", "Quality Ultra"), "Dynamic", "garbage"),
         {"The saved Quality (Ultra) cannot be used", "The saved MissionProgress (garbage) cannot be used: not a JSON"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FreshMachine();
        Start();
        store->SetString("Save", c.save);
        eng::LogCapture log;
        UserData::Load(checks);
        EXPECT_EQ(GameData::state().cash, 999) << "the rest of the save is taken";
        ASSERT_EQ(log.lines().size(), c.lines.size());
        for (size_t n = 0; n < c.lines.size(); ++n) EXPECT_NE(log.lines()[n].find(c.lines[n]), std::string::npos) << log.lines()[n];
        if (c.lines.empty()) {
            EXPECT_EQ(Data::state().quality, "Fantastic");
            EXPECT_TRUE(store->kept().empty());
            EXPECT_EQ(saved(), c.save);
            continue;
        }
        // In the second case only Quality is unusable and MissionProgress was Dynamic already; in
        // the third both are replaced. Cash 999 stays in both, whereas a discarded save loses its
        // other values as well.
        EXPECT_EQ(Data::state().quality, "Simple");
        EXPECT_EQ(GameData::state().missionProgress, "Dynamic");
        ASSERT_EQ(store->kept().size(), 1u) << "one copy however many values fall back";
        EXPECT_EQ(store->kept().at("Save-with-unusable-values"), c.save);
        // Rewritten with the data file's values.
        for (const char* line : {"\r\nQuality Simple\r\n", "\r\nCash 999\r\n", "\r\nMissionProgress Dynamic\r\n"})
            EXPECT_NE(saved().find(line), std::string::npos) << line;
    }
}

TEST_F(UserDataTest, SaveWritesTheFieldsAndTwiceGivesTheSameText) {
    Start();
    UserData::Load();
    GameData::state().cash = 321;
    Data::state().quality = "Fastest";
    // A list shows whether saving feeds back into the fields: names appended by the first Save
    // would make the second text longer.
    GameData::state().boughtShopItems.push_back("ShopItem4");
    UserData::Save();
    std::string first = saved();
    UserData::Save();
    EXPECT_EQ(saved(), first);
    EXPECT_NE(first.find("Cash 321\r\n"), std::string::npos);
    EXPECT_NE(first.find("Quality Fastest\r\n"), std::string::npos);
    EXPECT_NE(first.find("BoughtShopItems [ShopItem1,ShopItem4]\r\n"), std::string::npos);

    // A later run takes it back.
    Restart();
    // Install replaces the fixture's store here, so store and saved() no longer speak for the game
    // from this point, and the results are read from its state.
    auto memory = std::make_unique<eng::MemoryPreferenceStore>();
    memory->SetString("Save", first);
    eng::PreferenceStore::Install(std::move(memory));
    Start();
    UserData::Load();
    EXPECT_EQ(GameData::state().cash, 321);
    EXPECT_EQ(Data::state().quality, "Fastest");
}

// Reset works without a Load before it, from the fields Start filled. The old text is not merged
// in: its lone Cash 5 is gone and Cash is 100. Keys other than Save are left alone.
TEST_F(UserDataTest, ResetReplacesTheSaveWithTheCurrentFields) {
    Start();
    store->SetString("Save", "Cash 5\r\n");
    store->SetString("Other", "kept");
    UserData::Reset();
    EXPECT_EQ(saved(), kFreshSave);
    EXPECT_EQ(store->GetString("Other"), "kept");
}

// The comma in the quality is what the writer refuses. One such value holds back the whole save,
// so the valid Cash 500 is not stored either and the text still says Cash 100. Save reports this
// in the log and does not throw.
TEST_F(UserDataTest, AValueTheFormatCannotWriteLeavesTheLastSave) {
    Start();
    UserData::Load();
    GameData::state().cash = 500;
    Data::state().quality = "Good, really";
    eng::LogCapture log;
    ASSERT_NO_THROW(UserData::Save());
    EXPECT_EQ(saved(), kFreshSave);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("[UserData] The settings were not saved and the last save stays: Cannot write Quality"));
}

// Records whether the store holds a save after each change.
class WatchedStore : public eng::MemoryPreferenceStore {
public:
    void SetString(std::string_view key, std::string value) override {
        eng::MemoryPreferenceStore::SetString(key, std::move(value));
        holdsSave.push_back(HasKey("Save"));
    }
    void DeleteKey(std::string_view key) override {
        eng::MemoryPreferenceStore::DeleteKey(key);
        holdsSave.push_back(HasKey("Save"));
    }
    std::vector<bool> holdsSave;
};

TEST_F(UserDataTest, ResetNeverPassesThroughAStoreWithoutASave) {
    Start();
    auto watched = std::make_unique<WatchedStore>();
    WatchedStore* raw = watched.get();
    eng::PreferenceStore::Install(std::move(watched));
    raw->SetString("Save", Replaced(kFreshSave, "Cash 100", "Cash 5"));
    // Drops the entry made by the line above, so that what follows is Reset's alone.
    raw->holdsSave.clear();
    UserData::Reset();
    // Deleting first and then writing would record false, true, and a crash between the two would
    // leave the player without a save.
    EXPECT_EQ(raw->holdsSave, std::vector<bool>{true}) << "one replacement";
    EXPECT_EQ(raw->GetString("Save"), kFreshSave);
}

// The same with the player's preference file, in a folder of the test's own.
class UserDataFileTest : public UserDataTest {
protected:
    void SetUp() override {
        UserDataTest::SetUp();
        // Process id and test name keep runs side by side out of each other's folder, and
        // remove_all clears what an earlier run with the same id left. The folder itself is not
        // created here.
        dir = std::filesystem::temp_directory_path() /
              ("brakk-userdata-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        file = dir / "preferences.json";
    }
    void TearDown() override {
        UserDataTest::TearDown();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::filesystem::path file;
};

TEST_F(UserDataFileTest, ADiscardedSaveStaysInTheBackupBesideItsCopy) {
    namespace fs = std::filesystem;
    const std::string older = Replaced(kFreshSave, "1.0.0", "0.9.0");
    eng::FilePreferenceStore(file).SetString("Save", older);
    eng::PreferenceStore::Install(std::make_unique<eng::FilePreferenceStore>(file));
    Start();
    UserData::Load();
    // Replacing the file store ends the game's use of the file; the checks below read from disk
    // through stores of their own.
    eng::PreferenceStore::Install(std::make_unique<eng::MemoryPreferenceStore>());
    EXPECT_EQ(eng::FilePreferenceStore(file).GetString("Save"), kFreshSave);
    fs::copy_file(dir / "preferences.json.bak", dir / "backup.json");
    EXPECT_EQ(eng::FilePreferenceStore(dir / "backup.json").GetString("Save"), older) << "not {}";
    int copies = 0;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().rfind("preferences.json.Save-discarded-", 0) == 0) {
            std::ifstream in(entry.path(), std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), older);
            ++copies;
        }
    EXPECT_EQ(copies, 1);
}

// The child resets in an endless loop and is killed after 0.5 to 8 milliseconds, at whatever step
// it has reached. The older save is allowed because an early kill can come before the first
// replacement is done; an empty or partly written text is not.
TEST_F(UserDataFileTest, ResetKilledAtAnyMomentLeavesASave) {
    const std::string older = Replaced(kFreshSave, "Cash 100", "Cash 5");
    eng::FilePreferenceStore(file).SetString("Save", older);
    Start();
    std::mt19937 random(63);
    std::uniform_int_distribution<int> micros(500, 8000);
    for (int round = 0; round < 100; ++round) {
        pid_t child = test::ForkRunning([&] {
            eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
            eng::PreferenceStore::Install(std::make_unique<eng::FilePreferenceStore>(file));
            for (;;) UserData::Reset();
        });
        ::usleep(micros(random));
        // Reaped before the file is opened, so the child is no longer writing while it is read.
        EXPECT_TRUE(test::KillAndReap(child));
        std::string save = eng::FilePreferenceStore(file).GetString("Save");
        ASSERT_TRUE(save == older || save == kFreshSave) << "round " << round << ": " << save;
    }
}

}  // namespace
}  // namespace brakk
