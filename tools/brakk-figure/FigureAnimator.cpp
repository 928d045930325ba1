/*
 * Turns the clips from BuildClips into the JSON description of an animator, a parameter list, a
 * clip list and two layers of states and transitions, for Brakk and for his enemies. Small helpers
 * write single conditions, transitions and states; the layer functions assemble them, and
 * BrakkAnimator and EnemyAnimator join the parts. These refer to each other by plain strings, so a
 * state's clip, a condition's parameter and a transition's ends must be spelt just as they are
 * declared. BrakkHolds is the shared table from which Brakk's weapon parameters, aiming states and
 * firing states all come.
 */
#include "FigureAnimator.h"

#include <algorithm>

#include "FigureJson.h"

namespace brakk::tools {

namespace {

using Json = nlohmann::ordered_json;
using namespace joint;

// Tracks in the order of the body, hips first.
const std::vector<std::string> kJoints = {kHips,  kTorso,  kHead,     kKnot,     kArmL,  kForearmL, kHandL, kArmR,
                                          kForearmR, kHandR, kLegL, kShinL, kFootL, kLegR, kShinR, kFootR};

constexpr float kMoving = 0.1f;  // movement below this on both axes is standing still

// A bare parameter asks for the flag to be set; "is" is written just for the false case.
Json Is(const std::string& parameter, bool value = true) {
    Json c = {{"parameter", parameter}};
    if (!value) c["is"] = false;
    return c;
}
Json Greater(const std::string& parameter, float value) { return {{"parameter", parameter}, {"greater", Round(value)}}; }
Json Less(const std::string& parameter, float value) { return {{"parameter", parameter}, {"less", Round(value)}}; }

// A negative exitTime means none and writes no key, while 0 would be written. An empty when is
// left out as well.
Json Transition(const std::string& from, const std::string& to, float duration, Json when, float exitTime = -1) {
    Json t = {{"from", from}, {"to", to}};
    if (exitTime >= 0) t["exitTime"] = Round(exitTime);
    t["duration"] = Round(duration);
    if (!when.empty()) t["when"] = std::move(when);
    return t;
}

// Moving on either axis: one transition per way of going.
void WhenMoving(Json& transitions, const std::string& from, const std::string& to, float duration,
                float exitTime = -1) {
    // The conditions of one list hold together, as StandingStill needs, so "either axis" cannot be
    // a single list and becomes four transitions. Json::array keeps the lone condition wrapped in
    // a list.
    for (const Json& c : {Greater("Vertical", kMoving), Less("Vertical", -kMoving), Greater("Horizontal", kMoving),
                          Less("Horizontal", -kMoving)})
        transitions.push_back(Transition(from, to, duration, Json::array({c}), exitTime));
}

// The counterpart of WhenMoving: all four limits at once, so both axes lie between -0.1 and 0.1.
// Both must share kMoving, or Idle and Move could each claim the same speed and flip to and fro.
Json StandingStill() {
    return Json::array({Less("Vertical", kMoving), Greater("Vertical", -kMoving), Less("Horizontal", kMoving),
                        Greater("Horizontal", -kMoving)});
}

// A two-axis blend with the standing clip in the middle and one clip per way of going.
Json Blend(const std::string& name, const std::string& still, const std::string& forward, const std::string& back,
           const std::string& left, const std::string& right) {
    // x goes with Horizontal and y with Vertical, the order of the parameters below, so left sits
    // at (-1, 0) and forward at (0, 1).
    auto at = [](const std::string& clip, float x, float y) { return Json{{"clip", clip}, {"at", {x, y}}}; };
    return {{"name", name},
            {"blend", {{"parameters", {"Horizontal", "Vertical"}},
                       {"clips", {at(still, 0, 0), at(forward, 0, 1), at(back, 0, -1), at(left, -1, 0), at(right, 1, 0)}}}}};
}

// Without a clip the key is left out; NoWeapon and Limp are such states.
Json State(const std::string& name, const std::string& clip = "") {
    Json s = {{"name", name}};
    if (!clip.empty()) s["clip"] = clip;
    return s;
}

Json BaseLayer() {
    Json states = Json::array({State("Idle", "Idle"), Blend("Move", "Idle", "Run", "RunBack", "StrafeLeft", "StrafeRight"),
                               Blend("Crouch", "CrouchIdle", "CrouchWalk", "CrouchWalk", "CrouchWalk", "CrouchWalk"),
                               State("Jump", "Jump"), State("Fall", "Fall"), State("Land", "Land"),
                               State("Jetpack", "Jetpack")});
    Json t = Json::array();
    // The state is called BrakkDeath1 while its clip and parameter are both Death1. "*" stands for
    // any state, and no transition names a death state as its start, so nothing but another death
    // flag leads out of one.
    for (int n = 1; n <= 4; ++n) {
        std::string death = std::to_string(n);
        states.push_back(State("BrakkDeath" + death, "Death" + death));
        t.push_back(Transition("*", "BrakkDeath" + death, 0.1f, Json::array({Is("Death" + death)})));
    }
    WhenMoving(t, "Idle", "Move", 0.15f);
    t.push_back(Transition("Move", "Idle", 0.2f, StandingStill()));
    for (const char* from : {"Idle", "Move", "Crouch", "Land"})
        t.push_back(Transition(from, "Jump", 0.05f, Json::array({Is("Jump")})));
    for (const char* from : {"Idle", "Move"}) t.push_back(Transition(from, "Crouch", 0.2f, Json::array({Is("Crouch")})));
    // Crouch has no direct way to Move: a crouching figure that rises while walking passes through
    // Idle, from where WhenMoving takes it on.
    t.push_back(Transition("Crouch", "Idle", 0.25f, Json::array({Is("Crouch", false)})));
    for (const char* from : {"Jump", "Fall"}) t.push_back(Transition(from, "Jetpack", 0.25f, Json::array({Is("Jetpack")})));
    for (const char* from : {"Jump", "Fall", "Jetpack"})
        t.push_back(Transition(from, "Land", 0.05f, Json::array({Is("Jump", false)})));
    // The empty condition list is dropped by Transition, so the exit time alone turns a jump that
    // has played out into a fall.
    t.push_back(Transition("Jump", "Fall", 0.2f, Json::array(), 1));
    t.push_back(Transition("Jetpack", "Fall", 0.3f, Json::array({Is("Jetpack", false)})));
    // Landing may be cut short at 0.5 for crouching or moving; the unconditional way to Idle waits
    // until 1, so it is what remains for a figure that stands still.
    t.push_back(Transition("Land", "Crouch", 0.15f, Json::array({Is("Crouch")}), 0.5f));
    WhenMoving(t, "Land", "Move", 0.15f, 0.5f);
    t.push_back(Transition("Land", "Idle", 0.15f, Json::array(), 1));
    return {{"name", "Base"}, {"defaultState", "Idle"}, {"states", std::move(states)}, {"transitions", std::move(t)}};
}

// One condition per weapon kind, five with the present table, all of which must be false. A kind
// added to BrakkHolds is covered here without further change.
Json NoWeaponInHand() {
    Json none = Json::array();
    for (const WeaponHold& h : BrakkHolds())
        for (const std::string& kind : h.kinds) none.push_back(Is(kind, false));
    return none;
}

// States and transitions are generated from BrakkHolds: with three holds there are eight states,
// NoWeapon, an aim and a fire for each hold, and Throw. Apart from NoWeapon, each state's name is
// also the name of its clip.
Json UpperBodyLayer() {
    const auto& holds = BrakkHolds();
    std::vector<std::string> names = {"NoWeapon"};
    for (const WeaponHold& h : holds) {
        names.push_back(h.aim);
        names.push_back(h.fire);
    }
    names.push_back("Throw");
    Json states = Json::array();
    for (const std::string& n : names) states.push_back(State(n, n == "NoWeapon" ? "" : n));

    Json t = Json::array();
    // The states a transition may start from, leaving out its own target and, for all but the
    // throw itself, Throw, so that a throw under way is not broken off by a shot or a change of
    // weapon.
    auto others = [&](std::initializer_list<std::string> except) {
        std::vector<std::string> from;
        for (const std::string& n : names)
            if (std::find(except.begin(), except.end(), n) == except.end()) from.push_back(n);
        return from;
    };
    // The throw cuts in on anything; the shot on any aim; the aim follows the gun in hand.
    for (const std::string& from : others({"Throw"})) t.push_back(Transition(from, "Throw", 0.08f, Json::array({Is("Fire3")})));
    // One transition per kind, since two kinds can share a hold. Starting from other holds too
    // lets a switch of guns with Fire1 held go straight from RifleFire to PistolFire. A switch
    // from Magnum to DesertEagle changes nothing, as both use the same states.
    for (const WeaponHold& h : holds)
        for (const std::string& kind : h.kinds)
            for (const std::string& from : others({"Throw", h.fire}))
                t.push_back(Transition(from, h.fire, 0.03f, Json::array({Is(kind), Is("Fire1")})));
    for (const WeaponHold& h : holds)
        for (const std::string& kind : h.kinds)
            for (const std::string& from : others({"Throw", h.aim}))
                t.push_back(Transition(from, h.aim, 0.15f, Json::array({Is(kind), Is("Fire1", false)})));
    for (const std::string& from : others({"Throw", "NoWeapon"})) t.push_back(Transition(from, "NoWeapon", 0.2f, NoWeaponInHand()));
    // Throw is left at its end, and toward the aim even if Fire1 is set; the shot then follows
    // from the aim. The clip clears Fire3 shortly before, or the throw would start over.
    for (const WeaponHold& h : holds)
        for (const std::string& kind : h.kinds) t.push_back(Transition("Throw", h.aim, 0.15f, Json::array({Is(kind)}), 1));
    t.push_back(Transition("Throw", "NoWeapon", 0.2f, NoWeaponInHand(), 1));
    return {{"name", "UpperBody"},
            {"weight", 1},
            {"defaultState", "NoWeapon"},
            {"states", std::move(states)},
            {"transitions", std::move(t)}};
}

}  // namespace

// Built on the first call and kept for the rest of the program, so the reference stays valid. The
// aim and fire names must match clips made by BuildClips, and each kind becomes a bool parameter.
const std::vector<WeaponHold>& BrakkHolds() {
    static const std::vector<WeaponHold> holds = {{"PistolAim", "PistolFire", {"DesertEagle", "Magnum"}},
                                                  {"RifleAim", "RifleFire", {"Remington", "AK47"}},
                                                  {"RocketAim", "RocketFire", {"Rpg"}}};
    return holds;
}

// The hips get a position track if at least one key moves them; clips made of arm poses have none
// and leave the hips to the other layer.
Json ClipJson(const Clip& clip, const FigureBuild& build) {
    Json tracks = Json::array();
    bool movesHips = std::any_of(clip.keys.begin(), clip.keys.end(), [](const auto& k) { return k.second.movesHips; });
    if (movesHips) {
        Json keys = Json::array();
        for (const auto& [time, pose] : clip.keys) {
            // A key that does not move the hips still needs a value in this track, so it takes the
            // rest position.
            eng::Vec3 p = pose.movesHips ? pose.hips : LegsOf(build).hips;
            keys.push_back({Round(time), Round(p.x), Round(p.y), Round(p.z)});
        }
        tracks.push_back({{"path", kHips}, {"position", std::move(keys)}});
    }
    // A joint is keyed just at the times whose pose names it, and a joint no pose names gets no
    // track. A path absent from kJoints would be dropped without a message.
    for (const std::string& path : kJoints) {
        Json keys = Json::array();
        for (const auto& [time, pose] : clip.keys)
            if (auto it = pose.rotation.find(path); it != pose.rotation.end())
                keys.push_back({Round(time), Round(it->second.x), Round(it->second.y), Round(it->second.z)});
        if (!keys.empty()) tracks.push_back({{"path", path}, {"rotation", std::move(keys)}});
    }
    Json c = {{"name", clip.name}, {"length", Round(clip.length)}, {"loop", clip.loop}, {"tracks", std::move(tracks)}};
    if (!clip.events.empty()) {
        Json events = Json::array();
        for (const ClipEvent& e : clip.events)
            events.push_back({{"time", Round(e.time)}, {"function", e.function}, {"string", e.argument}});
        c["events"] = std::move(events);
    }
    return c;
}

// The parameters must cover each name the two layers test. The layer order counts: the legs come
// first and the upper body is layer 1.
Json BrakkAnimator(const FigureBuild& build) {
    Json parameters = Json::array();
    auto add = [&](const std::string& name, const char* type) { parameters.push_back({{"name", name}, {"type", type}}); };
    for (const char* name : {"Jump", "Fire1", "Fire3", "Death1", "Death2", "Death3", "Death4"}) add(name, "bool");
    for (const WeaponHold& h : BrakkHolds())
        for (const std::string& kind : h.kinds) add(kind, "bool");
    add("Crouch", "bool");
    add("Jetpack", "bool");
    add("Horizontal", "float");
    add("Vertical", "float");
    Json clips = Json::array();
    for (const Clip& c : BuildClips(build, Motion{})) clips.push_back(ClipJson(c, build));
    return {{"parameters", std::move(parameters)},
            {"clips", std::move(clips)},
            {"layers", Json::array({BaseLayer(), UpperBodyLayer()})}};
}

namespace {

// A flinch of the upper body out of the aim and back; the clip clears its own parameter.
Clip Flinch(const std::string& name, const Pose& aim, const eng::Vec3& torso, const eng::Vec3& head) {
    // The aim poses key just arms and hands, so torso and head are set in both poses here: they go
    // from zero to the hit at 0.07 s and return to zero. The reset at 0.4 s comes before the end
    // at 0.45 s, so the flag is down when the state returns to Aim.
    Pose hit = aim;
    hit.rotation[kTorso] = torso;
    hit.rotation[kHead] = head;
    Pose back = aim;
    back.rotation[kTorso] = {};
    back.rotation[kHead] = {};
    return Clip{name, 0.45f, false, {{0, back}, {0.07f, hit}, {0.45f, back}}, {{0.4f, "ResetAnimation", name}}};
}

// An enemy's head carries no bandana: a clip of Brakk's loses the track of its knot.
Json WithoutKnot(Json clip) {
    Json& tracks = clip["tracks"];
    // erase hands back the iterator to the next track, so the loop steps forward itself only when
    // it keeps one.
    for (auto it = tracks.begin(); it != tracks.end();)
        it = it->value("path", "") == kKnot ? tracks.erase(it) : it + 1;
    return clip;
}

// An enemy keeps one gun, so Fire1 alone decides between Aim and Fire. Limp is missing from the
// starting states of the flinches, which keeps a dead body from flinching, and its lack of a clip
// leaves the arms to the death in the base layer.
Json EnemyUpperBody(const std::string& aim, const std::string& fire) {
    Json states = Json::array({State("Aim", aim), State("Fire", fire), State("Limp")});
    Json t = Json::array();
    for (int n = 1; n <= 4; ++n) t.push_back(Transition("*", "Limp", 0.2f, Json::array({Is("Death" + std::to_string(n))})));
    for (int n = 1; n <= 4; ++n) {
        std::string hit = "Hit" + std::to_string(n);
        states.push_back(State(hit, hit));
        for (const char* from : {"Aim", "Fire", "Hit1", "Hit2", "Hit3", "Hit4"})
            if (hit != from) t.push_back(Transition(from, hit, 0.03f, Json::array({Is(hit)})));
        // The way back leads to Aim without a condition; if Fire1 is still set, Aim passes on to
        // Fire.
        t.push_back(Transition(hit, "Aim", 0.1f, Json::array(), 1));
    }
    t.push_back(Transition("Aim", "Fire", 0.03f, Json::array({Is("Fire1")})));
    t.push_back(Transition("Fire", "Aim", 0.15f, Json::array({Is("Fire1", false)})));
    return {{"name", "UpperBody"}, {"weight", 1}, {"defaultState", "Aim"}, {"states", std::move(states)},
            {"transitions", std::move(t)}};
}

}  // namespace

// hold is the front part of a clip name: "Rifle" picks RifleAim and RifleFire. It must be one for
// which BuildClips makes both clips.
Json EnemyAnimator(const FigureBuild& build, const std::string& hold) {
    Json parameters = Json::array();
    auto add = [&](const std::string& name, const char* type) { parameters.push_back({{"name", name}, {"type", type}}); };
    add("Fire1", "bool");
    for (const char* kind : {"Hit", "Death"})
        for (int n = 1; n <= 4; ++n) add(kind + std::to_string(n), "bool");
    add("Horizontal", "float");
    add("Vertical", "float");

    // The lean has to be set before BuildClips runs, because the gun arm's angle is computed from
    // it: with 0 the pistol arm is pitched to -85.
    Motion motion;
    motion.spineLean = 0;  // nothing tilts an enemy's spine
    const std::string aim = hold + "Aim", fire = hold + "Fire";
    std::vector<std::string> kept = {"Idle", "Run", "RunBack", "StrafeLeft", "StrafeRight", aim, fire};
    for (int n = 1; n <= 4; ++n) kept.push_back("Death" + std::to_string(n));
    Json clips = Json::array();
    Pose aimPose;
    for (const Clip& c : BuildClips(build, motion)) {
        if (std::find(kept.begin(), kept.end(), c.name) == kept.end()) continue;
        // The first key of the aim clip is the plain aim without the breathing, which the flinches
        // below start from and return to.
        if (c.name == aim) aimPose = c.keys.front().second;
        clips.push_back(WithoutKnot(ClipJson(c, build)));
    }
    // In the chest, the left shoulder, the right shoulder, the belly.
    const std::vector<std::pair<eng::Vec3, eng::Vec3>> flinches = {
        {{-16, 0, 0}, {-20, 0, 0}}, {{-6, 25, 4}, {0, 20, 0}}, {{-6, -25, -4}, {0, -20, 0}}, {{22, 0, 0}, {15, 0, 0}}};
    // Hit1 takes the first row, and so on. A negative x tips backward: Hit1 throws the torso back
    // by 16 degrees, while Hit4 folds it forward by 22.
    for (int n = 1; n <= 4; ++n) {
        const auto& [torso, head] = flinches[static_cast<size_t>(n - 1)];
        clips.push_back(WithoutKnot(ClipJson(Flinch("Hit" + std::to_string(n), aimPose, torso, head), build)));
    }

    Json states = Json::array({State("Idle", "Idle"), Blend("Move", "Idle", "Run", "RunBack", "StrafeLeft", "StrafeRight")});
    Json t = Json::array();
    // Here state, clip and parameter share one name, unlike Brakk's own death states.
    for (int n = 1; n <= 4; ++n) {
        std::string death = "Death" + std::to_string(n);
        states.push_back(State(death, death));
        t.push_back(Transition("*", death, 0.1f, Json::array({Is(death)})));
    }
    WhenMoving(t, "Idle", "Move", 0.15f);
    t.push_back(Transition("Move", "Idle", 0.2f, StandingStill()));
    Json base = {{"name", "Base"}, {"defaultState", "Idle"}, {"states", std::move(states)}, {"transitions", std::move(t)}};
    return {{"parameters", std::move(parameters)},
            {"clips", std::move(clips)},
            {"layers", Json::array({std::move(base), EnemyUpperBody(aim, fire)})}};
}

}  // namespace brakk::tools
