// The running game's states: one per type and engine, made on first use, gone with the engine.
#include "core/data/GameState.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace brakk {
namespace {

std::vector<std::string>& Destroyed() {
    static std::vector<std::string> log;
    return log;
}

struct FirstState {
    int counter = 7;
    ~FirstState() { Destroyed().push_back("first"); }
};

struct SecondState {
    // Made from inside another state's constructor: the store must not lose either.
    int copied = GameState::Of<FirstState>().counter;
    ~SecondState() {
        Destroyed().push_back("second saw " + std::to_string(GameState::Of<FirstState>().counter));
    }
};

TEST(GameState, EachEngineStartsFromTheDefaults) {
    for (int run = 0; run < 2; ++run) {
        eng::Engine engine(test::HeadlessConfig());
        EXPECT_EQ(GameState::Of<FirstState>().counter, 7) << "run " << run;
        GameState::Of<FirstState>().counter = 99;
        EXPECT_EQ(GameState::Of<FirstState>().counter, 99);
    }
}

TEST(GameState, StatesGoLastMadeFirstAndMayReadEarlierOnes) {
    Destroyed().clear();
    {
        eng::Engine engine(test::HeadlessConfig());
        EXPECT_EQ(GameState::Of<SecondState>().copied, 7);
        GameState::Of<FirstState>().counter = 3;
    }
    EXPECT_EQ(Destroyed(), (std::vector<std::string>{"second saw 3", "first"}));
}

TEST(GameState, WithoutAnEngineThereIsNoState) {
    EXPECT_THROW(GameState::Of<FirstState>(), std::logic_error);
}

}  // namespace
}  // namespace brakk
