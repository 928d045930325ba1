// The motor's rules one step at a time, with the clock set by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "characters/CharacterMotor.h"
#include "characters/MotorNotifications.h"
#include "characters/WalkingCharacterSettings.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

namespace {

using brakk::CharacterMotor;
using brakk::test::MotorNotifications;
using eng::Vec3;
using Transfer = CharacterMotor::MovementTransferOnJump;

void ExpectVecNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Drives the motor's methods directly, running no frames except in the last test, so a result
// comes from one call at a known time. The notifications component sits on the same object and
// counts the messages the motor sends, which is how jumps and launches are noticed.
class MotorRulesTest : public brakk::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        character = eng::GameObject::Create("Character");
        capsule = character->AddComponent<eng::CharacterController>();
        motor = character->AddComponent<CharacterMotor>();
        notes = character->AddComponent<MotorNotifications>();
        // At 0.02 s a step, gravity 10 changes the speed by 0.2 and an acceleration of 30 by 0.6;
        // the expected values below rest on this.
        SetClock(10.0f, 0.02f);
    }
    static void SetClock(float now, float dt) {
        eng::TimeState& t = eng::Time::state();
        t.time = now;
        t.fixedTime = now;
        t.deltaTime = dt;
        t.fixedDeltaTime = dt;
    }
    void StandOnFlatGround() {
        motor->grounded = true;
        motor->groundNormal = Vec3::Up();
    }
    void CharacterSettings(float speed, float jumpHeight) {
        brakk::test::GiveWalkingCharacterSettings(*capsule, *motor, speed, jumpHeight);
    }

    eng::GameObject* character = nullptr;
    eng::CharacterController* capsule = nullptr;
    CharacterMotor* motor = nullptr;
    MotorNotifications* notes = nullptr;
};

TEST_F(MotorRulesTest, AttachesToItsCapsuleAndTransform) {
    EXPECT_EQ(motor->controller.Get(), capsule);
    EXPECT_EQ(motor->tr, &character->transform());
}

// The speed is the square root of 2 times gravity times height: 2 * 10 * 1 gives the root of 20, 2
// * 80 * 10 gives 1600 and so 40. The take-off replaces the vertical speed, so the -1 going in
// does not lower the result, while the sideways 2 is kept.
TEST_F(MotorRulesTest, TakeOffSpeedFollowsGravityAndBaseHeight) {
    struct Case {
        float gravity, baseHeight, speed;
    } cases[] = {{10, 1, std::sqrt(20.0f)}, {80, 10, 40}};
    for (const Case& c : cases) {
        motor->movement.gravity = c.gravity;
        motor->jumping.baseHeight = c.baseHeight;
        EXPECT_NEAR(motor->CalculateJumpVerticalSpeed(c.baseHeight), c.speed, 1e-4f);

        StandOnFlatGround();
        motor->jumping.jumping = false;
        motor->inputJump = true;
        // -100 stands for no press remembered, so the held button counts as a fresh press at time
        // 10. After the take-off it reads -100 again, because the jump uses the press up.
        motor->jumping.lastButtonDownTime = -100;
        Vec3 v = motor->ApplyGravityAndJumping({2, -1, 0});
        EXPECT_NEAR(v.y, c.speed, 1e-4f) << "gravity " << c.gravity;
        EXPECT_EQ(v.x, 2.0f);
        EXPECT_FALSE(motor->grounded);
        EXPECT_TRUE(motor->IsJumping());
        EXPECT_TRUE(motor->jumping.holdingJumpButton);
        EXPECT_EQ(motor->jumping.lastStartTime, 10.0f);
        EXPECT_EQ(motor->jumping.lastButtonDownTime, -100.0f);
        motor->inputJump = false;
    }
    EXPECT_EQ(notes->Count("OnJump"), 2);
}

