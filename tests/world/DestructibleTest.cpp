// Breakable props and buildings: which record and behaviour a level object gets from its name,
// a prop's way from whole to debris to gone, a building's collapse and what stood on it.
#include <gtest/gtest.h>

#include <map>

#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "core/data/ManagerTable.h"
#include "core/data/Notices.h"
#include "engine/log/Log.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "support/GameFixture.h"
#include "world/DestroyedNotices.h"
#include "world/DestructibleBuilding.h"
#include "world/DestructibleManager.h"
#include "world/Loader.h"

namespace brakk::test {
namespace {

// Turns boxes into breakable props and buildings through DestructibleManager, damages them and
// follows them until they are gone. SetUp loads the shipped records and sets up the mission's
// managers before any box is made. Results arrive in two ways: from the components and scene tree
// directly, and from the TargetDestroyed and PickUpsDropped notices, which a listener object
// collects in reported and dropped. Those lists keep growing within a test, so a test that breaks
// several things must clear them or count on from what is there.
class DestructibleTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Data::Initialize(GlobalsWith({}), ReadContentFile("Data/Shared.txt"));
        ManagerTable::SetupMission();
        listener = eng::GameObject::Create("Listener");
        Notices<TargetDestroyed>::Listen(*listener, [this](const TargetDestroyed& t) { reported.push_back(t); });
        Notices<PickUpsDropped>::Listen(*listener, [this](const PickUpsDropped& p) { dropped.push_back(p); });
    }
    // A shape of the city's kind: a box scaled to size, with its collider.
    eng::GameObject* Box(const std::string& name, const eng::Vec3& at, const eng::Vec3& size,
                         eng::GameObject* parent = nullptr) {
        auto* g = eng::GameObject::Create(name, parent ? &parent->transform() : nullptr);
        g->transform().SetPosition(at);
        // The mesh and collider are unit boxes stretched by this scale, so size is the box's full
        // extent in metres and at is its centre.
        g->transform().SetLocalScale(size);
        g->AddComponent<eng::MeshFilter>()->SetMesh(eng::Primitives::Shared(eng::PrimitiveType::Box));
        g->AddComponent<eng::MeshRenderer>()->isStatic = true;
        g->AddComponent<eng::BoxCollider>();
        return g;
    }
    // Only the damage is set, and every other field keeps its default, so the outcome depends on
    // the amount alone.
    static ProjectileData Shot(float damage) {
        ProjectileData p;
        p.damage = damage;
        return p;
    }
    eng::GameObject* listener = nullptr;
    std::vector<TargetDestroyed> reported;
    std::vector<PickUpsDropped> dropped;
};

// The part of the name before the underscore picks the record, and trailing digits do not count:
// Building01_2_2 finds Building. A name without a record falls back by kind, Lamppost to Default
// and Shed to Building. Asking for DestructibleBuilding is not enough to get one: Crate_9 and
// Shed_4 receive the plain behaviour.
TEST_F(DestructibleTest, TheNameChoosesTheRecordAndTheKindTheBehaviour) {
    struct Case {
        const char* name;
        const char* type;
        const char* exclude;
        const char* component;
        const char* key;  // "" when left alone
        bool building;
    } cases[] = {
        {"RedBarrel_2_3_7", "Dynamic", "None", "Destructible", "RedBarrel", false},
        {"Crate", "Dynamic", "None", "Destructible", "Crate", false},
        {"Lamppost_1", "Dynamic", "None", "Destructible", "Default", false},
        {"Building01_2_2", "Building", "None", "DestructibleBuilding", "Building", true},
        {"Crate_9", "Building", "None", "DestructibleBuilding", "Crate", false},
        {"Shed_4", "Building", "None", "DestructibleBuilding", "Building", false},
        {"Skip_this", "Dynamic", "Skip", "Destructible", "", false},
        {"Crate_skip", "Dynamic", "skip", "Destructible", "Skip", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::GameObject* g = Box(c.name, {0, 0.5f, 0}, {1, 1, 1});
        DestructibleManager::AddDestructible(*g, c.type, c.exclude, c.component);
        auto* d = g->GetComponent<Destructible>();
        // An empty key marks the case where the exclude word matches and no record bears the name,
        // so no component may be added.
        if (!*c.key) {
            EXPECT_EQ(d, nullptr);
            continue;
        }
        // Here Skip is a marker within this table and not a record name: the case only asks that a
        // component exists.
        if (std::string(c.key) == "Skip") {
            EXPECT_NE(d, nullptr) << "a name with a record is never excluded";
            continue;
        }
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->destructible, c.key);
        EXPECT_EQ(d->destructibleData.type, c.key);
        // GetComponent finds the building kind through its base class too, so the cast is what
        // tells the two apart.
        EXPECT_EQ(dynamic_cast<DestructibleBuilding*>(d) != nullptr, c.building);
        EXPECT_EQ(g->layer(), c.building ? eng::layer::Buildings : eng::layer::Destructibles);
        // The next case uses the same spot, so this box is removed and a frame run before it is
        // made.
        eng::Destroy(g);
        engine->RunFrames(1);
    }

    // Without CreateDestructibles nothing is made, though the debris holder is.
    GameData::state().createDestructibles = false;
    auto* holder = eng::GameObject::Create("Misc");
    Box("RedBarrel_1", {0, 0.5f, 0}, {1, 1, 1}, holder);
    // This goes through the children of a holder, where the switch is expected to stop the work,
    // though RedBarrel_1 would otherwise match a record.
    DestructibleManager::AddDestructiblesFromChildren(*holder);
    EXPECT_EQ(holder->GetComponentInChildren<Destructible>(), nullptr);
    EXPECT_NE(eng::GameObject::Find("Debris"), nullptr);
}

