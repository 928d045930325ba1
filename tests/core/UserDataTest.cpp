// Saved settings: first run, versions, incomplete and unreadable saves, and what a save holds.
#include <gtest/gtest.h>

#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "core/save/UserData.h"
#include "support/GameFixture.h"
#include "engine/log/Log.h"

namespace brakk {
namespace {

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

const char* const kFreshSave =
    "VersionNumber 1.0.0\r\nSFX true\r\nMusic true\r\nMusicVolume 0.8\r\nQuality Simple\r\nCash 100\r\n"
    "MissionProgress Dynamic\r\nBoughtShopItems [ShopItem1]\r\nMedalProgression "
    "[#Medal1:0,#Medal2:0,#Medal3:0,#Medal4:0,#Medal5:0,#Medal6:0,#Medal7:0,#Medal8:0,#Medal9:0,#Medal10:0]\r\n";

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
    EXPECT_EQ(Data::GetGlobals().Get("MedalProgression").d().Get("Medal3").i(), 4);
}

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

TEST_F(UserDataTest, UnusableSavesAreReplacedByAFreshOne) {
    const std::string rich = Replaced(kFreshSave, "Cash 100", "Cash 999");
    const struct {
        const char* name;
        std::string save;
    } cases[] = {
        {"other version", Replaced(rich, "1.0.0", "0.9.0")},
        {"no version", Replaced(rich, "VersionNumber 1.0.0\r\n", "")},
        {"version not a text", Replaced(rich, "1.0.0", "1.5")},
        {"missing key", Replaced(rich, "MusicVolume 0.8\r\n", "")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FreshMachine();
        Start();
        store->SetString("Save", c.save);
        UserData::Load();
        EXPECT_EQ(GameData::state().cash, 100);
        EXPECT_EQ(saved(), kFreshSave);
        // Nothing of the discarded save reached Globals.
        EXPECT_EQ(Data::GetGlobals().Get("Cash").i(), 100);
    }
}

TEST_F(UserDataTest, IncompleteSaveTakesNothing) {
    Start();
    store->SetString("Save", Replaced(Replaced(kFreshSave, "#Medal1:0", "#Medal1:8"), "Cash 100\r\n", ""));
    UserData::Load();
    EXPECT_EQ(Data::GetGlobals().Get("MedalProgression").d().Get("Medal1").i(), 0);
}

TEST_F(UserDataTest, UnreadableOrMistypedSaveIsKeptAsideAndReplaced) {
    const struct {
        const char* name;
        std::string save;
        const char* reason;
    } cases[] = {
        {"unreadable", "VersionNumber 1.0.0\r\nCash [5\r\n", "Save:2: Did not read ]"},
        {"lone carriage return", "VersionNumber 1.0.0\rCash 5", "No Line Feed"},
        {"wrong kind", Replaced(kFreshSave, "0.8", "1"),
         "MusicVolume is a INT where the data file has a FLOAT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FreshMachine();
        Start();
        store->SetString("Save", c.save);
        eng::LogCapture log;
        UserData::Load();
        EXPECT_EQ(saved(), kFreshSave);
        ASSERT_EQ(store->kept().count("Save-unreadable"), 1u);
        EXPECT_EQ(store->kept().at("Save-unreadable"), c.save);
        EXPECT_TRUE(log.Contains("[UserData] The saved settings cannot be used")) << log.lines().size();
        EXPECT_TRUE(log.Contains(c.reason));
    }
}

TEST_F(UserDataTest, SaveWritesTheFieldsAndTwiceGivesTheSameText) {
    Start();
    UserData::Load();
    GameData::state().cash = 321;
    Data::state().quality = "Fastest";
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
    auto memory = std::make_unique<eng::MemoryPreferenceStore>();
    memory->SetString("Save", first);
    eng::PreferenceStore::Install(std::move(memory));
    Start();
    UserData::Load();
    EXPECT_EQ(GameData::state().cash, 321);
    EXPECT_EQ(Data::state().quality, "Fastest");
}

TEST_F(UserDataTest, ResetReplacesTheSaveWithTheCurrentFields) {
    Start();
    store->SetString("Save", "Cash 5\r\n");
    store->SetString("Other", "kept");
    UserData::Reset();
    EXPECT_EQ(saved(), kFreshSave);
    EXPECT_EQ(store->GetString("Other"), "kept");
}

}  // namespace
}  // namespace brakk