// A press at 19.81 still counts at the landing at 20, one at 19.79 has run out. Letting go in the
// air at 19.95 forgets the press made at 19.9. In the last row press and landing share the same
// moment, and the jump starts at once.
TEST_F(MotorRulesTest, JumpPressIsBufferedForJustUnderAFifthOfASecondWhileHeld) {
    struct Case {
        float pressedBefore;
        bool releasedInBetween;
        bool jumps;
    } cases[] = {{0.19f, false, true}, {0.21f, false, false}, {0.1f, true, false}, {0.0f, false, true}};
    for (const Case& c : cases) {
        motor->grounded = false;
        motor->jumping.jumping = false;
        motor->jumping.lastButtonDownTime = -100;
        motor->movement.velocity = {0, -5, 0};
        const float landing = 20.0f;

        SetClock(landing - c.pressedBefore, 0.02f);
        motor->inputJump = true;
        motor->ApplyGravityAndJumping(motor->movement.velocity);
        if (c.releasedInBetween) {
            SetClock(landing - c.pressedBefore / 2, 0.02f);
            motor->inputJump = false;
            motor->ApplyGravityAndJumping(motor->movement.velocity);
        }

        SetClock(landing, 0.02f);
        StandOnFlatGround();
        Vec3 v = motor->ApplyGravityAndJumping({0, 0, 0});
        EXPECT_EQ(motor->IsJumping(), c.jumps) << "pressed " << c.pressedBefore << " s before landing";
        EXPECT_EQ(v.y > 0, c.jumps);
        EXPECT_EQ(motor->grounded, !c.jumps);
        motor->inputJump = false;
    }
}

// A take-off would clear grounded, so grounded staying true shows that no jump began. The button
// is held through both halves, and jumping is switched back on before control is taken away, so
// each refusal has one cause.
TEST_F(MotorRulesTest, NoJumpWithoutControlOrWithJumpingSwitchedOff) {
    StandOnFlatGround();
    motor->inputJump = true;
    motor->jumping.enabled = false;
    motor->ApplyGravityAndJumping({});
    EXPECT_TRUE(motor->grounded);
    motor->jumping.enabled = true;
    motor->SetControllable(false);
    motor->ApplyGravityAndJumping({});
    EXPECT_TRUE(motor->grounded);
    // Without control no press is remembered either, so regaining control later does not fire it.
    EXPECT_EQ(motor->jumping.lastButtonDownTime, -100.0f);
    EXPECT_EQ(notes->Count("OnJump"), 0);
}

TEST_F(MotorRulesTest, HeldJumpCancelsGravityOnlyInsideItsWindow) {
    // Defaults: take-off speed sqrt(20), so the held part lasts 4.1 / 4.472 = 0.917 s.
    struct Case {
        float sinceTakeOff;
        bool held;
        float expectedVy;
        float baseHeight = 1;
    } cases[] = {{0.5f, true, 3.0f},
                 {0.95f, true, 3.0f - 0.2f},
                 {0.5f, false, 3.0f - 0.2f},
                 // No take-off speed means no held part, not an endless one.
                 {0.5f, true, 3.0f - 0.2f, 0},
                 {0.5f, true, 3.0f - 0.2f, -1}};
    // Under gravity a step takes 3 down to 2.8; inside the window the speed stays 3. A start 0.5 s
    // ago is inside 0.917 s, 0.95 is past it, and letting go ends it early. Base heights of 0 and
    // -1 would lead to a division by zero and the root of a negative number if the formula were
    // applied as it stands.
    for (const Case& c : cases) {
        motor->grounded = false;
        motor->jumping.jumping = true;
        motor->jumping.holdingJumpButton = true;
        motor->jumping.lastStartTime = 10.0f - c.sinceTakeOff;
        motor->jumping.baseHeight = c.baseHeight;
        motor->inputJump = c.held;
        motor->movement.velocity = {0, 3, 0};
        Vec3 v = motor->ApplyGravityAndJumping({0, 3, 0});
        EXPECT_NEAR(v.y, c.expectedVy, 1e-4f) << c.sinceTakeOff << " s, held " << c.held;
    }
}

