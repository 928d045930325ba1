// Notices from a lower floor reach the live listeners above it, and only those.
#include "core/data/Notices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "support/GameFixture.h"

namespace brakk {
namespace {

// Checks how a notice travels from Send to the listeners of its type. A listener is a callback
// tied to an owner object; Send calls the listeners before it returns, in the order they were
// added. The list belongs to the notice type and is shared by the whole game, so the tests also
// cover what takes listeners off it: the death of an owner and a restart.
struct TestKill {
    std::string type;
    int score = 0;
};

class NoticesTest : public test::GameTest {};

TEST_F(NoticesTest, ReachLiveListenersInOrderAndNeverADestroyedOne) {
    std::vector<std::string> heard;
    auto* missions = eng::GameObject::Create("Missions");
    auto* hud = eng::GameObject::Create("Hud");
    Notices<TestKill>::Listen(*missions, [&](const TestKill& k) { heard.push_back("missions " + k.type); });
    Notices<TestKill>::Listen(*hud, [&](const TestKill& k) { heard.push_back("hud " + std::to_string(k.score)); });
    Notices<TestKill>::Send({"EnemySoldier", 50});
    EXPECT_EQ(heard, (std::vector<std::string>{"missions EnemySoldier", "hud 50"}));

    heard.clear();
    eng::Destroy(hud);
    // The frame lets the destruction take effect. After it the hud callback must stay silent and
    // no longer be counted.
    engine->RunFrames(1);
    Notices<TestKill>::Send({"EnemySwat", 75});
    EXPECT_EQ(heard, std::vector<std::string>{"missions EnemySwat"});
    EXPECT_EQ(Notices<TestKill>::listenerCount(), 1u);
}

TEST_F(NoticesTest, AListenerAddedWhileSendingHearsTheNextNotice) {
    auto* owner = eng::GameObject::Create("Owner");
    int late = 0;
    Notices<TestKill>::Listen(*owner, [&](const TestKill&) {
        // Adds a listener from inside a running Send, the moment when a growing list could upset
        // the loop over it. The count check makes this happen once: the first notice finds one
        // listener and adds the second, the next finds two and adds none. So late is 0 after the
        // first Send and 1 after the second.
        if (Notices<TestKill>::listenerCount() == 1) Notices<TestKill>::Listen(*owner, [&](const TestKill&) { ++late; });
    });
    Notices<TestKill>::Send({});
    EXPECT_EQ(late, 0);
    Notices<TestKill>::Send({});
    EXPECT_EQ(late, 1);
}

TEST_F(NoticesTest, ANewGameHasNoListeners) {
    auto* owner = eng::GameObject::Create("Owner");
    Notices<TestKill>::Listen(*owner, [](const TestKill&) {});
    // The owner is never destroyed by the test, so it is the restart that has to empty the list.
    Restart();
    EXPECT_EQ(Notices<TestKill>::listenerCount(), 0u);
}

}  // namespace
}  // namespace brakk
