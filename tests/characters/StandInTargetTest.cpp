// The stand-in in the shipped city, driven by scripted keys: the city's edge holds it on every
// side, and falling out of the world brings it back to the spawn point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "characters/StandInTarget.h"
#include "engine/math/Quat.h"
#include "flow/StartUpFixture.h"

namespace brakk::test {
namespace {

// Where the shipped city ends: the facades of the edge terraces and the quay's parapet.
constexpr float kEdgeEast = 208.5f, kEdgeNorth = 208.5f, kQuayParapet = -211.4f;

class StandInTest : public StartUpTest {
protected:
    void SetUp() override {
        StartUpTest::SetUp();
        BootToGame();
        standIn = eng::GameObject::Find("StandIn");
        ASSERT_NE(standIn, nullptr);
        ASSERT_TRUE(standIn->GetComponent<StandInTarget>()->placed());
    }

    void PutAt(const eng::Vec3& position, float yaw) {
        standIn->transform().SetPositionAndRotation(position, eng::Quat::Euler(0, yaw, 0));
    }
    eng::Vec3 Position() const { return standIn->transform().position(); }

    eng::GameObject* standIn = nullptr;
};

struct Walk {
    const char* toward;
    eng::Vec3 from;
    float yaw;
};

TEST_F(StandInTest, WalkingOutOfTownEndsAtTheCitysEdgeOnEverySide) {
    const Walk walks[] = {
        {"north up the middle street", {0, 0.1f, 150}, 0},
        {"south to the harbour", {0, 0.1f, -150}, 180},
        {"east along the middle cross street", {150, 0.1f, 0}, 90},
        {"west along the middle cross street", {-150, 0.1f, 0}, 270},
        {"off the ring road into the north-east corner", {198, 0.1f, 190}, 45},
        {"into the corner of the quay and the east terrace", {198, 0.1f, -190}, 135},
        {"into the corner of the quay and the west terrace", {-198, 0.1f, -190}, 225},
    };
    for (const Walk& w : walks) {
        SCOPED_TRACE(w.toward);
        PutAt(w.from, w.yaw);
        // Twelve seconds at walking pace: over 80 m, well past the edge if nothing stopped it.
        Play(eng::InputScript().At(0).KeyDown(eng::Key::UpArrow).At(720).KeyUp(eng::Key::UpArrow));
        engine->RunFrames(722);
        eng::Vec3 p = Position();
        EXPECT_LT(std::abs(p.x), kEdgeEast);
        EXPECT_LT(p.z, kEdgeNorth);
        EXPECT_GT(p.z, kQuayParapet);
        EXPECT_NEAR(p.y, 0.16f, 0.15f) << "on the pavement, neither over the edge nor fallen";
        // It got as far as the edge and was not held up on the way.
        float toEdge = std::min({kEdgeEast - std::abs(p.x), kEdgeNorth - p.z, p.z - kQuayParapet});
        EXPECT_LT(toEdge, 1.0f);
    }
}

TEST_F(StandInTest, FallingOutOfTheWorldPutsItBackAtTheSpawnPoint) {
    eng::GameObject* spawn = eng::GameObject::Find("Mission/Mission1/BrakkSpawn");
    ASSERT_NE(spawn, nullptr);
    eng::Vec3 home = spawn->transform().position();
    const Walk drops[] = {
        {"from under the road", {0, -5, -20}, 0},
        {"from high above, beyond the end of the ground", {2000, 40, 2000}, 90},
    };
    for (const Walk& d : drops) {
        SCOPED_TRACE(d.toward);
        PutAt(d.from, d.yaw);
        float lowest = d.from.y;
        ASSERT_TRUE(engine->RunUntil([&] {
            lowest = std::min(lowest, Position().y);
            return (Position() - home).Length() < 0.5f;
        }, 300)) << "still falling at " << Position().y;
        EXPECT_LT(lowest, -20.0f) << "it fell first";
        EXPECT_GT(lowest, -30.0f) << "and was caught soon after leaving the world";
        // Back on the road it stands, and the keys walk it on.
        engine->RunFrames(30);
        EXPECT_NEAR(Position().y, home.y, 0.2f);
        Play(eng::InputScript().At(0).KeyDown(eng::Key::UpArrow).At(30).KeyUp(eng::Key::UpArrow));
        engine->RunFrames(32);
        EXPECT_GT(Position().z - home.z, 2.0f);
        EXPECT_NEAR(Position().y, home.y, 0.2f);
    }
}

}  // namespace
}  // namespace brakk::test