// The limit shrinks with the steepness of the climb: 45 degrees up halves 10 to 5, straight up
// leaves 0. Moving downhill costs nothing, and in the air the slope of the velocity is ignored, so
// rising in a jump does not slow him.
TEST_F(MotorRulesTest, SlopeOfTheCurrentVelocityScalesTheGroundSpeedLimit) {
    motor->inputMoveDirection = {0, 0, 1};
    struct Case {
        bool grounded;
        Vec3 velocity;
        float speed;
    } cases[] = {{true, {0, 0, 3}, 10},
                 {true, {0, 3, 3}, 5},
                 {true, {0, 3, 0}, 0},
                 {true, {0, -3, 3}, 10},
                 {false, {0, 3, 3}, 10}};
    for (const Case& c : cases) {
        motor->grounded = c.grounded;
        motor->movement.velocity = c.velocity;
        EXPECT_NEAR(motor->GetDesiredHorizontalVelocity().Length(), c.speed, 1e-3f)
            << c.velocity.y << " up, grounded " << c.grounded;
    }
}

TEST_F(MotorRulesTest, JumpLeansTowardSteepGroundOnly) {
    capsule->slopeLimit = 45;
    const Vec3 walkable = Vec3{0, 0.9f, 0.43589f};
    const Vec3 steep = Vec3{0, 0.6f, 0.8f};
    struct Case {
        Vec3 normal;
        Vec3 jumpDir;
    } cases[] = {{walkable, Vec3::Up()}, {steep, Vec3::Slerp(Vec3::Up(), steep, 0.5f)}};
    for (const Case& c : cases) {
        motor->grounded = true;
        motor->groundNormal = c.normal;
        motor->inputJump = true;
        motor->jumping.lastButtonDownTime = -100;
        Vec3 v = motor->ApplyGravityAndJumping({});
        ExpectVecNear(motor->jumping.jumpDir, c.jumpDir);
        // The lean changes the direction and not the strength: the whole take-off speed runs along
        // jumpDir, so a jump off steep ground rises less and moves away from it.
        ExpectVecNear(v, c.jumpDir * std::sqrt(20.0f));
        motor->inputJump = false;
    }
    // Half way between straight up and a normal 53 degrees off the vertical.
    EXPECT_NEAR(Vec3::Angle(Vec3::Up(), motor->jumping.jumpDir), 26.565f, 0.01f);
}

// Riding needs the feature on, a platform that exists, and either ground contact or the locked
// transfer. PermaLocked keeps him on the platform in the air too, but does not make up for a
// missing platform.
TEST_F(MotorRulesTest, RidesThePlatformWhenGroundedOrLockedToIt) {
    auto* platform = eng::GameObject::Create("Platform");
    struct Case {
        bool enabled, grounded, hasPlatform;
        Transfer transfer;
        bool rides;
    } cases[] = {
        {true, true, true, Transfer::PermaTransfer, true},   {true, false, true, Transfer::PermaTransfer, false},
        {true, false, true, Transfer::PermaLocked, true},    {true, true, false, Transfer::PermaLocked, false},
        {false, true, true, Transfer::PermaTransfer, false},
    };
    for (const Case& c : cases) {
        motor->movingPlatform.enabled = c.enabled;
        motor->grounded = c.grounded;
        motor->movingPlatform.activePlatform = c.hasPlatform ? platform : nullptr;
        motor->movingPlatform.movementTransfer = c.transfer;
        EXPECT_EQ(motor->MoveWithPlatform(), c.rides);
    }
    // A destroyed platform is no platform.
    motor->grounded = true;
    motor->movingPlatform.enabled = true;
    motor->movingPlatform.activePlatform = platform;
    world().DestroyImmediate(platform);
    EXPECT_FALSE(motor->MoveWithPlatform());
}

TEST_F(MotorRulesTest, FallingIsCappedAtTheMaximumFallSpeed) {
    struct Case {
        float maxFallSpeed, gravity, vy, expected;
    } cases[] = {{20, 10, -19.9f, -20}, {40, 80, -39.5f, -40}, {40, 80, -10, -11.6f}};
    for (const Case& c : cases) {
        motor->grounded = false;
        motor->movement.maxFallSpeed = c.maxFallSpeed;
        motor->movement.gravity = c.gravity;
        // The fall carries on from movement.velocity and not from the argument, which is zero
        // here. Gravity adds first and the cap follows: -39.5 less 1.6 is -41.1, held at -40,
        // while -10 goes to -11.6 untouched.
        motor->movement.velocity = {0, c.vy, 0};
        EXPECT_NEAR(motor->ApplyGravityAndJumping({}).y, c.expected, 1e-4f);
    }
}

