// Engine systems in their table order: a system in the game slot is made after every engine
// system and destroyed before any, and the lookup of running systems follows the engine's list
// as it is built and torn down.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineFixture.h"

namespace {

struct Seen {
    const void* made = nullptr;
    bool engineSystemsAtStart = false;
    bool selfListedAtStart = true;
    bool engineSystemsAtEnd = false;
    bool selfListedAtEnd = true;
};
Seen seen;

bool AllEngineSystems() {
    return eng::System<eng::InputSystem>() && eng::System<eng::PhysicsWorld>() && eng::System<eng::RenderSystem>() &&
           eng::System<eng::UiSystem>() && eng::System<eng::AudioSystem>();
}

class GameSlotProbe final : public eng::EngineSystem {
public:
    explicit GameSlotProbe(eng::Engine&) {
        seen = {};
        seen.made = this;
        seen.engineSystemsAtStart = AllEngineSystems();
        seen.selfListedAtStart = eng::System<GameSlotProbe>() != nullptr;
    }
    ~GameSlotProbe() override {
        seen.engineSystemsAtEnd = AllEngineSystems();
        seen.selfListedAtEnd = eng::System<GameSlotProbe>() != nullptr;
    }
};
BRAKK_ENGINE_SYSTEM(GameSlotProbe, eng::SystemOrder::Game);

TEST(EngineSystems, GameSlotComesAfterEveryEngineSystemAndGoesFirst) {
    {
        eng::Engine engine(brakk::test::HeadlessConfig());
        EXPECT_TRUE(seen.engineSystemsAtStart) << "made after every engine system";
        EXPECT_FALSE(seen.selfListedAtStart) << "not found before it is made";
        EXPECT_EQ(engine.System<GameSlotProbe>(), seen.made);
        EXPECT_EQ(eng::System<GameSlotProbe>(), seen.made);
    }
    EXPECT_TRUE(seen.engineSystemsAtEnd) << "destroyed while every engine system still runs";
    EXPECT_FALSE(seen.selfListedAtEnd) << "no longer found while it is destroyed";
    EXPECT_EQ(eng::System<GameSlotProbe>(), nullptr) << "nothing without an engine";
}

TEST(EngineSystems, LookupFindsTheNewEnginesSystemNotTheOldOne) {
    {
        eng::Engine engine(brakk::test::HeadlessConfig());
        ASSERT_EQ(eng::System<GameSlotProbe>(), seen.made);
    }
    // Takes the freed block, so the next probe is made elsewhere and an answer kept from the
    // old engine would point at the wrong place.
    auto block = std::make_unique<char[]>(sizeof(GameSlotProbe));
    const void* old = seen.made;
    eng::Engine engine(brakk::test::HeadlessConfig());
    ASSERT_NE(seen.made, old);
    EXPECT_EQ(eng::System<GameSlotProbe>(), seen.made);
}

}  // namespace
