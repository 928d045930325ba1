/*
 * Turns the JSON text of an animator set-up into an AnimatorController and finds parameters,
 * layers and states by name. Load gives the resource cache a callback that reads the text and
 * passes it to Parse, which hands it to a parser made for that one call. The parser fills the
 * controller in a fixed order, parameters, then clips, then layers, because states, blends and
 * transitions store indices into lists that must already be complete. A rule broken on the way
 * throws a ContentError and the half-built controller is dropped. Load turns that error into a log
 * line and a null result, while a direct caller of Parse gets the exception.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/resources/ContentError.h"
#include "engine/resources/ContentJson.h"
#include "engine/resources/Resources.h"

namespace eng {

// Returns the position in states, or -1 for an unknown name. Transitions and defaultState store
// this position, so reordering states after parsing would point them at the wrong ones.
int AnimatorLayer::FindState(std::string_view state) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

// Gives -1 for an unknown name. The parser relies on that both ways: a new parameter must give -1,
// one used by a condition or blend must not.
int AnimatorController::FindParameter(std::string_view parameter) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == parameter) return static_cast<int>(i);
    return -1;
}

// Exact, case-sensitive comparison; -1 when no layer matches. While layers are being parsed it
// sees just those already added, which is how a repeated name is caught.
int AnimatorController::FindLayer(std::string_view layer) const {
    for (size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].name == layer) return static_cast<int>(i);
    return -1;
}

// Checks and converts one set-up. The Parse... methods go down the JSON tree, passing along a
// "where" text that grows at each level, so an error names the exact spot.
class AnimatorControllerParser {
public:
    explicit AnimatorControllerParser(std::string fileName) : file_(std::move(fileName)) {}

    std::shared_ptr<AnimatorController> Parse(const std::string& text) {
        Json root = ParseContentJson(text, file_);
        auto c = std::make_shared<AnimatorController>();
        // The helpers write through this plain pointer, while c owns the controller. If a check
        // throws, c frees it and c_ dangles, so c_ is good only while Parse runs.
        c_ = c.get();
        c_->name_ = file_;
        Expect(root.is_object(), "", "an animator set-up is a JSON object");
        CheckKeys(root, {"parameters", "clips", "layers"}, "");
        // Parameters and clips may be left out, which leaves their lists empty; a missing or empty
        // layers list is refused below.
        if (const Json* ps = List(root, "parameters", ""))
            for (const Json& p : *ps) ParseParameter(p);
        if (const Json* cs = List(root, "clips", ""))
            for (const Json& clip : *cs) ParseClip(clip);
        const Json* ls = List(root, "layers", "");
        Expect(ls && !ls->empty(), "", "needs at least one layer");
        for (const Json& l : *ls) ParseLayer(l);
        return c;
    }

private:
    // Joins file, place and problem, as in "Hero: layer 'Base': needs at least one state"; an
    // empty place drops the middle part. Being noreturn, it can end a branch that has no value to
    // go on with.
    [[noreturn]] void Fail(const std::string& where, const std::string& problem) const {
        throw ContentError(file_ + (where.empty() ? "" : ": " + where) + ": " + problem);
    }
    // The message is built before the test, even when ok is true, so its expressions must be valid
    // in both cases.
    void Expect(bool ok, const std::string& where, const std::string& problem) const {
        if (!ok) Fail(where, problem);
    }
    // Refuses keys outside the list, so that a misspelt optional key fails instead of quietly
    // leaving its default in force. Callers check that j is an object first, since array elements
    // have no key().
    void CheckKeys(const Json& j, std::initializer_list<const char*> allowed, const std::string& where) const {
        for (auto it = j.begin(); it != j.end(); ++it)
            if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return it.key() == a; }))
                Fail(where, "unknown key \"" + it.key() + "\"");
    }
    // Null means the key is absent; a value of another type, JSON null included, fails. The
    // pointer leads into j, so it lasts only as long as the parsed document.
    const Json* List(const Json& j, const char* key, const std::string& where) const {
        auto it = j.find(key);
        if (it == j.end()) return nullptr;
        Expect(it->is_array(), where, std::string(key) + " must be an array");
        return &*it;
    }
    // An optional key that is missing gives an empty string, but one of the wrong type still
    // fails. Required means present, not non-empty: a track path of "" passes and means the
    // animated object itself.
    std::string String(const Json& j, const char* key, const std::string& where, bool required = true) const {
        auto it = j.find(key);
        if (it == j.end()) {
            Expect(!required, where, std::string("needs \"") + key + "\"");
            return {};
        }
        Expect(it->is_string(), where, std::string(key) + " must be a string");
        return it->get<std::string>();
    }
    // The fallback is returned unchecked, so range checks on the result, such as the clip length
    // being above 0, cover it too.
    float Number(const Json& j, const char* key, float fallback, const std::string& where) const {
        auto it = j.find(key);
        if (it == j.end()) return fallback;
        Expect(it->is_number() && std::isfinite(it->get<double>()), where, std::string(key) + " must be a number");
        return it->get<float>();
    }
    bool Bool(const Json& j, const char* key, bool fallback, const std::string& where) const {
        auto it = j.find(key);
        if (it == j.end()) return fallback;
        Expect(it->is_boolean(), where, std::string(key) + " must be true or false");
        return it->get<bool>();
    }

    void ParseParameter(const Json& p) {
        Expect(p.is_object(), "parameters", "each parameter is an object");
        std::string name = String(p, "name", "parameters");
        std::string where = "parameter '" + name + "'";
        CheckKeys(p, {"name", "type", "default"}, where);
        // Must come before the push_back below, or the parameter would find itself.
        Expect(c_->FindParameter(name) < 0, where, "named twice");
        std::string type = String(p, "type", where);
        AnimatorParameter param;
        param.name = name;
        if (type == "bool") {
            param.type = AnimatorParameterType::Bool;
            // A bool shares the float field with the other types: true is stored as 1, false as 0.
            param.defaultValue = Bool(p, "default", false, where) ? 1.0f : 0.0f;
        } else if (type == "float") {
            param.type = AnimatorParameterType::Float;
            param.defaultValue = Number(p, "default", 0, where);
        } else if (type == "trigger") {
            param.type = AnimatorParameterType::Trigger;
            Expect(!p.contains("default"), where, "a trigger has no default");
        } else {
            Fail(where, "type must be \"bool\", \"float\" or \"trigger\"");
        }
        c_->parameters_.push_back(param);
    }

    void ParseClip(const Json& j) {
        Expect(j.is_object(), "clips", "each clip is an object");
        AnimationClip clip;
        clip.name = String(j, "name", "clips");
        std::string where = "clip '" + clip.name + "'";
        CheckKeys(j, {"name", "length", "loop", "tracks", "events"}, where);
        for (const AnimationClip& other : c_->clips_) Expect(other.name != clip.name, where, "named twice");
        // Read before the tracks, because smooth tangents are worked out with the loop flag.
        clip.loop = Bool(j, "loop", false, where);
        // Collects the latest key time over all tracks and serves as the default length: tracks
        // ending at 0.5 and 1.2 give 1.2. A clip without tracks, or with keys at time 0 alone,
        // therefore has to state a length.
        float lastKey = 0;
        if (const Json* ts = List(j, "tracks", where))
            for (size_t i = 0; i < ts->size(); ++i) ParseTrack((*ts)[i], clip, where + ": track " + std::to_string(i + 1), lastKey);
        clip.length = Number(j, "length", lastKey, where);
        Expect(clip.length > 0, where, "length must be above 0");
        if (const Json* es = List(j, "events", where))
            for (const Json& e : *es) {
                std::string ew = where + ": event";
                Expect(e.is_object(), ew, "each event is an object");
                CheckKeys(e, {"time", "function", "string", "float"}, ew);
                AnimationEvent ev;
                ev.function = String(e, "function", ew);
                ew += " '" + ev.function + "'";
                Expect(!ev.function.empty(), ew, "function must name a method");
                ev.time = Number(e, "time", 0, ew);
                // Both ends count as inside the clip. The length has to be settled by now, which
                // is why events are read after tracks.
                Expect(ev.time >= 0 && ev.time <= clip.length, ew, "time must lie within the clip");
                ev.arg.text = String(e, "string", ew, false);
                ev.arg.number = Number(e, "float", 0, ew);
                clip.events.push_back(std::move(ev));
            }
        // Puts events in time order whatever their order in the file; the stable sort keeps events
        // at the same time in file order.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        c_->clips_.push_back(std::move(clip));
    }

    // One JSON track can yield up to three ClipTracks, one each for position, rotation and scale,
    // sharing the path and interpolation. lastKey is raised, not reset, so it carries over from
    // track to track.
    void ParseTrack(const Json& j, AnimationClip& clip, const std::string& where, float& lastKey) {
        Expect(j.is_object(), where, "a track is an object");
        CheckKeys(j, {"path", "position", "rotation", "scale", "interpolation"}, where);
        std::string path = String(j, "path", where);
        std::string tw = where + " ('" + path + "')";
        std::string interpolation = j.contains("interpolation") ? String(j, "interpolation", tw) : "smooth";
        Expect(interpolation == "smooth" || interpolation == "linear" || interpolation == "step", tw,
               "interpolation must be \"smooth\", \"linear\" or \"step\"");
        bool any = false;
        const std::pair<const char*, ClipProperty> kinds[] = {
            {"position", ClipProperty::Position}, {"rotation", ClipProperty::Rotation}, {"scale", ClipProperty::Scale}};
        for (const auto& [key, property] : kinds) {
            auto it = j.find(key);
            if (it == j.end()) continue;
            any = true;
            std::string kw = tw + ": " + key;
            Expect(it->is_array() && !it->empty(), kw, "needs a list of keys [time, x, y, z]");
            ClipTrack track;
            track.path = path;
            track.property = property;
            std::vector<Keyframe> keys[3];
            // Lies below any allowed time, so a first key at 0 passes the rising test. Times 0,
            // 0.5, 0.5 fail at the third key, as equal times are refused.
            float previous = -1;
            for (const Json& k : *it) {
                Expect(k.is_array() && k.size() == 4 &&
                           std::all_of(k.begin(), k.end(), [](const Json& n) { return n.is_number(); }),
                       kw, "each key is [time, x, y, z]");
                float t = k[0].get<float>();
                Expect(std::isfinite(t) && t >= 0 && t > previous, kw, "key times must rise from 0 on");
                previous = t;
                for (int axis = 0; axis < 3; ++axis) {
                    // Element 0 of a key is its time, so axis 0 reads element 1.
                    float v = k[static_cast<size_t>(axis) + 1].get<float>();
                    Expect(std::isfinite(v), kw, "key values must be finite");
                    keys[axis].push_back({t, v, 0, 0});
                }
            }
            lastKey = std::max(lastKey, previous);
            // Holds because the three curves are built from the same list of keys, one value per
            // axis; building them from separate times would break it.
            track.sharedTimes = true;
            for (int axis = 0; axis < 3; ++axis) {
                AnimationCurve& curve = track.curves[static_cast<size_t>(axis)];
                curve = AnimationCurve(std::move(keys[axis]));
                if (interpolation == "linear")
                    curve.SetLinearTangents();
                else if (interpolation == "step")
                    curve.SetStepTangents();
                else
                    curve.SetSmoothTangents(clip.loop);
            }
            track.FindZeros();
            // The place this track takes at the push_back below; nothing else may be added to
            // clip.tracks in between.
            int index = static_cast<int>(clip.tracks.size());
            // Looks at the whole clip, so a path may appear in several JSON tracks as long as each
            // animates a different property.
            for (const ClipTrack& other : clip.tracks)
                Expect(other.path != path || other.property != property, kw, "animated twice in one clip");
            // An empty path is the object itself: its track is recorded by index as the clip's
            // root position or rotation and gets no entry in the shared property list.
            if (path.empty()) {
                Expect(property != ClipProperty::Scale, kw, "the animated object's own scale is not animated");
                (property == ClipProperty::Position ? clip.rootPositionTrack : clip.rootRotationTrack) = index;
            } else {
                track.target = PropertyIndex(path, property);
            }
            clip.tracks.push_back(std::move(track));
        }
        Expect(any, tw, "needs position, rotation or scale keys");
    }

    // Gives each pair of path and property one index for the whole set-up, adding it on first use.
    // If one clip animates position and rotation of "Arm" they get 0 and 1, and a later clip
    // animating that rotation gets 1 again.
    int PropertyIndex(const std::string& path, ClipProperty property) {
        auto& props = c_->properties_;
        for (size_t i = 0; i < props.size(); ++i)
            if (props[i].path == path && props[i].property == property) return static_cast<int>(i);
        props.push_back({path, property});
        return static_cast<int>(props.size() - 1);
    }

    // Reads all states before the default state and the transitions, since both are looked up by
    // name in layer.states. The layer joins the controller only once it is complete.
    void ParseLayer(const Json& j) {
        Expect(j.is_object(), "layers", "each layer is an object");
        AnimatorLayer layer;
        layer.name = String(j, "name", "layers");
        std::string where = "layer '" + layer.name + "'";
        CheckKeys(j, {"name", "weight", "defaultState", "states", "transitions"}, where);
        Expect(c_->FindLayer(layer.name) < 0, where, "named twice");
        // A weight outside 0..1 is pulled to the nearer end rather than refused: 1.5 becomes 1.
        layer.weight = std::clamp(Number(j, "weight", 1, where), 0.0f, 1.0f);
        const Json* ss = List(j, "states", where);
        Expect(ss && !ss->empty(), where, "needs at least one state");
        for (const Json& s : *ss) {
            Expect(s.is_object(), where, "each state is an object");
            AnimatorState state;
            state.name = String(s, "name", where);
            std::string sw = where + ": state '" + state.name + "'";
            CheckKeys(s, {"name", "clip", "speed", "blend"}, sw);
            Expect(layer.FindState(state.name) < 0, sw, "named twice");
            // Having neither is allowed; the state then keeps the clip index and empty blend it
            // was created with.
            Expect(!(s.contains("clip") && s.contains("blend")), sw, "has a clip or a blend, not both");
            if (s.contains("clip")) state.clip = ClipIndex(String(s, "clip", sw), sw);
            if (auto b = s.find("blend"); b != s.end()) ParseBlend(*b, state, sw + ": blend");
            state.speed = Number(s, "speed", 1, sw);
            Expect(state.speed >= 0, sw, "speed must not be negative");
            layer.states.push_back(std::move(state));
        }
        if (j.contains("defaultState")) {
            std::string name = String(j, "defaultState", where);
            layer.defaultState = layer.FindState(name);
            Expect(layer.defaultState >= 0, where, "no default state '" + name + "'");
        }
        // Transitions from any state go ahead of those from a named state, with file order kept
        // inside both groups. Idle -> Walk, * -> Hit, Walk -> Idle is stored as * -> Hit, Idle ->
        // Walk, Walk -> Idle, so a scan from the front meets Hit first.
        std::vector<AnimatorTransition> fromAny, fromStates;
        if (const Json* ts = List(j, "transitions", where))
            for (size_t i = 0; i < ts->size(); ++i) {
                AnimatorTransition t = ParseTransition((*ts)[i], layer, where + ": transition " + std::to_string(i + 1));
                (t.from < 0 ? fromAny : fromStates).push_back(std::move(t));
            }
        layer.transitions = std::move(fromAny);
        layer.transitions.insert(layer.transitions.end(), fromStates.begin(), fromStates.end());
        c_->layers_.push_back(std::move(layer));
    }

    // Sees the clips already in the controller, so it may run only after all of them are parsed.
    int ClipIndex(const std::string& clip, const std::string& where) const {
        auto it = std::find_if(c_->clips_.begin(), c_->clips_.end(), [&](const AnimationClip& c) { return c.name == clip; });
        Expect(it != c_->clips_.end(), where, "no clip '" + clip + "'");
        return static_cast<int>(it - c_->clips_.begin());
    }

    int FloatParameter(const Json& name, const std::string& where) const {
        Expect(name.is_string(), where, "parameters are named by strings");
        int i = c_->FindParameter(name.get<std::string>());
        // The i >= 0 test has to come first, as it keeps -1 from being used as an index.
        Expect(i >= 0 && c_->parameters_[static_cast<size_t>(i)].type == AnimatorParameterType::Float, where,
               "'" + name.get<std::string>() + "' is not a float parameter");
        return i;
    }

    // Fills the state's blend from one float parameter with clips along a line, or from two with
    // clips at points in a plane.
    void ParseBlend(const Json& j, AnimatorState& state, const std::string& where) {
        Expect(j.is_object(), where, "a blend is an object");
        CheckKeys(j, {"parameter", "parameters", "clips"}, where);
        bool twoD = j.contains("parameters");
        // Exactly one of the two keys must be there: with both or with neither the two sides are
        // equal and the check fails. The const lookups below rely on it, since reading a missing
        // key that way is undefined.
        Expect(twoD != j.contains("parameter"), where, "needs \"parameter\" or \"parameters\"");
        if (twoD) {
            const Json& ps = j["parameters"];
            Expect(ps.is_array() && ps.size() == 2, where, "\"parameters\" names two floats");
            state.blendX = FloatParameter(ps[0], where);
            state.blendY = FloatParameter(ps[1], where);
        } else {
            state.blendX = FloatParameter(j["parameter"], where);
        }
        const Json* cs = List(j, "clips", where);
        Expect(cs && !cs->empty(), where, "needs clips");
        for (const Json& c : *cs) {
            Expect(c.is_object(), where, "each blend clip is an object");
            CheckKeys(c, {"clip", "at"}, where);
            BlendMotion m;
            m.clip = ClipIndex(String(c, "clip", where), where);
            auto at = c.find("at");
            Expect(at != c.end(), where, "each blend clip needs \"at\"");
            if (twoD) {
                Expect(at->is_array() && at->size() == 2 && (*at)[0].is_number() && (*at)[1].is_number(), where,
                       "\"at\" is a point [x, y]");
                m.at = {(*at)[0].get<float>(), (*at)[1].get<float>()};
            } else {
                Expect(at->is_number(), where, "\"at\" is a number");
                // With y fixed at 0, the duplicate check below compares positions on the line
                // alone.
                m.at = {at->get<float>(), 0};
            }
            for (const BlendMotion& other : state.blend)
                Expect(!(other.at == m.at), where, "two clips at the same place");
            state.blend.push_back(m);
        }
        // Clips on a line end up in rising order, so places 4, 0, 1.5 become 0, 1.5, 4. No two are
        // equal after the check above, so an unstable sort will do. Points in a plane keep file
        // order.
        if (!twoD)
            std::sort(state.blend.begin(), state.blend.end(),
                      [](const BlendMotion& a, const BlendMotion& b) { return a.at.x < b.at.x; });
    }

    AnimatorTransition ParseTransition(const Json& j, const AnimatorLayer& layer, const std::string& where) {
        Expect(j.is_object(), where, "a transition is an object");
        CheckKeys(j, {"from", "to", "when", "exitTime", "duration", "offset", "canTransitionToSelf"}, where);
        AnimatorTransition t;
        std::string from = String(j, "from", where), to = String(j, "to", where);
        std::string tw = where + " (" + from + " -> " + to + ")";
        // "*" stands for any state and leaves from at its initial value, which ParseLayer expects
        // to be negative when it splits the transitions.
        if (from != "*") {
            t.from = layer.FindState(from);
            Expect(t.from >= 0, tw, "no state '" + from + "'");
        }
        t.to = layer.FindState(to);
        Expect(t.to >= 0, tw, "no state '" + to + "'");
        // Whether the key is present decides, not its value: without it exitTime still holds 1 but
        // hasExitTime is false. Values above 1 are accepted, whereas offset must stay within 0..1.
        t.hasExitTime = j.contains("exitTime");
        t.exitTime = Number(j, "exitTime", 1, tw);
        t.duration = Number(j, "duration", 0, tw);
        t.offset = Number(j, "offset", 0, tw);
        t.canTransitionToSelf = Bool(j, "canTransitionToSelf", false, tw);
        Expect(t.exitTime >= 0 && t.duration >= 0 && t.offset >= 0 && t.offset <= 1, tw,
               "exitTime and duration must not be negative, offset lies in 0..1");
        if (const Json* cs = List(j, "when", tw))
            for (const Json& cj : *cs) t.conditions.push_back(ParseCondition(cj, tw));
        // An empty "when" list counts as no conditions, so without an exitTime it is refused too:
        // nothing would say when to leave the state.
        Expect(t.hasExitTime || !t.conditions.empty(), tw, "needs conditions (\"when\") or an exitTime");
        return t;
    }

    // The type of the named parameter decides which test keys are allowed, so the parameter is
    // looked up before they are read.
    TransitionCondition ParseCondition(const Json& j, const std::string& where) {
        Expect(j.is_object(), where, "each condition is an object");
        std::string name = String(j, "parameter", where);
        std::string cw = where + ": condition on '" + name + "'";
        CheckKeys(j, {"parameter", "is", "greater", "less"}, cw);
        TransitionCondition c;
        c.parameter = c_->FindParameter(name);
        Expect(c.parameter >= 0, cw, "no such parameter");
        switch (c_->parameters_[static_cast<size_t>(c.parameter)].type) {
            case AnimatorParameterType::Bool:
                Expect(!j.contains("greater") && !j.contains("less"), cw, "a bool takes \"is\"");
                // Naming a bool without "is" tests for true; "is": false gives IfNot.
                c.mode = Bool(j, "is", true, cw) ? ConditionMode::If : ConditionMode::IfNot;
                break;
            case AnimatorParameterType::Trigger:
                // "parameter" is known to be present, so a size of 1 means there is nothing
                // besides it.
                Expect(j.size() == 1, cw, "a trigger takes no test");
                c.mode = ConditionMode::If;
                break;
            case AnimatorParameterType::Float:
                // Takes exactly one bound; a range needs two conditions on the same parameter.
                Expect(j.contains("greater") != j.contains("less") && !j.contains("is"), cw,
                       "a float takes \"greater\" or \"less\"");
                c.mode = j.contains("greater") ? ConditionMode::Greater : ConditionMode::Less;
                // The key is known to exist here, so the fallback of 0 is not used.
                c.threshold = Number(j, c.mode == ConditionMode::Greater ? "greater" : "less", 0, cw);
                break;
        }
        return c;
    }

    // Heads each error message and becomes the controller's name; no file is opened through it.
    std::string file_;
    AnimatorController* c_ = nullptr;
};

// Throws ContentError for a broken set-up; fileName serves for messages and the name only.
std::shared_ptr<const AnimatorController> AnimatorController::Parse(const std::string& text,
                                                                    const std::string& fileName) {
    return AnimatorControllerParser(fileName).Parse(text);
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view path) {
    // The return type is spelled out because the callback returns both nullptr and a shared_ptr,
    // from which no common type could be deduced.
    return Engine::Get().resources().Cached<const AnimatorController>(path, [&]() -> std::shared_ptr<const AnimatorController> {
        auto text = Engine::Get().resources().LoadText(path);
        if (!text) {
            Log::Error("[Animator] No animator set-up '" + std::string(path) + "'");
            return nullptr;
        }
        // Catches content errors only; other exceptions pass on to the caller.
        try {
            return Parse(*text, std::string(path));
        } catch (const ContentError& e) {
            Log::Error(std::string("[Animator] ") + e.what());
            return nullptr;
        }
    });
}

}  // namespace eng
