// The combat of the shipped game, from "StartUp" into the city, played with the scripted mouse:
// Brakk shoots a dummy soldier standing in his sights, then throws a grenade at a stack of crates
// that the blast hurts and scatters.
#include <gtest/gtest.h>

#include "camera/CameraManager.h"
#include "camera/CameraScript.h"
#include "characters/Brakk.h"
#include "characters/Character.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "flow/StartUpFixture.h"
#include "support/DamageProbe.h"
#include "world/ExplosionManager.h"
#include "world/ImpactManager.h"

namespace brakk::test {
namespace {

// A soldier who only stands and takes hits.
class TargetDummy : public Character {
public:
    int hits = 0;
    bool Damage(const ProjectileData& projectileData, const HitData& /*hit*/) override {
        ++hits;
        characterData.health -= projectileData.damage;
        return characterData.health <= 0;
    }
};
BRAKK_COMPONENT(TargetDummy, Character);

class CombatScenarioTest : public StartUpTest {
protected:
    // The point the middle of the view meets at height y.
    eng::Vec3 SightsAtHeight(float y) const {
        eng::Transform& view = CameraManager::state().activeCamera->transform();
        float along = (view.position().y - y) / -view.forward().y;
        return view.position() + view.forward() * along;
    }
};

TEST_F(CombatScenarioTest, BrakkShootsADummyInHisSightsThenBlastsAStackOfCratesWithAGrenade) {
    BootToGame();
    Brakk* brakk = Scripts::state().brakk.Get();
    ASSERT_NE(brakk, nullptr);
    // He looks down the street a little, with the mouse.
    for (int i = 0; i < 14; ++i) {
        Play(eng::InputScript().At(0).MouseMoveBy({0, -10}));
        engine->RunFrames(3);
    }
    engine->RunFrames(30);
    ASSERT_LT(CameraManager::state().activeCamera->transform().forward().y, -0.1f) << "the view looks down the street";

    eng::Vec3 spot = SightsAtHeight(1.0f);
    auto* body = eng::GameObject::Create("Dummy");
    body->SetLayer(eng::layer::Enemies);
    body->transform().SetPosition({spot.x, spot.y, spot.z});
    auto* capsule = body->AddComponent<eng::CapsuleCollider>();
    capsule->height = 2;
    capsule->radius = 0.5f;
    auto* dummy = body->AddComponent<TargetDummy>();
    dummy->characterData.AI = true;
    engine->RunFrames(2);

    int impacts = ImpactManager::state().impactCounter;
    Play(eng::InputScript().At(0).MouseDown(eng::MouseButton::Left).At(40).MouseUp(eng::MouseButton::Left));
    engine->RunFrames(60);
    EXPECT_GE(dummy->hits, 2) << "the pistol fires at once and again while held";
    EXPECT_LT(dummy->characterData.health, 100 - 2 * 27.0f);
    EXPECT_GE(ImpactManager::state().impactCounter, impacts + dummy->hits) << "blood where each shot struck";
    eng::Destroy(body);
    engine->RunFrames(2);

    // Three crates stacked where the sights meet the pavement.
    eng::Vec3 base = SightsAtHeight(0.8f);
    std::vector<DamageProbe*> crates;
    for (int i = 0; i < 3; ++i) {
        auto* crate = eng::GameObject::Create("Crate");
        crate->SetLayer(eng::layer::Destructibles);
        crate->transform().SetPosition({base.x, 0.5f + float(i), base.z});
        crate->AddComponent<eng::BoxCollider>();
        crate->AddComponent<eng::Rigidbody>()->mass = 10;
        crates.push_back(crate->AddComponent<DamageProbe>());
    }
    engine->RunFrames(30);

    int explosions = ExplosionManager::state().explosionCounter;
    Play(eng::InputScript().At(0).MouseDown(eng::MouseButton::Right).At(2).MouseUp(eng::MouseButton::Right));
    ASSERT_TRUE(engine->RunUntil([&] { return ExplosionManager::state().explosionCounter > explosions; }, 240))
        << "the grenade went off";
    float fastest = 0;
    for (int f = 0; f < 30; ++f) {
        engine->RunFrames(1);
        for (auto* c : crates) fastest = std::max(fastest, c->GetComponent<eng::Rigidbody>()->velocity().Length());
    }
    for (size_t i = 0; i < crates.size(); ++i) EXPECT_EQ(crates[i]->hits.size(), 1u) << "crate " << i << " hurt once";
    EXPECT_GT(fastest, 1.5f) << "the blast threw them about";
}

}  // namespace
}  // namespace brakk::test
