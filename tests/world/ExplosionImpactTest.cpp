// Explosions and impacts: the effect by name at the place, the camera shake fading with distance,
// numbered sounds, the phone's cheaper explosion, effects going back to their pools when their
// particles end and a full pool handing out its oldest, names without records.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/render/ParticleSystem.h"
#include "world/CombatEffectsFixture.h"
#include "world/DestroyOnParticlesDone.h"

namespace brakk::test {
namespace {

using ExplosionImpactTest = CombatEffectsTest;

TEST_F(ExplosionImpactTest, TheShakeFadesOutOverTheRangeAndTheEffectStandsWhereItWentOff) {
    // The samples lie on a straight fade, 1 - distance / 50, held at zero: 25 away gives 0.5, 50
    // gives 0, and 80 stays at 0 instead of going negative.
    const struct {
        float distance;
        float shake;
    } cases[] = {{0, 1}, {25, 0.5f}, {50, 0}, {80, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        // The camera stands at the explosion's own height of 10, so the x offset is the whole
        // distance between them.
        camera->transform().SetPosition({c.distance, 10, 0});
        // No case expects -1, so a call that reported no shake fails the check, even in the far
        // cases where the expected value is 0.
        shake = -1;
        eng::GameObject* effect = ExplosionManager::AddExplosion("Shaker", {0, 10, 0});
        ASSERT_NE(effect, nullptr);
        EXPECT_NEAR(shake, c.shake, 1e-4f);
        EXPECT_EQ(effect->transform().position(), (eng::Vec3{0, 10, 0}));
        EXPECT_EQ(effect->transform().parent(), &ImpactManager::EffectsHolder().transform());
        // This component watches the particles and sends the effect back to its pool, as the
        // recycling test below shows.
        EXPECT_NE(effect->GetComponent<DestroyOnParticlesDone>(), nullptr);
    }
    // "None" shows nothing and shakes nothing.
    shake = -1;
    EXPECT_EQ(ExplosionManager::AddExplosion("Nothing", {0, 0, 0}), nullptr);
    // The untouched -1 means that no shake was reported, which differs from the 0 reported beyond
    // the range.
    EXPECT_EQ(shake, -1);
}

TEST_F(ExplosionImpactTest, ANumberedSoundPlaysOneOfItsVariantsAtTheEffectInTheImpactSet) {
    // No frame runs between the calls and the pool of ExplosionSmall holds 15, so the later calls
    // reuse copies still showing; a reused copy must play its sound again.
    for (int i = 0; i < 30; ++i) ExplosionManager::AddExplosion("Shaker", {0, 0, 0});
    ASSERT_EQ(sounds.size(), 30u);
    // The level's audio picks the variant: this floor hands it the numbered name.
    for (const std::string& s : sounds) EXPECT_EQ(s, "Effects/Boom_3@Impact@ExplosionSmall_Prefab");
    EXPECT_TRUE(ExplosionManager::AddExplosion("Quiet", {0, 0, 0}));
    EXPECT_EQ(sounds.size(), 30u) << "no sound named, none played";
}

TEST_F(ExplosionImpactTest, APhoneShowsTheDefaultExplosionForTheDeluxeOne) {
    eng::GameObject* rich = ExplosionManager::AddExplosion("Quiet", {0, 0, 0});
    ASSERT_NE(rich, nullptr);
    EXPECT_EQ(rich->name(), "ExplosionDeluxe_Prefab");
    // The flag changes between two calls with the same name, so the choice of prefab has to be
    // made at the call and not remembered from the first one.
    GameData::state().mobile = true;
    eng::GameObject* cheap = ExplosionManager::AddExplosion("Quiet", {0, 0, 0});
    ASSERT_NE(cheap, nullptr);
    EXPECT_EQ(cheap->name(), "ExplosionDefault_Prefab");
}

TEST_F(ExplosionImpactTest, AnEffectGoesBackToItsPoolWhenItsParticlesHaveEndedAndAFullPoolGivesItsOldest) {
    eng::GameObject* first = ExplosionManager::AddExplosion("DefaultSmall", {0, 0, 0});
    ASSERT_NE(first, nullptr);
    auto systems = first->GetComponentsInChildren<eng::ParticleSystem>(true);
    ASSERT_FALSE(systems.empty());
    // A looping system would keep emitting, and the wait for its end below would run out.
    for (auto* p : systems) EXPECT_FALSE(p->looping);
    engine->RunFrames(2);
    EXPECT_TRUE(first->activeSelf()) << "still burning";
    // Going inactive is the sign of the return to the pool; 600 frames bound the wait.
    ASSERT_TRUE(engine->RunUntil([&] { return !first->activeSelf(); }, 600)) << "back when its particles are gone";
    // The watcher leaves with the return, so the next use of this copy starts without it.
    EXPECT_EQ(first->GetComponent<DestroyOnParticlesDone>(), nullptr);

    // ExplosionSmall holds 15: the sixteenth at once takes the oldest still showing.
    std::vector<eng::GameObject*> shown;
    // Without frames in between, none of the fifteen can burn out and free its copy, so the pool
    // is empty when the extra one is asked for.
    for (int i = 0; i < 15; ++i) shown.push_back(ExplosionManager::AddExplosion("DefaultSmall", {float(i), 0, 0}));
    eng::GameObject* extra = ExplosionManager::AddExplosion("DefaultSmall", {99, 0, 0});
    EXPECT_EQ(extra, shown.front());
    EXPECT_EQ(extra->transform().position().x, 99);
    // The copy had a watcher from its first use. Reuse has to drop that one before adding its own,
    // or the copy would be sent back twice.
    EXPECT_EQ(extra->GetComponents<DestroyOnParticlesDone>().size(), 1u);
}

TEST_F(ExplosionImpactTest, AnImpactFacesOutOfTheSurfaceItStruck) {
    HitData hit;
    hit.result = true;
    hit.position = {1, 2, 3};
    hit.direction = {1, 0, 0};
    eng::GameObject* effect = ImpactManager::AddImpact("RicochetConcrete", hit);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->name(), "Ricochet_Prefab");
    EXPECT_EQ(effect->transform().position(), hit.position);
    // The hit's direction serves as the outward normal: a dot product of 1 between two unit
    // vectors means that the effect's up axis points the same way.
    EXPECT_NEAR(eng::Vec3::Dot(effect->transform().up(), hit.direction), 1, 1e-4f);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0], "Effects/Ricochet_4@Impact@Ricochet_Prefab");
    // Kept when asked: no recycling.
    eng::GameObject* kept = ImpactManager::AddImpact("RicochetConcrete", hit, false);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetComponent<DestroyOnParticlesDone>(), nullptr);
}

