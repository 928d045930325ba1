/*
 * Checks the helpers that act on an object and its descendants: detaching parts, driving particles
 * and audio, and switching children off. Both tests build a small tree by hand and then call
 * several helpers on it in turn, so the order counts: a later call finds the tree as the earlier
 * ones left it.
 */
#include "engine/audio/AudioSource.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "support/EngineFixture.h"
#include "world/GameObjectExtensions.h"

namespace brakk {
namespace {

using GameObjectExtensionsTest = test::EngineTest;

TEST_F(GameObjectExtensionsTest, UnparentChildrenTakesActiveParts) {
    auto* car = eng::GameObject::Create("Car");
    car->SetActive(false);  // meshes are made when the filters wake
    auto* body = eng::GameObject::Create("Body", &car->transform());
    body->AddComponent<eng::MeshFilter>()->primitive = "Box";
    auto* wheel = eng::GameObject::Create("Wheel", &body->transform());
    wheel->AddComponent<eng::MeshFilter>()->primitive = "Cylinder";
    car->SetActive(true);
    auto* dummy = eng::GameObject::Create("Fire1_Dummy", &car->transform());
    auto* hidden = eng::GameObject::Create("Hidden", &car->transform());
    hidden->SetActive(false);
    car->transform().SetPosition({5, 0, 0});
    // The body sits at the car's origin, so the wheel's world x is 5 + 0 + 1 = 6, the value
    // expected after it is detached.
    wheel->transform().SetLocalPosition({1, 0, 0});

    // With true, just the objects with a mesh are taken. The wheel is listed and detached in its
    // own right, although its parent, the body, is taken too.
    auto meshes = GameObjectExtensions::UnparentChildren(*car, true);
    EXPECT_EQ(meshes, (std::vector<eng::GameObject*>{body, wheel}));
    EXPECT_EQ(wheel->transform().parent(), nullptr);
    EXPECT_EQ(wheel->transform().position(), eng::Vec3(6, 0, 0));  // parts stay where they were
    EXPECT_EQ(dummy->transform().parent(), &car->transform());

    // Without the flag a mesh is not needed, and the car itself heads the list. Body and wheel are
    // missing because the first call took them out of the tree.
    auto all = GameObjectExtensions::UnparentChildren(*car);
    EXPECT_EQ(all, (std::vector<eng::GameObject*>{car, dummy}));
    EXPECT_EQ(hidden->transform().parent(), &car->transform());
}

TEST_F(GameObjectExtensionsTest, ParticlesAudioAndActiveFlagsInChildren) {
    auto* root = eng::GameObject::Create("Root");
    auto* a = eng::GameObject::Create("A", &root->transform());
    auto* b = eng::GameObject::Create("B", &a->transform());
    auto* pa = a->AddComponent<eng::ParticleSystem>();
    auto* pb = b->AddComponent<eng::ParticleSystem>();
    // Nothing may play by itself, or the counts of 5 below would not come from EmitInChildren
    // alone.
    pa->playOnAwake = false;
    pb->playOnAwake = false;
    auto* sound = b->AddComponent<eng::AudioSource>();

    GameObjectExtensions::EmitInChildren(*root, 5);
    EXPECT_EQ(pa->particleCount(), 5);
    EXPECT_EQ(pb->particleCount(), 5);
    GameObjectExtensions::PlayInChildren(*root);
    EXPECT_TRUE(pa->isPlaying() && pb->isPlaying());
    GameObjectExtensions::SetEmissionInChildren(*root, false);
    EXPECT_FALSE(pb->emissionEnabled());
    GameObjectExtensions::StopInChildren(*root);
    EXPECT_FALSE(pa->isPlaying() || pb->isPlaying());
    GameObjectExtensions::SetAudioSourcesInChildren(*root, false);
    EXPECT_FALSE(sound->enabled());

    GameObjectExtensions::SetChildrenActiveRecursively(*root, false);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());  // direct children only
}

}  // namespace
}  // namespace brakk