// Length and height of the direction do not count; just the heading over the ground does. At 45
// degrees forward with limits 10 and 5 the result is 1 / sqrt(0.5 / 100 + 0.5 / 25) = 6.32;
// backward the 2 takes the place of the 10 and gives 2.63. The 1e-20 rows check inputs whose
// squares are too small for a normal float, and no heading at all gives 0.
TEST_F(MotorRulesTest, SpeedLimitIsAnEllipseOverTheHorizontalHeading) {
    motor->movement.maxForwardSpeed = 10;
    motor->movement.maxSidewaysSpeed = 5;
    motor->movement.maxBackwardsSpeed = 2;
    struct Case {
        Vec3 direction;
        float limit;
    } cases[] = {
        {{0, 0, 0}, 0},  {{0, 3, 0}, 0},  {{1e-20f, 0, 0}, 5}, {{0, 0, 1e-20f}, 10},  {{0, 0, 100}, 10},
        {{0, 7, 1}, 10}, {{0, 0, -1}, 2}, {{-4, 0, 0}, 5},     {{3, 0, 3}, 6.32456f}, {{1, 0, -1}, 2.62613f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(motor->MaxSpeedInDirection(c.direction), c.limit, 1e-4f)
            << c.direction.x << "," << c.direction.y << "," << c.direction.z;

    // A standing character (all limits 0) gets no speed rather than a broken number.
    motor->movement.maxForwardSpeed = motor->movement.maxSidewaysSpeed = motor->movement.maxBackwardsSpeed = 0;
    EXPECT_EQ(motor->MaxSpeedInDirection({1, 0, 1}), 0.0f);
}

// The vector is turned onto the slope, not squashed: 5 along a 30 degree ramp becomes 2.5 up and
// 4.33 forward, still 5 long. An upward part in the wish therefore ends up as ground speed: (0,
// 13, 9.1) on flat ground comes out as 15.87 along z.
TEST_F(MotorRulesTest, GroundProjectionKeepsHeadingAndFullLength) {
    const Vec3 rampUpTowardZ{0, std::cos(0.5236f), -std::sin(0.5236f)};  // 30 degrees
    struct Case {
        Vec3 h, normal, expected;
    } cases[] = {
        {{0, 0, 5}, Vec3::Up(), {0, 0, 5}},
        {{0, 0, 5}, rampUpTowardZ, {0, 2.5f, 4.3301f}},
        {{0, 0, -5}, rampUpTowardZ, {0, -2.5f, -4.3301f}},
        {{0, 13, 9.1f}, Vec3::Up(), {0, 0, 13 * std::sqrt(1.49f)}},
        {{0, 0, 0}, Vec3::Up(), {0, 0, 0}},
    };
    for (const Case& c : cases) ExpectVecNear(CharacterMotor::AdjustGroundVelocityToNormal(c.h, c.normal), c.expected);
}

// The avatar's input has y at 1 beside 0.7 along the ground, and that is the vector used here. At
// speed 13 it is 13 * sqrt(1.49) = 15.87 long, and on the ground that whole length is laid along
// the surface. With PermaTransfer or in the air the height adds nothing, leaving 13 * 0.7 = 9.1.
TEST_F(MotorRulesTest, VerticalInputPartRaisesGroundSpeedButNotAirSpeed) {
    CharacterSettings(13, 10);
    // Platform support with permanent transfer flattens the wish before the ground projection.
    struct Case {
        bool grounded;
        Transfer transfer;
        float expectedLength;
    } cases[] = {{true, Transfer::InitTransfer, 13 * std::sqrt(1.49f)},
                 {true, Transfer::None, 13 * std::sqrt(1.49f)},
                 {true, Transfer::PermaTransfer, 9.1f},
                 {false, Transfer::InitTransfer, 9.1f}};
    for (const Case& c : cases) {
        motor->grounded = c.grounded;
        motor->groundNormal = c.grounded ? Vec3::Up() : Vec3::Zero();
        motor->movingPlatform.movementTransfer = c.transfer;
        motor->movement.velocity = Vec3::Zero();
        motor->inputMoveDirection = {0, 1, 0.7f};
        Vec3 v = motor->ApplyInputVelocityChange(Vec3::Zero());
        float length = c.grounded ? v.Length() : Vec3{v.x, 0, v.z}.Length();
        EXPECT_NEAR(length, c.expectedLength, 1e-3f) << "grounded " << c.grounded;
        EXPECT_NEAR(v.x, 0, 1e-5f);
        EXPECT_GT(v.z, 0);
    }
}

TEST_F(MotorRulesTest, InputFollowsTheCharactersFacing) {
    CharacterSettings(13, 10);
    StandOnFlatGround();
    // Yaw 90 turns his forward to +x, so +x meets the forward limit of 13 and -x the backward
    // limit of 4. Read in world axes both would be sideways moves.
    character->transform().SetRotation(eng::Quat::Euler(0, 90, 0));
    // Forward and backward limits differ, so the local frame decides which one applies.
    motor->movement.maxBackwardsSpeed = 4;
    motor->inputMoveDirection = {1, 0, 0};  // the character's forward
    ExpectVecNear(motor->ApplyInputVelocityChange({}), {13, 0, 0});
    motor->inputMoveDirection = {-1, 0, 0};
    ExpectVecNear(motor->ApplyInputVelocityChange({}), {-4, 0, 0});
}

TEST_F(MotorRulesTest, AccelerationIsBoundedAndControlLossActsAsGroundFriction) {
    StandOnFlatGround();
    motor->movingPlatform.enabled = false;
    motor->inputMoveDirection = {0, 0, 1};
    // 30 per second on the ground over 0.02 s.
    ExpectVecNear(motor->ApplyInputVelocityChange({}), {0, 0, 0.6f});
    // Air control is weaker: 0.4 in a step is 20 per second.
    motor->grounded = false;
    ExpectVecNear(motor->ApplyInputVelocityChange({}), {0, 0, 0.4f});

    // The input direction is still set, but without control it reads as zero. In the air the speed
    // then stays as it is; on the ground the wish for zero brakes at the ground rate, 5 less 0.6.
    motor->SetControllable(false);
    ExpectVecNear(motor->ApplyInputVelocityChange({5, 0, 0}), {5, 0, 0});  // airborne: nothing steers
    EXPECT_EQ(motor->GetDirection(), Vec3::Zero());
    StandOnFlatGround();
    ExpectVecNear(motor->ApplyInputVelocityChange({5, 0, 0}), {4.4f, 0, 0});
}

TEST_F(MotorRulesTest, DownhillMovementIsPushedOntoTheSlopeAndUphillLeftToTheCapsule) {
    capsule->slopeLimit = 45;
    StandOnFlatGround();
    motor->movement.maxGroundAcceleration = 1000000;
    motor->movingPlatform.enabled = false;
    motor->groundNormal = Vec3{0, 0.866f, -0.5f};  // rises toward +z
    motor->inputMoveDirection = {0, 0, 1};
    // Climbing, the upward part is cleared and the capsule's own move lifts him. Going down it is
    // kept, because a level move would carry him off the slope and he would lose the ground.
    Vec3 up = motor->ApplyInputVelocityChange({});
    EXPECT_EQ(up.y, 0.0f);
    EXPECT_GT(up.z, 0);
    motor->inputMoveDirection = {0, 0, -1};
    Vec3 down = motor->ApplyInputVelocityChange({});
    EXPECT_LT(down.y, 0);
    EXPECT_LT(down.z, 0);
}

TEST_F(MotorRulesTest, SteepGroundSlidesDownWithInputWeightedAcrossAndAlong) {
    capsule->slopeLimit = 45;
    motor->movement.maxGroundAcceleration = 1000000;
    motor->movingPlatform.enabled = false;
    motor->grounded = true;
    motor->groundNormal = Vec3{2, 1, 0}.Normalized();  // about 63 degrees, falling toward +x
    EXPECT_TRUE(motor->TooSteep());
    EXPECT_TRUE(motor->IsSliding());

    motor->inputMoveDirection = Vec3::Zero();
    // With no input the slide alone gives 15 down the slope. Input adds to it in units of that
    // same speed: a full 15 across makes 15 * sqrt(2) = 21.2, and pressing uphill takes off 0.4 of
    // it, leaving 9. He can slow the slide but not climb out of it.
    Vec3 v = motor->ApplyInputVelocityChange({});
    EXPECT_NEAR(v.Length(), 15, 1e-3f);
    EXPECT_GT(v.x, 0);
    EXPECT_LT(v.y, 0);

    // Across the slide the input counts fully; along it only at 0.4.
    motor->inputMoveDirection = {0, 0, 1};
    Vec3 across = motor->ApplyInputVelocityChange({});
    EXPECT_NEAR(across.Length(), 15 * std::sqrt(2.0f), 1e-3f);
    motor->inputMoveDirection = {-1, 0, 0};
    Vec3 against = motor->ApplyInputVelocityChange({});
    EXPECT_NEAR(against.Length(), 15 * 0.6f, 1e-3f);

    motor->sliding.enabled = false;
    EXPECT_FALSE(motor->IsSliding());
}

// The avatar's capsule is built with this limit, so he must be able to stand on whatever counts as
// ground without sliding. Normals too close to level to count as ground are skipped.
TEST_F(MotorRulesTest, NinetyDegreeSlopeLimitNeverCountsGroundAsTooSteep) {
    capsule->slopeLimit = 90;
    motor->grounded = true;
    for (float y : {0.011f, 0.1f, 0.5f, 1.0f}) {
        motor->groundNormal = Vec3{1, y, 0}.Normalized();
        if (!motor->IsGroundedTest()) continue;
        EXPECT_FALSE(motor->TooSteep()) << y;
        EXPECT_FALSE(motor->IsSliding()) << y;
    }
}

TEST_F(MotorRulesTest, GroundContactTakesTheMostUpwardDownwardHit) {
    auto* ground = eng::GameObject::Create("Ground");
    auto* groundCollider = ground->AddComponent<eng::BoxCollider>();
    auto hit = [&](Vec3 point, Vec3 normal, Vec3 moveDirection) {
        eng::ControllerColliderHit h;
        h.point = point;
        h.normal = normal;
        h.moveDirection = moveDirection;
        h.collider = groundCollider;
        motor->OnControllerColliderHit(h);
    };
    const Vec3 down{0, -1, 0};
    const Vec3 tilted = Vec3{0.6f, 0.8f, 0};

    // A hit that is no ground must leave everything alone, so frameVelocity starts at a value that
    // would show a reset.
    motor->movement.frameVelocity = {3, 0, 0};
    hit({0, 0, 0}, {0, -1, 0}, down);       // ceiling
    hit({0, 0, 0}, {1, 0, 0}, down);        // wall
    hit({0, 0, 0}, Vec3::Up(), {0, 1, 0});  // moving up
    EXPECT_EQ(motor->groundNormal, Vec3::Zero());
    EXPECT_FALSE(motor->movingPlatform.hitPlatform);
    EXPECT_EQ(motor->movement.frameVelocity, (Vec3{3, 0, 0}));

    hit({1, 0, 0}, tilted, down);
    EXPECT_EQ(motor->groundNormal, tilted);
    EXPECT_EQ(motor->movingPlatform.hitPlatform.Get(), ground);
    EXPECT_EQ(motor->movement.hitPoint, (Vec3{1, 0, 0}));
    EXPECT_EQ(motor->movement.frameVelocity, Vec3::Zero());
    hit({2, 0, 0}, Vec3::Up(), down);
    EXPECT_EQ(motor->groundNormal, Vec3::Up());
    // Less upward than the flat hit already held, so neither the normal nor the hit point changes.
    // The best contact wins even when a worse one arrives later.
    hit({3, 0, 0}, tilted, down);
    EXPECT_EQ(motor->groundNormal, Vec3::Up());
    EXPECT_EQ(motor->movement.hitPoint, (Vec3{2, 0, 0}));

    // Standing still on the spot of the last move keeps that move's normal.
    motor->groundNormal = Vec3::Zero();
    motor->lastGroundNormal = tilted;
    motor->movement.lastHitPoint = {5, 0, 5};
    hit({5.01f, 0, 5}, Vec3::Up(), down);
    EXPECT_EQ(motor->groundNormal, tilted);
    // Clearing the normal makes the next hit the first of a move again. The earlier one lay 0.01
    // from the last point and kept the tilted normal; this one is 0.1 away, counts as new ground
    // and brings its own.
    motor->groundNormal = Vec3::Zero();
    hit({5.1f, 0, 5}, Vec3::Up(), down);
    EXPECT_EQ(motor->groundNormal, Vec3::Up());
}

// The given velocity replaces the old one outright, and frameVelocity is cleared with it. He
// leaves the ground at once, so the launch is not handled as walking.
TEST_F(MotorRulesTest, SetVelocityLaunchesAndNotifies) {
    StandOnFlatGround();
    motor->movement.frameVelocity = {1, 0, 0};
    motor->SetVelocity({0, 12, 3});
    EXPECT_FALSE(motor->IsGrounded());
    EXPECT_EQ(motor->movement.velocity, (Vec3{0, 12, 3}));
    EXPECT_EQ(motor->movement.frameVelocity, Vec3::Zero());
    EXPECT_EQ(notes->Names(), (std::vector<std::string>{"OnExternalVelocity"}));
}

// The engine is not run here, so the subtraction has to happen inside StartSequence, before any
// wait. The 5 is a world speed; on a platform moving at 4 that is 1 relative to it, and
// InitTransfer and PermaTransfer make that change.
TEST_F(MotorRulesTest, LandingOnTheSamePlatformSubtractsItsVelocityAtOnce) {
    motor->movingPlatform.platformVelocity = {4, 0, 0};
    motor->movement.velocity = {5, 0, 0};
    motor->movingPlatform.newPlatform = false;
    struct Case {
        bool enabled;
        Transfer transfer;
        float expectedX;
    } cases[] = {{true, Transfer::PermaTransfer, 1},
                 {true, Transfer::InitTransfer, 1},
                 {true, Transfer::None, 5},
                 {true, Transfer::PermaLocked, 5},
                 {false, Transfer::PermaTransfer, 5}};
    for (const Case& c : cases) {
        motor->movement.velocity = {5, 0, 0};
        motor->movingPlatform.enabled = c.enabled;
        motor->movingPlatform.movementTransfer = c.transfer;
        motor->StartSequence(motor->SubtractNewPlatformVelocity());
        EXPECT_EQ(motor->movement.velocity.x, c.expectedX);
    }
}

// On a new platform the sequence holds off for two fixed steps and then looks again: 5 becomes 1
// if he has left the ground or changed platform, and still reads 5 at the check if he stayed.
TEST_F(MotorRulesTest, LandingOnANewPlatformWaitsTwoPhysicsStepsBeforeDeciding) {
    auto* platform = eng::GameObject::Create("Platform");
    auto* other = eng::GameObject::Create("Other");
    // Only the sequence runs; the motor's own steps stay out of the way.
    motor->SetEnabled(false);
    enum class After { StaysOnIt, LeavesGround, MovesToAnother };
    struct Case {
        After after;
        float expectedX;
    } cases[] = {{After::StaysOnIt, 5}, {After::LeavesGround, 1}, {After::MovesToAnother, 1}};
    for (const Case& c : cases) {
        motor->grounded = true;
        motor->movingPlatform.activePlatform = platform;
        motor->movingPlatform.newPlatform = true;
        motor->movingPlatform.platformVelocity = {4, 0, 0};
        motor->movement.velocity = {5, 0, 0};
        const uint64_t steps = eng::Time::fixedStepCount();
        motor->StartSequence(motor->SubtractNewPlatformVelocity());
        // Changed after the sequence has started, so the landing it began with and the state it
        // finds after the wait differ.
        if (c.after == After::LeavesGround) motor->grounded = false;
        if (c.after == After::MovesToAnother) motor->movingPlatform.activePlatform = other;
        engine->RunUntil([&] { return eng::Time::fixedStepCount() == steps + 1; }, 10);
        EXPECT_EQ(motor->movement.velocity.x, 5.0f);
        engine->RunUntil([&] { return eng::Time::fixedStepCount() == steps + 2; }, 10);
        // One more frame gives the sequence the chance to resume after the second step before the
        // result is read.
        engine->RunFrames(1);
        EXPECT_EQ(motor->movement.velocity.x, c.expectedX) << static_cast<int>(c.after);
    }
}

}  // namespace
