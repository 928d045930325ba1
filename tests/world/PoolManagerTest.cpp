/*
 * Checks the pools that lend out copies of prefabs, then the loaders and transform resets. A pool
 * keeps a free list and an in-use list: taking a copy moves it to the second list and out from
 * under the inactive holder, and returning it strips added components and moves it back. With no
 * free copy left, the pool recalls the oldest in use, unless its flags say otherwise. Destruction
 * takes effect at a frame's end, so tests run a frame before they look for what is gone, and hold
 * a Ref where an object may vanish.
 */
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "support/EngineFixture.h"
#include "world/Loader.h"
#include "world/PoolManager.h"
#include "world/TransformExtensions.h"

namespace brakk {
namespace {

// Behaviour a user adds to a pooled object while it is in use.
class BulletFlight : public eng::Component {};
BRAKK_COMPONENT(BulletFlight, eng::Component);

class PoolManagerTest : public test::EngineTest {
protected:
    void SetUp() override {
        // Pools live as objects in the scene, so the engine has to be up before the manager is
        // initialised.
        EngineTest::SetUp();
        PoolManager::Initialize();
    }
};

TEST_F(PoolManagerTest, APoolHoldsItsCopiesInactiveUnderItsHolder) {
    PoolData* pool = PoolManager::CreatePool("Projectiles/", "TestBullet", 3);
    ASSERT_TRUE(pool);
    EXPECT_TRUE(PoolManager::DoesPoolExist("TestBullet"));
    ASSERT_TRUE(pool->holder);
    EXPECT_EQ(pool->holder->name(), "TestBullet_Pool");
    EXPECT_EQ(pool->holder->transform().parent(), &eng::GameObject::Find("Pools")->transform());
    EXPECT_FALSE(pool->holder->activeSelf());
    EXPECT_EQ(pool->freeObjects.size(), 3u);
    for (auto& f : pool->freeObjects) {
        EXPECT_EQ(f->name(), "TestBullet_Prefab");
        // The inactive holder above it is enough to keep a free copy inactive in the hierarchy.
        EXPECT_FALSE(f->activeInHierarchy());
        EXPECT_NE(f->transform().Find("Trail"), nullptr);
    }
    // The size counts the source: a pool of 3 is the source at index 0 and two clones behind it,
    // the last of them at index 2.
    EXPECT_EQ(pool->freeObjects[0].Get(), pool->source.Get());
    EXPECT_EQ(pool->freeObjects[2].Get(), pool->lastClone.Get());

    // Creating a pool under a name in use replaces the old one, so the first pointer is not used
    // again from here on. A size of 1 is the source alone, without clones.
    PoolData* single = PoolManager::CreatePool("Projectiles/", "TestBullet", 1);
    EXPECT_EQ(single->freeObjects.size(), 1u);
    EXPECT_EQ(single->freeObjects[0].Get(), single->source.Get());
    EXPECT_EQ(PoolManager::CreatePool("Projectiles/", "Missing", 3), nullptr);
}

TEST_F(PoolManagerTest, TakingFromAFullPoolTakesBackTheOldest) {
    PoolData* pool = PoolManager::CreatePool("Projectiles/", "TestBullet", 3);
    eng::GameObject* a = PoolManager::GetObjectFromPool("TestBullet");
    eng::GameObject* b = PoolManager::GetObjectFromPool("TestBullet");
    eng::GameObject* c = PoolManager::GetObjectFromPool("TestBullet");
    ASSERT_TRUE(a && b && c);
    EXPECT_TRUE(a->activeInHierarchy());
    // A copy in use must leave the holder, because under an inactive parent it could not be active
    // in the hierarchy.
    EXPECT_EQ(a->transform().parent(), nullptr);
    a->AddComponent<BulletFlight>();
    // Three copies are out and none is free, so the fourth request recalls the oldest, a.
    eng::GameObject* d = PoolManager::GetObjectFromPool("TestBullet");
    EXPECT_EQ(d, a);
    EXPECT_EQ(pool->inUseObjects.size(), 3u);
    // A recalled copy joins the back of the list as the newest, which makes the order b, c, a; the
    // next recall would take b.
    EXPECT_EQ(pool->inUseObjects.back().Get(), a);
    EXPECT_EQ(pool->freeObjects.size(), 0u);
    engine->RunFrames(1);
    EXPECT_EQ(a->GetComponent<BulletFlight>(), nullptr);  // stripped on the way back

    // With forceReturn off, a pool with nothing free gives null and leaves the copies to their
    // users.
    pool->forceReturn = false;
    EXPECT_EQ(PoolManager::GetObjectFromPool("TestBullet"), nullptr);
    // With allowNew on, the pool makes a further copy instead, so four are in use although it was
    // created with three.
    pool->allowNew = true;
    EXPECT_NE(PoolManager::GetObjectFromPool("TestBullet"), nullptr);
    EXPECT_EQ(pool->inUseObjects.size(), 4u);
}

TEST_F(PoolManagerTest, ReturningStripsReparentsAndDeactivates) {
    PoolData* pool = PoolManager::CreatePool("Projectiles/", "TestBullet", 2);
    eng::GameObject* stranger = eng::GameObject::Create("Stranger");
    stranger->AddComponent<BulletFlight>();
    // The stranger did not come from this pool, yet it is taken in under the given name: 2 free
    // copies become 3.
    PoolManager::ReturnObjectToPool("TestBullet", *stranger);
    engine->RunFrames(1);
    EXPECT_EQ(pool->freeObjects.size(), 3u);
    EXPECT_EQ(stranger->transform().parent(), &pool->holder->transform());
    EXPECT_FALSE(stranger->activeSelf());
    EXPECT_EQ(stranger->GetComponent<BulletFlight>(), nullptr);
}

// A projectile that ends twice (a hit, then its life time) must not come out of the pool twice.
TEST_F(PoolManagerTest, ReturningTwiceKeepsOneFreeCopy) {
    PoolData* pool = PoolManager::CreatePool("Projectiles/", "TestBullet", 2);
    eng::GameObject* bullet = PoolManager::GetObjectFromPool("TestBullet");
    ASSERT_TRUE(bullet);
    PoolManager::ReturnObjectToPool("TestBullet", *bullet);
    // The first return already brought the free list back to 2, so the second must change nothing.
    PoolManager::ReturnObjectToPool("TestBullet", *bullet);
    EXPECT_EQ(pool->freeObjects.size(), 2u);
    eng::GameObject* first = PoolManager::GetObjectFromPool("TestBullet");
    eng::GameObject* second = PoolManager::GetObjectFromPool("TestBullet");
    // Had the bullet been listed twice, these two requests could have given the same object to two
    // users.
    EXPECT_NE(first, second);
    EXPECT_EQ(pool->inUseObjects.size(), 2u);
}

// Someone destroyed a copy this frame: handed out, it would vanish at the frame's end in the
// taker's hands.
TEST_F(PoolManagerTest, ACopyBeingDestroyedIsNeverHandedOut) {
    PoolData* pool = PoolManager::CreatePool("Projectiles/", "TestBullet", 3);
    // The Ref turns false once its object is destroyed, where a plain pointer would be left
    // dangling.
    eng::Ref<eng::GameObject> doomedFree = pool->freeObjects[0];
    eng::Destroy(doomedFree.Get());
    std::vector<eng::Ref<eng::GameObject>> taken;
    // Of the three copies one is doomed, so two requests use up what can still be handed out.
    for (int i = 0; i < 2; ++i) taken.emplace_back(PoolManager::GetObjectFromPool("TestBullet"));
    // Full now: the oldest in use comes back, unless it is being destroyed too.
    eng::Destroy(taken[0].Get());
    eng::Ref<eng::GameObject> reused(PoolManager::GetObjectFromPool("TestBullet"));
    // The oldest in use, taken[0], is doomed as well, so the recall passes over it and settles on
    // the next oldest.
    EXPECT_EQ(reused.Get(), taken[1].Get());
    for (const auto& t : taken) EXPECT_NE(t.Get(), doomedFree.Get());
    // The frame carries out both destructions; the reused copy has to outlive it.
    engine->RunFrames(1);
    EXPECT_TRUE(reused);
    EXPECT_TRUE(reused->activeInHierarchy());
}

TEST_F(PoolManagerTest, ReplacingAPoolLeavesItsCopiesInUseToTheirUsers) {
    PoolManager::CreatePool("Projectiles/", "TestBullet", 2);
    eng::Ref<eng::GameObject> flying(PoolManager::GetObjectFromPool("TestBullet"));
    PoolData* replaced = PoolManager::CreatePool("Projectiles/", "TestBullet", 2);
    // The frame removes the replaced pool's holder. The flying copy survives because it was moved
    // out from under that holder when it was taken.
    engine->RunFrames(1);
    ASSERT_TRUE(flying);
    EXPECT_TRUE(flying->activeInHierarchy());
    EXPECT_EQ(eng::GameObject::Find("Pools")->transform().childCount(), 1) << "one holder";
    // It comes back to the new pool, and the new pool may take it back when full.
    PoolManager::ReturnObjectToPool("TestBullet", *flying);
    // The new pool's own 2 copies and the one adopted from the old pool make 3.
    EXPECT_EQ(replaced->freeObjects.size(), 3u);
    EXPECT_TRUE(replaced->inUseObjects.empty());
    EXPECT_EQ(flying->transform().parent(), &replaced->holder->transform());
}

// Listed in both, one copy would be handed out by two pools at once.
TEST_F(PoolManagerTest, ACopyReturnedUnderAnotherPoolsNameGoesHome) {
    PoolData* bullets = PoolManager::CreatePool("Projectiles/", "TestBullet", 2);
    PoolData* grenades = PoolManager::CreatePool("Projectiles/", "TestGrenade", 2);
    eng::GameObject* bullet = PoolManager::GetObjectFromPool("TestBullet");
    ASSERT_TRUE(bullet);
    // The pool that owns the copy decides, not the name passed in: the bullet goes back to its own
    // list, and the grenade pool stays at 2.
    PoolManager::ReturnObjectToPool("TestGrenade", *bullet);
    EXPECT_EQ(bullets->freeObjects.size(), 2u);
    EXPECT_TRUE(bullets->inUseObjects.empty());
    EXPECT_EQ(grenades->freeObjects.size(), 2u);
    EXPECT_FALSE(grenades->Holds(*bullet));
    EXPECT_EQ(bullet->transform().parent(), &bullets->holder->transform());
}

TEST_F(PoolManagerTest, UnknownPoolsYieldNoneAndLogOnlyInDebug) {
    eng::LogCapture capture;
    EXPECT_EQ(PoolManager::GetObjectFromPool("Nope"), nullptr);
    EXPECT_TRUE(capture.lines().empty());
    PoolManager::state().debug = true;
    EXPECT_EQ(PoolManager::GetObjectFromPool("Nope"), nullptr);
    EXPECT_TRUE(capture.Contains("There is no pool with this name: Nope"));
    eng::Ref<eng::GameObject> orphan(eng::GameObject::Create("Orphan"));
    // With no pool to take it, the object is destroyed rather than left in the scene, which is why
    // it is held by a Ref.
    PoolManager::ReturnObjectToPool("Nope", *orphan);
    engine->RunFrames(1);
    EXPECT_FALSE(orphan);
    EXPECT_TRUE(capture.Contains("This object will be destroyed instead."));
}

TEST_F(PoolManagerTest, ResetDestroysEveryPool) {
    PoolManager::CreatePool("Projectiles/", "TestBullet", 2);
    // Reset also destroys copies in use, unlike replacing a pool, which leaves them to their
    // users.
    eng::Ref<eng::GameObject> taken(PoolManager::GetObjectFromPool("TestBullet"));
    PoolManager::Reset();
    engine->RunFrames(1);
    EXPECT_FALSE(taken);
    EXPECT_FALSE(PoolManager::DoesPoolExist("TestBullet"));
    EXPECT_EQ(eng::GameObject::Find("TestBullet_Pool"), nullptr);
}

using LoaderTest = test::EngineTest;

TEST_F(LoaderTest, CopiesAreNamedAfterTheSecondSegment) {
    eng::GameObject* g = Loader::LoadGameObject("Projectiles/TestBullet_Prefab");
    ASSERT_TRUE(g);
    // The name is the part behind the slash, so the folder does not show up in it.
    EXPECT_EQ(g->name(), "TestBullet_Prefab");
    EXPECT_EQ(Loader::LoadGameObject("Projectiles/Nothing_Prefab"), nullptr);
    EXPECT_TRUE(Loader::LoadTextFile("Scenes/TestOther").has_value());
    EXPECT_FALSE(Loader::LoadTextFile("Scenes/NoFile").has_value());
}

TEST_F(LoaderTest, AssetsComeFromTheirFolders) {
    EXPECT_NE(Loader::LoadMaterial("Test/Crate"), nullptr);
    EXPECT_NE(Loader::LoadTexture("Test/Logo"), nullptr);
    auto clip = Loader::LoadAudio("SFX/Test/Tone_SFX");
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->length(), 0.0f);
    EXPECT_NE(Loader::LoadPhysicMaterial("ObjectPhysics_Material"), nullptr);
    eng::LogCapture quiet;
    EXPECT_EQ(Loader::LoadMaterial("Test/Nothing"), nullptr);
    EXPECT_EQ(Loader::LoadTexture("Test/Nothing"), nullptr);
    EXPECT_EQ(Loader::LoadAudio("SFX/Test/Nothing_SFX"), nullptr);
    EXPECT_EQ(Loader::LoadPhysicMaterial("Nothing"), nullptr);

