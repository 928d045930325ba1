/*
 * Runs twenty randomly wandering objects for 120 frames in a headless engine and checks that the
 * hash of the resulting world repeats for the same seed and differs for another.
 */
#include "engine/math/Random.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneHash.h"
#include "support/EngineFixture.h"

namespace {

// Wanders at random: the run depends on the seed alone.
class Wanderer : public eng::Component {
public:
    void FixedUpdate() override {
        transform().Translate(eng::Random::InsideUnitSphere() * 0.1f, eng::Space::World);
        transform().Rotate({0, eng::Random::Range(-5.0f, 5.0f), 0});
    }
};
BRAKK_COMPONENT(Wanderer, eng::Component);

uint64_t RunWithSeed(uint64_t seed) {
    auto config = brakk::test::HeadlessConfig();
    config.seed = seed;
    // The engine is local, so each run starts from a new world with its own seed.
    eng::Engine engine(config);
    for (int i = 0; i < 20; ++i) eng::GameObject::Create("W" + std::to_string(i))->AddComponent<Wanderer>();
    engine.RunFrames(120);
    return eng::SceneHash(engine.world());
}

TEST(SceneHashTest, SameSeedSameRunOtherSeedOtherRun) {
    EXPECT_EQ(RunWithSeed(5), RunWithSeed(5));
    EXPECT_NE(RunWithSeed(5), RunWithSeed(6));
}

}  // namespace