TEST_F(ExplosionImpactTest, AThrownBodyFliesAlongItsDirectionAndUpAndSpins) {
    auto* crate = eng::GameObject::Create("Crate");
    crate->AddComponent<eng::BoxCollider>();
    auto* body = crate->AddComponent<eng::Rigidbody>();
    // Without gravity, the vertical speed measured below comes from the impact alone.
    body->useGravity = false;
    // The direction has no upward part, so the lift checked below is added by ImpactForce itself.
    ImpactManager::ImpactForce(*body, {1, 0, 0}, 1);
    engine->RunFrames(2);
    EXPECT_GT(body->velocity().x, 0.5f);
    EXPECT_GT(body->velocity().y, body->velocity().x) << "lifted more than pushed";
    // Just the length is checked, which leaves the axis of the spin open.
    EXPECT_GT(body->angularVelocity().Length(), 0.1f);
}

TEST_F(ExplosionImpactTest, NamesWithoutRecordsLogOnceAndShowNothing) {
    eng::LogCapture log;
    HitData hit;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ExplosionManager::AddExplosion("Supernova", {0, 0, 0}), nullptr);
        EXPECT_EQ(ImpactManager::AddImpact("Splash", hit), nullptr);
    }
    EXPECT_EQ(log.Count("Supernova"), 1);
    EXPECT_EQ(log.Count("Splash"), 1);
}

}  // namespace
}  // namespace brakk::test
