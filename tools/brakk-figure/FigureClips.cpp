/*
 * Builds the 22 animation clips of a figure from hand-set joint angles in degrees, and measures
 * how low a pose reaches. Poser supplies the standing pose, sets poses on the ground through
 * LowestPoint and lays out stride cycles; one function per clip alters those poses and places them
 * in time. Clips for the legs and deaths start from the full standing pose, while the gun and
 * throw clips key just the joints they name, so they can lie over the others. BuildClips runs it
 * all for one build and one Motion, whose lean, sounds and death parameter find their way into the
 * clips.
 */
#include "FigureClips.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <sstream>

#include "engine/math/Quat.h"

namespace brakk::tools {

namespace {

using namespace joint;
using eng::Quat;
using eng::Vec3;

// The knee joint is a point inside the leg; LowestPoint takes the surface to be this far below it.
constexpr float kKneeRadius = 0.075f;
// The angle tables below have one entry per phase, and the other leg is found by adding 4, half of
// this. A different count means new tables and new offsets.
constexpr int kPhases = 8;  // keys per stride cycle

// cos over the stride cycle: 1 at phase 0, -1 half a cycle on.
float Cos(int k, int harmonic = 1) {
    // harmonic 2 runs through the wave twice per cycle, once for each step: Cos(2, 2) is -1 and
    // Cos(4, 2) is 1 again.
    return std::cos(2 * std::numbers::pi_v<float> * static_cast<float>(harmonic * k) / kPhases);
}

// Swaps whole path parts, so a child's path changes along with its parent's: "ArmL/ForearmL"
// becomes "ArmR/ForearmR". Parts without a side are kept.
std::string SwapSides(const std::string& path) {
    static const std::map<std::string, std::string> sides = {
        {"ArmL", "ArmR"},   {"ArmR", "ArmL"},   {"ForearmL", "ForearmR"}, {"ForearmR", "ForearmL"},
        {"HandL", "HandR"}, {"HandR", "HandL"}, {"LegL", "LegR"},         {"LegR", "LegL"},
        {"ShinL", "ShinR"}, {"ShinR", "ShinL"}, {"FootL", "FootR"},       {"FootR", "FootL"}};
    std::stringstream in(path);
    std::string part, out;
    while (std::getline(in, part, '/')) {
        auto it = sides.find(part);
        out += (out.empty() ? "" : "/") + (it == sides.end() ? part : it->second);
    }
    return out;
}

// The same pose for the other side of the body.
Pose Mirror(const Pose& p) {
    // Reflection across the body's middle plane keeps the pitch about x and reverses the turns
    // about y and z, as well as the sideways place of the hips.
    Pose m;
    for (const auto& [path, r] : p.rotation) m.rotation[SwapSides(path)] = {r.x, -r.y, -r.z};
    m.movesHips = p.movesHips;
    m.hips = {-p.hips.x, p.hips.y, p.hips.z};
    return m;
}

// Key times, length, looping and events are carried over unchanged; just the name and the poses
// differ.
Clip Mirror(const Clip& c, const std::string& name) {
    Clip m = c;
    m.name = name;
    for (auto& [time, pose] : m.keys) pose = Mirror(pose);
    return m;
}

// Keeps references to the build and the motion, so it must not outlive either; BuildClips uses it
// as a local.
class Poser {
public:
    Poser(const FigureBuild& build, const Motion& motion) : build_(build), motion_(motion) {}

    // Standing at ease; every base layer pose starts from it, so every clip keys every joint.
    Pose Stand() const {
        // All sixteen joints are named here. The feet undo the legs: thigh 0 and shin 4 give a
        // foot pitch of -4, and the leg's roll of -2 is met by 2.
        Pose p;
        p.movesHips = true;
        p.hips = LegsOf(build_).hips;
        p.rotation = {{kHips, {}},
                      {kTorso, {-6, 0, 0}},
                      {kHead, {-8, 0, 0}},
                      {kKnot, {-60, 0, 0}},
                      {kArmL, {0, 0, -6}},
                      {kForearmL, {-10, 0, 0}},
                      {kHandL, {}},
                      {kArmR, {0, 0, 6}},
                      {kForearmR, {-10, 0, 0}},
                      {kHandR, {}},
                      {kLegL, {0, 0, -2}},
                      {kShinL, {4, 0, 0}},
                      {kFootL, {-4, 0, 2}},
                      {kLegR, {0, 0, 2}},
                      {kShinR, {4, 0, 0}},
                      {kFootR, {-4, 0, -2}}};
        return p;
    }

    // Raises or lowers the hips until the lowest boot or knee is lift above the ground.
    Pose Planted(Pose p, float lift = 0) const {
        // The flag comes first because LowestPoint ignores pose.hips without it. Moving the hips
        // moves the whole figure, so one correction is exact: with the lowest point at -0.03 and a
        // lift of 0.05 the hips rise by 0.08. Call it after the last change to the legs.
        p.movesHips = true;
        p.hips.y += lift - LowestPoint(build_, p);
        return p;
    }

