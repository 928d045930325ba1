#include <functional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/TransformWatch.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

struct Watcher {
    std::string name;
    TransformWatch<Watcher> watch{*this};
};

std::vector<std::string> Take(TransformWatchList<Watcher>& list) {
    std::vector<std::string> seen;
    list.TakeChanged([&](Watcher& w) { seen.push_back(w.name); });
    return seen;
}

using Names = std::vector<std::string>;

// Root > Arm > Hand, and Other beside the root; Hand and Other are watched.
class TransformWatchTest : public brakk::test::EngineTest {
protected:
    void SetUp() override {
        brakk::test::EngineTest::SetUp();
        root = GameObject::Create("Root");
        arm = GameObject::Create("Arm", &root->transform());
        hand = GameObject::Create("Hand", &arm->transform());
        other = GameObject::Create("Other");
        list.Start(handWatch.watch, hand->transform());
        list.Start(otherWatch.watch, other->transform());
        EXPECT_EQ(Take(list), (Names{"Hand", "Other"}));  // a new watch is seen once
    }
    void TearDown() override {
        handWatch.watch.Stop();
        otherWatch.watch.Stop();
        brakk::test::EngineTest::TearDown();
    }

    GameObject *root = nullptr, *arm = nullptr, *hand = nullptr, *other = nullptr;
    TransformWatchList<Watcher> list;
    Watcher handWatch{"Hand"}, otherWatch{"Other"};
};

TEST_F(TransformWatchTest, EveryKindOfChangeQueuesTheWatchOnceAndNothingElse) {
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"own move", [&] { hand->transform().SetLocalPosition({1, 0, 0}); }},
        {"own turn", [&] { hand->transform().Rotate({0, 30, 0}); }},
        {"own scale", [&] { hand->transform().SetLocalScale({2, 2, 2}); }},
        {"parent move", [&] { arm->transform().SetPosition({0, 3, 0}); }},
        {"root turn", [&] { root->transform().Rotate({0, 45, 0}); }},
        {"many moves", [&] {
             for (int i = 0; i < 5; ++i) root->transform().SetPosition({float(i), 0, 0});
             hand->transform().SetLocalPosition({0, float(1), 0});
         }},
        {"new parent", [&] { hand->transform().SetParent(&other->transform()); }},
        {"back to the arm", [&] { hand->transform().SetParent(&arm->transform(), false); }},
        {"layer", [&] { hand->SetLayer(5); }},
        {"told", [&] { hand->transform().NotifyWatchers(); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        EXPECT_EQ(Take(list), Names{"Hand"}) << what;
        EXPECT_TRUE(Take(list).empty()) << what;
    }
    hand->SetLayer(5);  // the same layer again is no change
    other->transform().SetParent(&root->transform());
    EXPECT_EQ(Take(list), Names{"Other"});
}

TEST_F(TransformWatchTest, AnAncestorThatMovesAgainAfterALookIsSeenAgain) {
    // Nobody reads the hand's pose between the moves: the look at the list must have brought it up
    // to date, or the second move would stop at a transform still marked as moved.
    for (int move = 1; move <= 3; ++move) {
        root->transform().SetPosition({float(move), 0, 0});
        EXPECT_EQ(Take(list), Names{"Hand"}) << "move " << move;
    }
    // Moves of the root after the arm moved on its own reach the hand too.
    arm->transform().SetLocalPosition({0, 1, 0});
    root->transform().SetPosition({0, 0, 9});
    EXPECT_EQ(Take(list), Names{"Hand"});
    EXPECT_FLOAT_EQ(hand->transform().position().z, 9);
}

TEST_F(TransformWatchTest, StoppedAndDestroyedWatchesLeaveTheQueue) {
    hand->transform().SetPosition({1, 1, 1});
    other->transform().SetPosition({1, 1, 1});
    otherWatch.watch.Stop();
    EXPECT_EQ(Take(list), Names{"Hand"});

    // A watch stopped by the visit of an earlier one is skipped; one started there is seen.
    Watcher late{"Late"};
    hand->transform().SetPosition({2, 2, 2});
    list.Start(otherWatch.watch, other->transform());
    std::vector<std::string> seen;
    list.TakeChanged([&](Watcher& w) {
        seen.push_back(w.name);
        if (w.name == "Hand") {
            otherWatch.watch.Stop();
            list.Start(late.watch, root->transform());
        }
    });
    EXPECT_EQ(seen, (Names{"Hand", "Late"}));

    // The transform goes with its object: the watch reads none and stays off the queue.
    list.Start(otherWatch.watch, other->transform());
    DestroyImmediate(other);
    engine->world().FlushDestroys();
    EXPECT_EQ(otherWatch.watch.transform(), nullptr);
    EXPECT_TRUE(Take(list).empty());
    late.watch.Stop();
}

TEST_F(TransformWatchTest, TwoListsWatchingOneTransformAreEachTold) {
    TransformWatchList<Watcher> second;
    Watcher again{"Again"};
    second.Start(again.watch, hand->transform());
    EXPECT_EQ(Take(second), Names{"Again"});
    arm->transform().SetPosition({0, 0, 4});
    EXPECT_EQ(Take(list), Names{"Hand"});
    EXPECT_EQ(Take(second), Names{"Again"});
    again.watch.Stop();
    arm->transform().SetPosition({0, 0, 5});
    EXPECT_TRUE(Take(second).empty());
    EXPECT_EQ(Take(list), Names{"Hand"});
}

}  // namespace