    // Any resource: its folder says what it is.
    EXPECT_TRUE(std::holds_alternative<eng::MaterialPtr>(Loader::LoadObject("Materials/Test/Crate")));
    // LoadObject takes the path with its top folder, which selects the type held by the result.
    // The typed loaders above are given the path without it: LoadAudio gets "SFX/Test/Tone_SFX".
    EXPECT_TRUE(std::holds_alternative<std::shared_ptr<eng::AudioClip>>(Loader::LoadObject("Audio/SFX/Test/Tone_SFX")));
    // A prefab path yields a new object in the scene, named like one from LoadGameObject.
    auto copy = Loader::LoadObject("Prefabs/Projectiles/TestBullet_Prefab");
    ASSERT_TRUE(std::holds_alternative<eng::GameObject*>(copy));
    EXPECT_EQ(std::get<eng::GameObject*>(copy)->name(), "TestBullet_Prefab");
    EXPECT_TRUE(std::holds_alternative<std::string>(Loader::LoadObject("Scenes/TestOther")));
    // An empty result stands for both kinds of miss: a known folder without that resource, and a
    // folder that maps to no type.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(Loader::LoadObject("Materials/Test/Nothing")));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(Loader::LoadObject("Nowhere/Nothing")));
}

TEST_F(LoaderTest, TransformResets) {
    auto* parent = eng::GameObject::Create("P");
    parent->transform().SetPosition({3, 0, 0});
    auto* g = eng::GameObject::Create("G");
    g->transform().SetPosition({1, 2, 3});
    g->transform().SetLocalScale({2, 2, 2});
    g->transform().SetEulerAngles({0, 30, 0});
    TransformExtensions::ResetToParent(g->transform(), *parent);
    EXPECT_EQ(g->transform().parent(), &parent->transform());
    // The object takes its new parent's place, so its world position is the parent's (3, 0, 0) and
    // its own (1, 2, 3) is gone.
    EXPECT_EQ(g->transform().position(), eng::Vec3(3, 0, 0));
    EXPECT_EQ(g->transform().localScale(), eng::Vec3::One());
    g->transform().SetLocalScale({2, 2, 2});
    TransformExtensions::ResetExcludeScale(g->transform());
    // This reset goes to the world origin, not back to the parent's place at x 3, and keeps the
    // scale of 2.
    EXPECT_EQ(g->transform().position(), eng::Vec3::Zero());
    EXPECT_EQ(g->transform().localScale(), eng::Vec3(2, 2, 2));
}

}  // namespace
}  // namespace brakk