    // A stride cycle of kPhases keys; the pose at phase kPhases is the one at 0.
    Clip Cycle(const std::string& name, float length, const std::function<Pose(int)>& pose) const {
        // Nine keys for eight phases: in the 0.6 s run they are 0.075 s apart. The remainder keeps
        // the phase handed to pose between 0 and 7, inside the tables.
        Clip c{name, length, true, {}, {}};
        for (int k = 0; k <= kPhases; ++k) c.keys.emplace_back(length * k / kPhases, pose(k % kPhases));
        return c;
    }

    // The boot flat on the ground whatever the thigh and shin do.
    static Vec3 FlatFoot(const Pose& p, const std::string& leg, const std::string& shin, float toe = 0) {
        // Both rotations must already be in the pose, since at() throws for a missing joint. The
        // foot takes back the sum of the pitches: thigh -68 and shin 95 give -27. A positive toe
        // tips the toes down from there. A turn of the hips is not considered.
        const Vec3& l = p.rotation.at(leg);
        return {-(l.x + p.rotation.at(shin).x) + toe, 0, -l.z};
    }

    const Motion& motion() const { return motion_; }
    float lean() const { return motion_.spineLean; }

private:
    const FigureBuild& build_;
    const Motion& motion_;
};

// Sets one joint's rotation.
void R(Pose& p, const std::string& path, float x, float y = 0, float z = 0) { p.rotation[path] = {x, y, z}; }

// ---- the legs

Clip Idle(const Poser& poser) {
    Clip c{"Idle", 2.4f, true, {}, {}};
    // The sine is 0 at both ends, which closes the loop. The lift stays at or above zero, being
    // 0.003 at the start and 0.006 at 1.8 s, where breath is -1.
    for (float t : {0.0f, 0.8f, 1.2f, 1.8f, 2.4f}) {
        Pose p = poser.Stand();
        float breath = std::sin(t / 2.4f * 2 * std::numbers::pi_v<float>);
        R(p, kTorso, -6 + 2 * breath);
        R(p, kArmL, -2 * breath, 0, -7);
        R(p, kArmR, -2 * breath, 0, 7);
        R(p, kKnot, -60 + 4 * breath);
        // A glance to each side now and then.
        if (t == 0.8f) R(p, kHead, -8, 14);
        // Comparing floats is exact here because t comes from the same literals in the loop; a key
        // time moved there must be moved here as well.
        if (t == 1.8f) R(p, kHead, -8, -12);
        c.keys.emplace_back(t, poser.Planted(p, 0.003f * (1 - breath)));
    }
    return c;
}

Clip Run(const Poser& poser) {
    // Left heel strike at phase 0, right at 4. Thigh, knee and ankle of the left leg by phase.
    static const float thigh[kPhases] = {-35, -15, 5, 25, 38, 10, -30, -50};
    // Both legs read these tables, the right one half a cycle later: at phase 0 the left thigh is
    // at -35, reaching ahead, and the right one at 38, trailing. Negative thigh angles swing the
    // leg forward.
    static const float knee[kPhases] = {8, 30, 25, 30, 60, 105, 80, 30};
    static const float ankle[kPhases] = {-10, 5, 5, 20, 35, 25, 10, -15};
    // Height of the lowest point above the ground: the body is in the air at phases 3 and 7, just
    // before each heel strike.
    static const float flight[kPhases] = {0, 0, 0, 0.05f, 0, 0, 0, 0.05f};
    Clip c = poser.Cycle("Run", 0.6f, [&](int k) {
        int o = (k + 4) % kPhases;
        Pose p = poser.Stand();
        // Hips and torso twist against each other and the head takes back the rest, so the face
        // stays forward: 8 and -13 at phase 0 leave -5, and the head turns by 5.
        float hips = 8 * Cos(k), torso = -13 * Cos(k);
        R(p, kHips, 0, hips);
        R(p, kTorso, 4, torso);
        R(p, kHead, -14, -(hips + torso));
        // The knot bobs once per step rather than once per stride, from -10 at each heel strike to
        // -30 between them.
        R(p, kKnot, -20 + 10 * Cos(k, 2));
        R(p, kLegL, thigh[k], 0, -2);
        R(p, kShinL, knee[k]);
        R(p, kFootL, ankle[k], 0, 2);
        R(p, kLegR, thigh[o], 0, 2);
        R(p, kShinR, knee[o]);
        R(p, kFootR, ankle[o], 0, -2);
        // Arms against the legs, bent and pumping.
        R(p, kArmL, -10 + 40 * Cos(k), 0, -10);
        // The elbow bends more on the arm that swings ahead: at phase 0 the left forearm is at -45
        // and the right at -95.
        R(p, kForearmL, -70 + 25 * Cos(k));
        R(p, kArmR, -10 + 40 * Cos(o), 0, 10);
        R(p, kForearmR, -70 + 25 * Cos(o));
        return poser.Planted(p, flight[k]);
    });
    // The steps sound at phases 0 and 4, where the heels strike. The times are in seconds, so a
    // new clip length needs new ones.
    c.events = {{0, "PlaySFX", poser.motion().step}, {0.3f, "PlaySFX", poser.motion().step}};
    return c;
}

// Running backwards: the run's legs in reverse, shorter and more upright.
Clip RunBack(const Poser& poser) {
    // The same angles as in Run, scaled down below to shorten the stride.
    static const float thigh[kPhases] = {-35, -15, 5, 25, 38, 10, -30, -50};
    static const float knee[kPhases] = {8, 30, 25, 30, 60, 105, 80, 30};
    static const float ankle[kPhases] = {-10, 5, 5, 20, 35, 25, 10, -15};
    Clip c = poser.Cycle("RunBack", 0.7f, [&](int k) {
        // Reads the tables backward: phase 1 takes entry 7. The remainder turns 8 into 0 at phase
        // 0, which would otherwise lie past the end.
        int b = (kPhases - k) % kPhases, o = (b + 4) % kPhases;
        Pose p = poser.Stand();
        R(p, kHips, 0, 5 * Cos(k));
        R(p, kTorso, -2, -7 * Cos(k));
        R(p, kHead, -10, 2 * Cos(k));
        R(p, kKnot, -35 + 8 * Cos(k, 2));
        R(p, kLegL, 0.6f * thigh[b], 0, -3);
        R(p, kShinL, 0.8f * knee[b]);
        R(p, kFootL, 0.6f * ankle[b], 0, 3);
        R(p, kLegR, 0.6f * thigh[o], 0, 3);
        R(p, kShinR, 0.8f * knee[o]);
        R(p, kFootR, 0.6f * ankle[o], 0, -3);
        R(p, kArmL, -15 - 20 * Cos(k), 0, -12);
        R(p, kForearmL, -60);
        R(p, kArmR, -15 + 20 * Cos(k), 0, 12);
        R(p, kForearmR, -60);
        return poser.Planted(p);
    });
    c.events = {{0, "PlaySFX", poser.motion().step}, {0.35f, "PlaySFX", poser.motion().step}};
    return c;
}

// Side-stepping to the left: the left foot reaches out, the right one follows it in.
Clip StrafeLeft(const Poser& poser) {
    // The sideways swing has a table for each leg, because the left leg reaches out and the right
    // one closes up. Lift and knee bend are alike for both and shared half a cycle apart. At phase
    // 0 the legs are spread to -22 and 18; at phase 4 they have crossed slightly to 6 and -8.
    static const float outL[kPhases] = {-22, -14, -6, 2, 6, -2, -14, -24};
    static const float outR[kPhases] = {18, 10, 0, -6, -8, 0, 8, 14};
    static const float liftL[kPhases] = {0, 0, 0, 0, -5, -25, -25, -10};
    static const float kneeL[kPhases] = {8, 10, 10, 12, 20, 50, 55, 25};
    Clip c = poser.Cycle("StrafeLeft", 0.6f, [&](int k) {
        int o = (k + 4) % kPhases;
        Pose p = poser.Stand();
        R(p, kTorso, -2, 0, 4);
        R(p, kHead, -8, 0, -4);
        R(p, kKnot, -45 + 6 * Cos(k, 2), 15);
        R(p, kLegL, liftL[k], 0, outL[k]);
        R(p, kShinL, kneeL[k]);
        R(p, kLegR, liftL[o], 0, outR[k]);
        R(p, kShinR, kneeL[o]);
        // FlatFoot reads the thigh and shin, so these lines have to follow the ones that set them.
        p.rotation[kFootL] = Poser::FlatFoot(p, kLegL, kShinL);
        p.rotation[kFootR] = Poser::FlatFoot(p, kLegR, kShinR);
        R(p, kArmL, -8 + 8 * Cos(k), 0, -22);
        R(p, kArmR, -8 - 8 * Cos(k), 0, 12);
        return poser.Planted(p);
    });
    // StrafeRight is this clip mirrored, so changes to its timing or poses show up on both sides.
    c.events = {{0, "PlaySFX", poser.motion().step}, {0.3f, "PlaySFX", poser.motion().step}};
    return c;
}

Clip CrouchIdle(const Poser& poser) {
    Clip c{"CrouchIdle", 2, true, {}, {}};
    for (float t : {0.0f, 1.0f, 2.0f}) {
        // The middle key is the full breath and the outer two are alike, so the loop closes.
        float breath = t == 1.0f ? 1.0f : 0.0f;
        // Down on the right knee, the left foot planted ahead.
        Pose p = poser.Stand();
        R(p, kLegL, -85, 0, -4);
        R(p, kShinL, 102);
        R(p, kFootL, -17, 0, 4);
        // This knee bears on the ground, which is why LowestPoint measures knees as well as boots;
        // planting by the boots alone could sink it.
        R(p, kLegR, 10, 0, 6);
        R(p, kShinR, 95);
        R(p, kFootR, 40, 0, -6);
        R(p, kTorso, 10 + 4 * breath);
        R(p, kHead, -20 - 3 * breath);
        R(p, kKnot, -65);
        R(p, kArmL, -40, 0, -10);
        R(p, kForearmL, -45);
        R(p, kArmR, -20, 0, 10);
        R(p, kForearmR, -60);
        c.keys.emplace_back(t, poser.Planted(p));
    }
    return c;
}

Clip CrouchWalk(const Poser& poser) {
    // The knee folds most at phases 5 to 7, up to 130, while the foot is carried forward.
    static const float knee[kPhases] = {95, 85, 80, 85, 95, 125, 130, 110};
    Clip c = poser.Cycle("CrouchWalk", 0.9f, [&](int k) {
        int o = (k + 4) % kPhases;
        Pose p = poser.Stand();
        R(p, kHips, 0, 4 * Cos(k));
        R(p, kTorso, 20, -6 * Cos(k));
        R(p, kHead, -28);
        R(p, kKnot, -40);
        R(p, kLegL, -40 - 28 * Cos(k), 0, -3);
        R(p, kShinL, knee[k]);
        R(p, kLegR, -40 - 28 * Cos(o), 0, 3);
        R(p, kShinR, knee[o]);
        // The toes hang by 10 degrees during the phases when that foot is off the ground, and the
        // boot is level otherwise. The right leg uses its own phase o for the same test.
        p.rotation[kFootL] = Poser::FlatFoot(p, kLegL, kShinL, k >= 5 ? 10.0f : 0.0f);
        p.rotation[kFootR] = Poser::FlatFoot(p, kLegR, kShinR, o >= 5 ? 10.0f : 0.0f);
        R(p, kArmL, -20 + 15 * Cos(o), 0, -12);
        R(p, kForearmL, -60);
        R(p, kArmR, -20 + 15 * Cos(k), 0, 12);
        R(p, kForearmR, -60);
        return poser.Planted(p);
    });
    c.events = {{0, "PlaySFX", poser.motion().step}, {0.45f, "PlaySFX", poser.motion().step}};
    return c;
}

// ---- in the air

// Both legs at once, left and right a little apart.
void Legs(Pose& p, float thighL, float kneeL, float footL, float thighR, float kneeR, float footR) {
    // Replaces all three angles of the six leg joints, so any turn or spread set before is lost.
    // The feet roll against the legs to keep the soles level sideways.
    R(p, kLegL, thighL, 0, -3);
    R(p, kShinL, kneeL);
    R(p, kFootL, footL, 0, 3);
    R(p, kLegR, thighR, 0, 3);
    R(p, kShinR, kneeR);
    R(p, kFootR, footR, 0, -3);
}

// Both arms mirrored: raised by x, out to the side by out.
void Arms(Pose& p, float x, float out, float elbow) {
    // The sign of out is turned for the left arm: Arms(p, 40, 15, -30) gives it a roll of -15 and
    // the right arm 15. An earlier turn about y is overwritten.
    R(p, kArmL, x, 0, -out);
    R(p, kForearmL, elbow);
    R(p, kArmR, x, 0, out);
    R(p, kForearmR, elbow);
}

Clip Jump(const Poser& poser) {
    Clip c{"Jump", 0.85f, false, {}, {}};
    Pose stand = poser.Stand();
    // The squat before the spring: the anticipation a player reads as "he jumps".
    Pose squat = stand;
    Legs(squat, -50, 85, -35, -50, 85, -35);
    R(squat, kTorso, 18);
    R(squat, kHead, -18);
    Arms(squat, 40, 15, -30);
    // Bending the knees would lift the boots off the ground; planting lowers the hips instead.
    squat = poser.Planted(squat);
    Pose spring = stand;
    Legs(spring, -10, 8, 35, 8, 15, 40);
    R(spring, kTorso, -6);
    R(spring, kHead, -6);
    Arms(spring, -150, 20, -15);
    R(spring, kKnot, -30);
    // The hips rise by 0.02 here and 0.05 in the tuck, which is part of the gesture; the height of
    // the leap itself is not in the clip.
    spring.hips.y += 0.02f;
    Pose tuck = stand;
    Legs(tuck, -75, 95, -10, -45, 110, -5);
    R(tuck, kTorso, 8);
    R(tuck, kHead, -12);
    Arms(tuck, -50, 55, -50);
    R(tuck, kKnot, 0);
    tuck.hips.y += 0.05f;
    // Starts from the tuck, so torso, head and raised hips carry over. As the clip does not loop,
    // this pose is the one the fall takes over from.
    Pose open = tuck;
    Legs(open, -40, 60, 0, -15, 50, 5);
    Arms(open, -35, 60, -40);
    R(open, kKnot, 10);
    c.keys = {{0, stand}, {0.08f, squat}, {0.22f, spring}, {0.45f, tuck}, {0.85f, open}};
    return c;
}

Clip Fall(const Poser& poser) {
    Clip c{"Fall", 1, true, {}, {}};
    Pose a = poser.Stand();
    Legs(a, -35, 50, 10, -10, 65, 20);
    R(a, kTorso, 6);
    R(a, kHead, -12);
    R(a, kArmL, -60, 0, -65);
    R(a, kForearmL, -35);
    R(a, kArmR, -40, 0, 70);
    R(a, kForearmR, -45);
    R(a, kKnot, 15);
    Pose b = a;
    // The legs trade places: these are the first pose's angles with left and right exchanged.
    // Returning to the first pose at 1 s makes the flailing loop without a jump.
    Legs(b, -10, 65, 20, -35, 50, 10);
    R(b, kArmL, -40, 0, -75);
    R(b, kArmR, -60, 0, 60);
    R(b, kKnot, 25);
    c.keys = {{0, a}, {0.5f, b}, {1, a}};
    return c;
}

Clip Land(const Poser& poser) {
    Clip c{"Land", 0.4f, false, {}, {}};
    Pose stand = poser.Stand();
    Pose touch = stand;
    Legs(touch, -30, 40, 0, -20, 45, 0);
    Arms(touch, -40, 45, -40);
    // Each pose is planted on its own, so the boots hold the ground while the hips sink into the
    // landing and come up again.
    touch = poser.Planted(touch);
    Pose absorb = stand;
    Legs(absorb, -55, 95, -40, -55, 95, -40);
    R(absorb, kTorso, 28);
    R(absorb, kHead, -25);
    Arms(absorb, -35, 30, -40);
    absorb = poser.Planted(absorb);
    Pose rise = stand;
    Legs(rise, -25, 45, -20, -25, 45, -20);
    R(rise, kTorso, 10);
    R(rise, kHead, -14);
    rise = poser.Planted(rise);
    c.keys = {{0, touch}, {0.07f, absorb}, {0.22f, rise}, {0.4f, poser.Planted(stand)}};
    // The flag is down by the time the feet are: nothing left for the jump to return to.
    c.events = {{0, "ResetAnimation", "Jump"}};
    return c;
}

Clip Jetpack(const Poser& poser) {
    Clip c{"Jetpack", 1.2f, true, {}, {}};
    Pose a = poser.Stand();
    Legs(a, 10, 22, 35, 16, 32, 40);
    R(a, kTorso, 0);
    R(a, kHead, -12);
    R(a, kArmL, -35, 0, -35);
    R(a, kForearmL, -40);
    R(a, kArmR, -30, 0, 35);
    R(a, kForearmR, -40);
    R(a, kKnot, 30);
    // Built from the first pose with small changes, which makes the hover a slow sway. The clip
    // ends on the first pose again to close the loop.
    Pose b = a;
    Legs(b, 16, 30, 40, 10, 24, 35);
    R(b, kHips, 0, 0, 2);
    R(b, kArmL, -30, 0, -40);
    R(b, kKnot, 40);
    c.keys = {{0, a}, {0.6f, b}, {1.2f, a}};
    return c;
}

// ---- deaths: each ends lying still, the hips where the body came to rest

Pose Lying(Pose p, const Vec3& hips, const Vec3& hipsRotation) {
    // Sets the hips outright, by hand, because Planted looks at knees and boots alone and cannot
    // tell where a back or chest lies. The other joints stay as in the pose passed in, so each
    // stage of a fall inherits what it does not change.
    p.movesHips = true;
    p.hips = hips;
    p.rotation[kHips] = hipsRotation;
    return p;
}

// The first event, at time 0, names the death's own parameter with its number attached. Each
// impact then sounds the body's fall and has to match the key where the body hits the ground.
void DeathEvents(Clip& c, const Motion& m, int n, std::initializer_list<float> impacts) {
    c.events.push_back({0, "SetAnimation", m.deathParameter + std::to_string(n)});
    for (float t : impacts) c.events.push_back({t, "PlaySFX", m.bodyFall});
}

// Shot in the chest: thrown back, knees give, down on the back.
Clip Death1(const Poser& poser) {
    Clip c{"Death1", 1.3f, false, {}, {}};
    Pose stand = poser.Stand();
    float y = stand.hips.y;
    Pose hit = Lying(stand, {0, y, -0.05f}, {-8, 0, 0});
    R(hit, kTorso, -25);
    R(hit, kHead, -35);
    R(hit, kArmL, -110, 0, -70);
    R(hit, kForearmL, -20);
    R(hit, kArmR, -100, 0, 75);
    R(hit, kForearmR, -30);
    Pose buckle = Lying(hit, {0, y - 0.25f, -0.15f}, {-25, 0, 0});
    Legs(buckle, -45, 75, -20, -30, 55, -10);
    R(buckle, kTorso, -20);
    R(buckle, kHead, -20);
    Arms(buckle, -140, 65, -20);
    Pose falling = Lying(buckle, {0, 0.35f, -0.4f}, {-70, 0, 0});
    Legs(falling, -55, 55, 0, -35, 30, 10);
    R(falling, kTorso, -15);
    Arms(falling, -160, 50, -20);
    // The hips end 0.14 above the ground and 0.55 behind the start, pitched to -90, flat on the
    // back.
    Pose down = Lying(falling, {0, 0.14f, -0.55f}, {-90, 0, 0});
    Legs(down, -8, 10, 30, -20, 30, 20);
    R(down, kTorso, -4);
    R(down, kHead, -18, 25);
    R(down, kArmL, -150, 0, -40);
    R(down, kArmR, -100, 0, 80);
    R(down, kForearmR, -40);
    Pose bounce = Lying(down, {0, 0.19f, -0.55f}, {-86, 0, 0});
    R(bounce, kHead, -8, 25);
    // The body lifts by 0.05 after the impact and settles back into the same pose, which is then
    // the last one and stays.
    c.keys = {{0, stand}, {0.12f, hit}, {0.4f, buckle}, {0.75f, falling}, {1, down}, {1.15f, bounce}, {1.3f, down}};
    DeathEvents(c, poser.motion(), 1, {1});
    return c;
}

// Hit in the belly: doubles over, drops to the knees, falls on the face.
Clip Death2(const Poser& poser) {
    Clip c{"Death2", 1.4f, false, {}, {}};
    Pose stand = poser.Stand();
    Pose doubled = Lying(stand, {0, stand.hips.y - 0.05f, 0.02f}, {10, 0, 0});
    R(doubled, kTorso, 35);
    R(doubled, kHead, 20);
    R(doubled, kArmL, -35, 20, -5);
    R(doubled, kForearmL, -80);
    R(doubled, kArmR, -35, -20, 5);
    R(doubled, kForearmR, -80);
    Legs(doubled, -10, 15, -5, -5, 10, -5);
    Pose knees = doubled;
    R(knees, kHips, 5);
    Legs(knees, 5, 95, 40, 0, 100, 40);
    R(knees, kTorso, 30);
    R(knees, kHead, 25);
    // The knees do rest on the ground here, so the height can be measured instead of set by hand.
    // This must follow the changes to the hips and legs.
    knees = poser.Planted(knees);
    Pose sway = knees;
    R(sway, kTorso, 40);
    Pose toppling = Lying(knees, {0, 0.3f, 0.35f}, {60, 0, 0});
    Legs(toppling, 30, 70, 30, 25, 75, 30);
    R(toppling, kTorso, 25);
    R(toppling, kHead, 10);
    Arms(toppling, -90, 20, -20);
    Pose down = Lying(toppling, {0, 0.14f, 0.85f}, {90, 0, 0});
    Legs(down, 0, 15, 45, 5, 25, 50);
    R(down, kTorso, 0);
    R(down, kHead, 0, -70);
    R(down, kArmL, -160, 0, -30);
    R(down, kForearmL, -30);
    R(down, kArmR, -20, 0, 25);
    R(down, kForearmR, -20);
    Pose bounce = Lying(down, {0, 0.18f, 0.85f}, {86, 0, 0});
    c.keys = {{0, stand}, {0.15f, doubled}, {0.55f, knees}, {0.7f, sway}, {1.05f, toppling}, {1.25f, down},
              {1.33f, bounce}, {1.4f, down}};
    // Two sounds: the knees at 0.55 s and the body at 1.25 s, the times of those two keys.
    DeathEvents(c, poser.motion(), 2, {0.55f, 1.25f});
    return c;
}

// Spun round by the shot and down on the side.
Clip Death3(const Poser& poser) {
    Clip c{"Death3", 1.3f, false, {}, {}};
    Pose stand = poser.Stand();
    float y = stand.hips.y;
    Pose spun = Lying(stand, {0, y, 0}, {0, 55, 0});
    R(spun, kTorso, -10, 35);
    R(spun, kHead, -10, 20);
    R(spun, kArmR, -60, 0, 100);
    R(spun, kForearmR, -10);
    R(spun, kArmL, -40, 0, -30);
    Legs(spun, -20, 30, -10, 5, 10, 0);
    // The turn about y grows from 55 to 110 and on to 160 while the roll goes from 25 to 88, so he
    // is still spinning as he tips onto his side.
    Pose sinking = Lying(spun, {0.15f, y - 0.3f, 0}, {0, 110, 25});
    Legs(sinking, -45, 70, -20, -20, 60, -10);
    R(sinking, kTorso, 5, 30, 10);
    R(sinking, kArmR, -60, 0, 70);
    R(sinking, kArmL, -30, 0, -20);
    Pose down = Lying(sinking, {0.55f, 0.2f, 0.1f}, {0, 150, 80});
    Legs(down, -30, 40, 0, -50, 60, 0);
    R(down, kTorso, 5, 10, 10);
    R(down, kHead, 0, 0, 15);
    R(down, kArmR, -35, 0, 15);
    R(down, kForearmR, -30);
    R(down, kArmL, -80, 0, -10);
    Pose bounce = Lying(down, {0.58f, 0.24f, 0.1f}, {0, 155, 84});
    // Unlike the first two deaths this one ends past the landing pose, a little further along and
    // 0.03 lower.
    Pose still = Lying(down, {0.6f, 0.17f, 0.1f}, {0, 160, 88});
    c.keys = {{0, stand}, {0.18f, spun}, {0.5f, sinking}, {0.9f, down}, {1.05f, bounce}, {1.3f, still}};
    DeathEvents(c, poser.motion(), 3, {0.9f});
    return c;
}

// Blown off the feet: thrown forward through the air, down on the face and sliding on, away
// from a camera behind him.
Clip Death4(const Poser& poser) {
    Clip c{"Death4", 1.2f, false, {}, {}};
    Pose stand = poser.Stand();
    Pose blown = Lying(stand, {0, stand.hips.y + 0.1f, 0.2f}, {25, 0, 0});
    R(blown, kTorso, 20);
    R(blown, kHead, 10);
    Arms(blown, 60, 40, -30);
    Legs(blown, 20, 60, 20, 10, 80, 20);
    Pose flying = Lying(blown, {0, 1.0f, 0.75f}, {80, 0, 0});
    Legs(flying, 30, 50, 30, 15, 80, 30);
    R(flying, kTorso, -10);
    R(flying, kHead, -30);
    Arms(flying, -150, 30, -20);
    // The hips pitch past flat to 95 on impact and ease back to 90, while they slide on from 1.2
    // to 1.45.
    Pose impact = Lying(flying, {0, 0.16f, 1.2f}, {95, 0, 0});
    Legs(impact, 20, 40, 40, 35, 60, 40);
    R(impact, kTorso, -5);
    R(impact, kHead, -20);
    Arms(impact, -160, 40, -20);
    Pose slide = Lying(impact, {0, 0.18f, 1.35f}, {92, 0, 0});
    Legs(slide, 10, 30, 40, 20, 40, 40);
    Pose still = Lying(slide, {0, 0.14f, 1.45f}, {90, 0, 0});
    Legs(still, 0, 12, 40, 8, 35, 45);
    R(still, kArmL, -160, 0, -50);
    R(still, kArmR, -30, 0, 25);
    R(still, kForearmR, -30);
    R(still, kHead, 0, -70);
    c.keys = {{0, stand}, {0.1f, blown}, {0.4f, flying}, {0.65f, impact}, {0.85f, slide}, {1.2f, still}};
    DeathEvents(c, poser.motion(), 4, {0.65f});
    return c;
}

// ---- the upper body: arms (and for the throw the torso) over whatever the legs do

Pose Only(std::initializer_list<std::pair<const std::string, Vec3>> rotations) {
    // Names no hips position, so ClipJson writes tracks for just the joints given and the rest of
    // the body is free to follow the layer below.
    Pose p;
    p.rotation = rotations;
    return p;
}

// The right arm straight out with the pistol, level once the spine's lean is taken off.
Pose PistolPose(const Poser& poser, float kick = 0) {
    // The spine's lean is added to the arm's pitch to cancel it. With no lean the arm is at -85
    // and the forearm at -4; a kick of 24 raises them to -109 and -28, and the hand to -14.4.
    return Only({{kArmR, {-(90 + poser.lean()) + 5 - kick, -5, 0}},
                 {kForearmR, {-4 - kick, 0, 0}},
                 {kHandR, {-0.6f * kick, 0, 0}}});
}

// A long gun at the hip: the right forearm level under it, the left hand forward on the stock.
Pose RiflePose(const Poser& poser, float kick = 0) {
    // The forearm subtracts what the upper arm already has, so the two pitches add up to -(90 +
    // lean) whatever upper is: -25 and -65 without lean. A kick of 12 makes them -37 and -74.6.
    float upper = -25;
    return Only({{kArmR, {upper - kick, -20, 15}},
                 {kForearmR, {-(90 + poser.lean()) - upper - kick * 0.8f, 0, 0}},
                 {kHandR, {}},
                 {kArmL, {-70 - kick, 40, -5}},
                 {kForearmL, {-40, 0, 0}},
                 {kHandL, {}}});
}

// The tube on the right shoulder, the left hand steadying its front.
Pose RocketPose(const Poser& poser, float kick = 0) {
    // The same sum as for the rifle with the elbow bent more: -15 and -75 without lean, or -35 and
    // -87 at a kick of 20.
    float upper = -15;
    return Only({{kArmR, {upper - kick, -10, 20}},
                 {kForearmR, {-(90 + poser.lean()) - upper - kick * 0.6f, 0, 0}},
                 {kHandR, {}},
                 {kArmL, {-80 - kick, 30, -10}},
                 {kForearmL, {-30, 0, 0}},
                 {kHandL, {}}});
}

Clip Hold(const std::string& name, const Pose& pose) {
    // Breathing moves the upper arms by 1.5 degrees and nothing else. The first key is the
    // untouched aim, which EnemyAnimator picks up as the base of its flinches.
    Pose breathe = pose;
    for (auto& [path, r] : breathe.rotation)
        if (path == kArmR || path == kArmL) r.x += 1.5f;
    return Clip{name, 1.6f, true, {{0, pose}, {0.8f, breathe}, {1.6f, pose}}, {}};
}

// A sharp kick and a slower return: the recoil a player sees on every shot.
Clip Recoil(const std::string& name, float length, const Pose& aim, const Pose& kicked) {
    // Starts and ends on the aim, so it joins the Hold clip of the same pose. The length must be
    // over 0.04 s, or the last key would not come after the kick.
    return Clip{name, length, false, {{0, aim}, {0.04f, kicked}, {length, aim}}, {}};
}

Clip Throw(const Poser& poser) {
    Clip c{"Throw", 0.75f, false, {}, {}};
    // The gun hand stays up and ready while the left arm throws.
    auto pose = [&](Vec3 torso, Vec3 arm, float elbow) {
        Pose p = Only({{kTorso, torso},
                       {kArmL, arm},
                       {kForearmL, {elbow, 0, 0}},
                       {kHandL, {}},
                       {kArmR, {-60, -5, 10}},
                       {kForearmR, {-30, 0, 0}},
                       {kHandR, {}}});
        return p;
    };
    c.keys = {{0, pose({-6, 0, 0}, {0, 0, -10}, -20)},
              {0.22f, pose({-10, -30, 0}, {30, 0, -95}, -100)},  // the wind-up
              {0.38f, pose({4, 30, 0}, {-175, 0, -15}, -10)},   // the release
              {0.55f, pose({18, 35, 0}, {-70, 25, -5}, -20)},
              {0.75f, pose({-6, 0, 0}, {0, 0, -10}, -20)}};
    // The sound leads the release at 0.38 s by a moment. Fire3 is cleared before the clip ends at
    // 0.75 s; were it still set then, the animator would go from the aim straight into another
    // throw.
    c.events = {{0.36f, "PlaySFX", poser.motion().throwing}, {0.7f, "ResetAnimation", "Fire3"}};
    return c;
}

}  // namespace

// Follows each leg from the hips down, multiplying the rotations parent first, and returns the
// lowest height of either knee or boot. Arms, torso and head are not looked at.
float LowestPoint(const FigureBuild& build, const Pose& pose) {
    FigureLegs legs = LegsOf(build);
    auto rot = [&](const std::string& path) {
        auto it = pose.rotation.find(path);
        // A joint the pose does not name counts as unrotated.
        return it == pose.rotation.end() ? Quat::Identity() : Quat::Euler(it->second);
    };
    Vec3 hips = pose.movesHips ? pose.hips : legs.hips;
    Quat qh = rot(kHips);
    float lowest = 1e9f;
    for (float side : {-1.0f, 1.0f}) {
        bool left = side < 0;
        // legs describes one hip; its x is used as given for the left leg and negated for the
        // right. The offsets further down serve both legs unchanged.
        Vec3 hip = hips + qh * Vec3{-side * legs.hip.x, legs.hip.y, legs.hip.z};
        Quat ql = qh * rot(left ? kLegL : kLegR);
        Vec3 knee = hip + ql * legs.knee;
        Quat qs = ql * rot(left ? kShinL : kShinR);
        Vec3 ankle = knee + qs * legs.ankle;
        Quat qf = qs * rot(left ? kFootL : kFootR);
        lowest = std::min(lowest, knee.y - kKneeRadius);
        // The boot is a box turned with the foot, so its lowest point is at one of its eight
        // corners, each half the size away from the centre.
        for (float x : {-0.5f, 0.5f})
            for (float y : {-0.5f, 0.5f})
                for (float z : {-0.5f, 0.5f})
                    lowest = std::min(lowest, (ankle + qf * (legs.bootCentre + Vec3::Scale({x, y, z}, legs.bootSize))).y);
    }
    return lowest;
}

// The order here is the order of the clips in the output. Their names are what the animator's
// states and BrakkHolds refer to, so renaming one means changing it there too.
std::vector<Clip> BuildClips(const FigureBuild& build, const Motion& motion) {
    Poser poser(build, motion);
    Clip strafe = StrafeLeft(poser);
    std::vector<Clip> clips = {Idle(poser), Run(poser), RunBack(poser), strafe, Mirror(strafe, "StrafeRight"),
                               CrouchIdle(poser), CrouchWalk(poser), Jump(poser), Fall(poser), Land(poser),
                               Jetpack(poser), Death1(poser), Death2(poser), Death3(poser), Death4(poser)};
    clips.push_back(Hold("PistolAim", PistolPose(poser)));
    // The shot is built from the same pose as the hold, with the kick in degrees as the
    // difference: 24 for the pistol, 12 for the rifle and 20 for the rocket.
    clips.push_back(Recoil("PistolFire", 0.3f, PistolPose(poser), PistolPose(poser, 24)));
    clips.push_back(Hold("RifleAim", RiflePose(poser)));
    clips.push_back(Recoil("RifleFire", 0.2f, RiflePose(poser), RiflePose(poser, 12)));
    clips.push_back(Hold("RocketAim", RocketPose(poser)));
    clips.push_back(Recoil("RocketFire", 0.5f, RocketPose(poser), RocketPose(poser, 20)));
    clips.push_back(Throw(poser));
    return clips;
}

}  // namespace brakk::tools
