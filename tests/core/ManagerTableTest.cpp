// The manager table: a mission's set-up, the level's per-frame drive and the reset at its end
// follow the places the managers declare, whatever order they registered in.
#include "core/data/ManagerTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/GameFixture.h"

namespace brakk {
namespace {

// Checks that the manager table runs its managers in the places they declare. Four small test
// managers register through BRAKK_MANAGER, and their callbacks append a line to one shared list.
// The tests drive the table through set-up, update and reset, then compare the list, so order and
// omissions both show. A second test looks at the order of the game's own managers without running
// them.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Empty types that just give the table entries below something to be registered for.
struct TestWeapons {};
struct TestPickUps {};
struct TestPause {};
struct TestSound {};

// Weapons register before pick-ups on purpose: set-up has to run them the other way round, so
// following the order of registration would fail the test.
BRAKK_MANAGER(TestWeapons, {.setup = SetupStep::Weapons,
                            .initialize = [] { Calls().push_back("weapons set up"); },
                            .reset = [] { Calls().push_back("weapons reset"); }});
// Declares neither set-up nor reset, so it must be passed over in both. The input step is also
// declared ahead of the audio step below, although it runs after it.
BRAKK_MANAGER(TestPause, {.frame = FrameStep::Input, .onlyInMission = true, .update = [] { Calls().push_back("pause key"); }});
BRAKK_MANAGER(TestPickUps, {.setup = SetupStep::PickUps,
                            .initialize = [] { Calls().push_back("pick-ups set up"); },
                            .reset = [] { Calls().push_back("pick-ups reset"); }});
BRAKK_MANAGER(TestSound, {.frame = FrameStep::Audio,
                          .update = [] { Calls().push_back("sound"); },
                          .reset = [] { Calls().push_back("sound reset"); }});

class ManagerTableTest : public test::GameTest {
protected:
    void SetUp() override {
        test::GameTest::SetUp();
        // The list is a function's static and outlives each test, so it is emptied before every
        // one.
        Calls().clear();
    }
};

TEST_F(ManagerTableTest, SetUpDriveAndResetFollowTheDeclaredPlaces) {
    ManagerTable::SetupMission();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"pick-ups set up", "weapons set up"}));

    Calls().clear();
    ManagerTable::Update(false);
    EXPECT_EQ(Calls(), std::vector<std::string>{"sound"}) << "the pause key waits for a mission";
    Calls().clear();
    ManagerTable::Update(true);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"sound", "pause key"}));

    Calls().clear();
    ManagerTable::ResetAll();
    // Weapons now come before pick-ups, the reverse of their set-up order, and the driven sound
    // manager is reset ahead of both.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"sound reset", "weapons reset", "pick-ups reset"}));
}

TEST_F(ManagerTableTest, TheShippedManagersTakeTheirPlaces) {
    std::vector<std::string> plain;
    for (const ManagerEntry* e : ManagerTable::PlainObjects()) plain.emplace_back(e->name);
    // Stops the test here if there are fewer than three, since begin() + 3 would then run past the
    // end.
    ASSERT_GE(plain.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(plain.begin(), plain.begin() + 3),
              (std::vector<std::string>{"AudioManager", "InputManager", "CheatManager"}))
        << "the driven ones first, in drive order";
    ASSERT_FALSE(ManagerTable::SetupOrder().empty());
    EXPECT_STREQ(ManagerTable::SetupOrder().front()->name, "PoolManager") << "pools come first";
}

}  // namespace
}  // namespace brakk