TEST_F(DestructibleTest, APropBreaksIntoDebrisThatExplodesDropsReportsAndGoes) {
    auto* misc = eng::GameObject::Create("Misc");
    Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    for (const char* name : {"Crate_1", "RedBarrel_1", "Safe_1"}) {
        SCOPED_TRACE(name);
        // The listener lives through all three rounds, so without clearing, the counts of the
        // second prop would include the first.
        reported.clear();
        dropped.clear();
        // The box is 1 m high with its centre at 0.66, so its underside hangs 0.16 m above the
        // ground's top. Attaching has to bridge that gap.
        eng::GameObject* prop = Box(name, {0, 0.66f, 0}, {1, 1, 1}, misc);
        // The last argument asks for each prop to be attached to what lies below it, which moves
        // it from Misc to Ground.
        DestructibleManager::AddDestructiblesFromChildren(*misc, "Dynamic", "None", "Destructible", true);
        auto* d = prop->GetComponent<Destructible>();
        ASSERT_NE(d, nullptr);
        // The record is copied because its values are still needed after the prop has changed into
        // debris.
        const DestructibleData record = d->destructibleData;
        float health = record.health;
        EXPECT_FALSE(d->Damage(Shot(health * 0.5f), HitData{})) << "half its health leaves it whole";
        EXPECT_TRUE(reported.empty());
        EXPECT_EQ(prop->transform().parent()->gameObject().name(), "Ground") << "attached to what lies below";
        // Damage adds up: half the health is already gone, so a shot worth the full health is more
        // than enough. The call returns true only for the blow that breaks the prop, not for the
        // one before or after it.
        EXPECT_TRUE(d->Damage(Shot(health), HitData{}));
        EXPECT_FALSE(d->Damage(Shot(health), HitData{})) << "debris takes no more damage";

        EXPECT_TRUE(d->destructibleData.destroyed);
        EXPECT_EQ(prop->transform().parent()->gameObject().name(), "Debris");
        auto* body = prop->GetComponent<eng::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_FALSE(body->isKinematic);
        // Comparing the material itself shows that the debris uses the loaded one and not a copy
        // of its own.
        EXPECT_EQ(prop->GetComponent<eng::MeshRenderer>()->sharedMaterial(), Loader::LoadMaterial("Effects/Debris_Material"));
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_EQ(reported[0].type, record.type);
        EXPECT_EQ(reported[0].score, record.score);
        // A record without pick-ups sends no notice at all, not one with an empty list.
        EXPECT_EQ(dropped.size(), record.pickUps.empty() ? 0u : 1u);
        if (!dropped.empty()) {
            EXPECT_EQ(dropped[0].pickUps, record.pickUps);
        }

        // The raw prop pointer must not be used once the debris is destroyed, so a Ref watches for
        // that.
        eng::Ref<eng::GameObject> debris = prop;
        float y = prop->transform().position().y;
        engine->RunFrames(20);
        ASSERT_TRUE(debris);
        EXPECT_GT(prop->transform().position().y, y + 1) << "thrown up";
        // Lifetime is in seconds and is turned into frames at 60 a second. The 20 frames already
        // run give a margin of a third of a second.
        engine->RunFrames(static_cast<int>(record.lifetime * 60));
        EXPECT_FALSE(debris) << "gone after its lifetime";
    }
    ASSERT_NE(eng::GameObject::Find("Effects"), nullptr);
}

TEST_F(DestructibleTest, ABuildingBreaksWhatStandsOnItSinksForItsHeightAndCountsOnceGone) {
    Box("Ground", {0, -0.5f, 0}, {200, 1, 200});
    auto* buildings = eng::GameObject::Create("Buildings");
    // The centre is at 15 and the height is 30, so the tower stands with its foot at 0 and its
    // roof at 30.
    eng::GameObject* tower = Box("Building00_1_1", {0, 15, 0}, {20, 30, 20}, buildings);
    auto* misc = eng::GameObject::Create("Misc");
    // The crate's underside is at 30.51 - 0.5 = 30.01, one centimetre above the roof and within
    // the tower's 20 m footprint.
    eng::GameObject* barrel = Box("Crate_roof", {3, 30.51f, 2}, {1, 1, 1}, misc);
    DestructibleManager::AddDestructiblesFromChildren(*buildings, "Building", "None", "DestructibleBuilding");
    DestructibleManager::AddDestructiblesFromChildren(*misc, "Dynamic", "None", "Destructible", true);
    auto* building = tower->GetComponent<DestructibleBuilding>();
    ASSERT_NE(building, nullptr);
    EXPECT_FLOAT_EQ(building->height, 30);
    ASSERT_EQ(barrel->transform().parent(), &tower->transform()) << "the crate stands on the roof";

    building->Damage(Shot(building->destructibleData.health + 1), HitData{});
    // The collapse takes two steps. The blow only sets HIT_DESTROY, and the next frame breaks what
    // is attached and moves on to DESTROY, so nothing has been reported yet at this point.
    EXPECT_EQ(building->state, DestructibleBuilding::State::HIT_DESTROY);
    EXPECT_TRUE(reported.empty());
    engine->RunFrames(1);
    ASSERT_EQ(reported.size(), 1u) << "what stood on it broke the next frame";
    EXPECT_EQ(reported[0].type, "Crate");
    EXPECT_TRUE(barrel->GetComponent<Destructible>()->destructibleData.destroyed);
    EXPECT_EQ(building->state, DestructibleBuilding::State::DESTROY);
    // The dust is held by its own Ref because it outlives the building, and the emitter can no
    // longer be reached through the component once that is gone.
    eng::Ref<eng::GameObject> dust = building->destructionEmitter.Get();
    ASSERT_TRUE(dust);
    EXPECT_NEAR(dust->transform().position().y, 0, 0.01f) << "the dust rises from its foot, not its middle";
    EXPECT_NEAR(dust->transform().localScale().x, 23.5f, 0.01f) << "over its footprint and a little more";

    // 30 m at 7.5 m a second: four seconds, trembling round where it stood.
    eng::Ref<eng::GameObject> ref = tower;
    engine->RunFrames(120);
    ASSERT_TRUE(ref);
    // After 120 frames, or 2 s, the tower has sunk 15 m and its centre is near y = 0. The
    // tolerance covers the frame or so around the start.
    EXPECT_NEAR(tower->transform().position().y, 15 - 7.5f * 2, 0.5f);
    eng::Vec3 p = tower->transform().position();
    // The tower started at x = z = 0, so this length is how far the trembling has carried it, at
    // most about 1 m to any side.
    EXPECT_LE(std::hypot(p.x, p.z), 1.01f);
    EXPECT_EQ(reported.size(), 1u) << "not counted while it sinks";
    // Sinking 30 m takes 240 frames. With the 1 and 120 already run this makes 247, just past the
    // end.
    engine->RunFrames(126);
    EXPECT_FALSE(ref);
    ASSERT_EQ(reported.size(), 2u);
    // The order matters: the crate was reported first, in the frame after the blow, and the
    // building follows only when it has gone.
    EXPECT_EQ(reported[1].type, "Building");
    engine->RunFrames(80);
    EXPECT_FALSE(dust) << "the dust settles";
}

TEST_F(DestructibleTest, ABuildingWithNothingToMeasureStaysWholeAndSaysSo) {
    auto* buildings = eng::GameObject::Create("Buildings");
    auto* hollow = eng::GameObject::Create("Building02_0_0", &buildings->transform());
    // Unlike Box, this gives the filter no mesh, so there are no bounds from which a height could
    // be taken. The object is then left without a component, and one log line names it.
    hollow->AddComponent<eng::MeshRenderer>();
    hollow->AddComponent<eng::MeshFilter>();
    eng::LogCapture log;
    DestructibleManager::AddDestructiblesFromChildren(*buildings, "Building", "None", "DestructibleBuilding");
    EXPECT_EQ(hollow->GetComponent<Destructible>(), nullptr);
    EXPECT_EQ(log.Count("Building02_0_0"), 1);
}

}  // namespace
}  // namespace brakk::test
