/*
 * Plays a set-up's states on the named parts of an object. An update moves the playing times on,
 * gathers due events, checks transitions, lays the layers over the rest pose from the bottom up,
 * writes the pose, works out the root motion and fires the events last. Playing times count in
 * lengths of the state, so 1.5 is halfway through the second loop. Most steps get their weighted
 * clips from Mix, which reads the shared parameter values. Parts are bound at the first update
 * after a set-up arrives, not when it is set.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/log/Log.h"
#include "engine/math/MathUtil.h"
#include "engine/time/Time.h"

namespace eng {

BRAKK_COMPONENT(Animator, Component);

namespace {
// A long frame plays at most this many loops of a clip's events.
constexpr long kMaxEventLoops = 4;
}  // namespace

void Animator::Awake() {
    // A set-up handed over before waking is kept; the named one is loaded just when there is none.
    if (!setUp_ && !controller.empty()) SetController(AnimatorController::Load(controller));
}

void Animator::Update() { Advance(Time::deltaTime()); }

void Animator::SetController(std::shared_ptr<const AnimatorController> setUp) {
    setUp_ = std::move(setUp);
    values_.clear();
    layers_.clear();
    mixes_.clear();
    // Asks for a new Bind at the next update. The old bindings are left in place on purpose,
    // because Bind takes the parts' rest poses from them.
    bound_ = false;
    if (!setUp_) return;
    for (const AnimatorParameter& p : setUp_->parameters()) values_.push_back(p.defaultValue);
    for (size_t i = 0; i < setUp_->layers().size(); ++i) {
        const AnimatorLayer& def = setUp_->layers()[i];
        LayerRun run;
        run.weight = def.weight;
        Start(run.current, def.defaultState, 0);
        layers_.push_back(run);
        // One memo for each state of the layer, so a playback's state number indexes it directly.
        mixes_.emplace_back(def.states.size());
    }
}

void Animator::WarnOnce(const std::string& what) const {
    Log::WarningOnce("[Animator] " + (setUp_ ? setUp_->name() : "'" + gameObject().name() + "' without a set-up") +
                     ": " + what);
}

// ---- parameters

int Animator::Parameter(std::string_view name, AnimatorParameterType type, const char* use) const {
    int i = setUp_ ? setUp_->FindParameter(name) : -1;
    if (i < 0) {
        WarnOnce("unknown parameter '" + std::string(name) + "'");
        return -1;
    }
    // A wrong type is refused with a warning, not converted. The one exception is GetBool on a
    // trigger, which tells whether the trigger is still waiting; SetBool on a trigger is refused.
    AnimatorParameterType actual = setUp_->parameters()[static_cast<size_t>(i)].type;
    bool boolLike = type != AnimatorParameterType::Float && actual != AnimatorParameterType::Float;
    bool readsTrigger = std::string_view(use) == "GetBool" && boolLike;
    if (actual != type && !readsTrigger) {
        WarnOnce(std::string(use) + " on parameter '" + std::string(name) + "' of another type");
        return -1;
    }
    return i;
}

bool Animator::HasParameter(std::string_view name) const { return setUp_ && setUp_->FindParameter(name) >= 0; }

bool Animator::GetBool(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::Bool, "GetBool");
    return i >= 0 && values_[static_cast<size_t>(i)] != 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    int i = Parameter(name, AnimatorParameterType::Bool, "SetBool");
    if (i >= 0) values_[static_cast<size_t>(i)] = value ? 1.0f : 0.0f;
}

float Animator::GetFloat(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::Float, "GetFloat");
    return i >= 0 ? values_[static_cast<size_t>(i)] : 0.0f;
}

void Animator::SetFloat(std::string_view name, float value) {
    int i = Parameter(name, AnimatorParameterType::Float, "SetFloat");
    // An infinite or NaN value would spread through the blend weights into the pose, so the
    // parameter keeps its last value.
    if (i >= 0 && std::isfinite(value)) values_[static_cast<size_t>(i)] = value;
}

void Animator::SetTrigger(std::string_view name) {
    int i = Parameter(name, AnimatorParameterType::Trigger, "SetTrigger");
    // Stays raised until a transition that asks for it is taken or ResetTrigger lowers it, so it
    // can wait over many frames.
    if (i >= 0) values_[static_cast<size_t>(i)] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
    int i = Parameter(name, AnimatorParameterType::Trigger, "ResetTrigger");
    if (i >= 0) values_[static_cast<size_t>(i)] = 0;
}

// ---- layers and states

const Animator::LayerRun* Animator::LayerAt(int layer) const {
    if (layer >= 0 && layer < layerCount()) return &layers_[static_cast<size_t>(layer)];
    WarnOnce("no layer " + std::to_string(layer));
    return nullptr;
}

int Animator::GetLayerIndex(std::string_view name) const {
    int i = setUp_ ? setUp_->FindLayer(name) : -1;
    if (i < 0) WarnOnce("unknown layer '" + std::string(name) + "'");
    return i;
}

float Animator::GetLayerWeight(int layer) const {
    const LayerRun* l = LayerAt(layer);
    return l ? l->weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // Clamped to 0 to 1. For layer 0 the weight is stored but Sample ignores it, since the base
    // layer plays in full.
    if (LayerAt(layer) && std::isfinite(weight)) layers_[static_cast<size_t>(layer)].weight = math::Clamp01(weight);
}

const AnimatorState* Animator::StateOf(int layer, const Playback& p) const {
    // A negative state means the layer has nothing to play; callers get null and treat it as an
    // empty mix.
    if (p.state < 0) return nullptr;
    return &setUp_->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(p.state)];
}

// The result refers to the memo of this layer and state. It is overwritten when Mix runs for the
// same state after a blend parameter changed, so don't hold on to it across a parameter change.
const std::vector<Animator::Motion>& Animator::Mix(int layer, const Playback& p) const {
    static const std::vector<Motion> kNone;
    const AnimatorState* s = StateOf(layer, p);
    if (!s) return kNone;
    // A state's mix changes only with its blend parameters: it is worked out again when one of
    // them differs by a bit from the last time.
    auto bits = [&](int parameter) {
        return parameter >= 0 ? std::bit_cast<uint32_t>(values_[static_cast<size_t>(parameter)]) : 0u;
    };
    MixMemo& memo = mixes_[static_cast<size_t>(layer)][static_cast<size_t>(p.state)];
    // A state without a blend has the constant key 0, so its mix is worked out once for as long as
    // the set-up stays.
    const uint32_t keyX = s->blend.empty() ? 0u : bits(s->blendX), keyY = s->blend.empty() ? 0u : bits(s->blendY);
    if (memo.valid && memo.x == keyX && memo.y == keyY) return memo.motions;
    memo.valid = true;
    memo.x = keyX;
    memo.y = keyY;
    std::vector<Motion>& mix = memo.motions;
    mix.clear();
    const auto& clips = setUp_->clips();
    auto clip = [&](int i) { return &clips[static_cast<size_t>(i)]; };
    if (s->blend.empty()) {
        if (s->clip >= 0) mix.push_back({clip(s->clip), 1});
        return mix;
    }
    const auto& b = s->blend;
    if (s->blendY < 0) {
        // Along a line: between the two neighbouring clips, held at the ends.
        float x = values_[static_cast<size_t>(s->blendX)];
        // Written as not greater so that x at or below the first point, and a lone clip, both end
        // here. The search below can then count on a point on either side of x.
        if (b.size() == 1 || !(x > b.front().at.x)) {
            mix.push_back({clip(b.front().clip), 1});
        } else if (x >= b.back().at.x) {
            mix.push_back({clip(b.back().clip), 1});
        } else {
            size_t k = 1;
            while (b[k].at.x < x) ++k;
            // The points must be in rising order. With points 0, 2 and 6 and x at 3, k stops at 2
            // and t is (3 - 2) / (6 - 2) = 0.25, so the middle clip gets 0.75 and the last 0.25.
            float t = (x - b[k - 1].at.x) / (b[k].at.x - b[k - 1].at.x);
            mix.push_back({clip(b[k - 1].clip), 1 - t});
            mix.push_back({clip(b[k].clip), t});
        }
        return mix;
    }
    // Over a plane: gradient bands, exact at each clip's point and smooth between.
    Vec2 at{values_[static_cast<size_t>(s->blendX)], values_[static_cast<size_t>(s->blendY)]};
    float total = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        float w = 1;
        for (size_t j = 0; j < b.size(); ++j) {
            if (i == j) continue;
            Vec2 edge = b[j].at - b[i].at;
            // A clip's weight falls from 1 at its own point to 0 at the other's, and the nearest
            // rival sets the lowest value. For points (0, 0) and (2, 0) sampled at (0.5, 0), the
            // first gets 1 - 1/4 = 0.75 and the second 1 - 3/4 = 0.25.
            w = std::min(w, math::Clamp01(1 - Vec2::Dot(at - b[i].at, edge) / edge.SqrLength()));
        }
        if (w > 0) mix.push_back({clip(b[i].clip), w});
        total += w;
    }
    // Guards the division below: when no clip has weight, the first one plays alone.
    if (total <= 0) {
        mix.push_back({clip(b.front().clip), 1});
        total = 1;
    }
    // With more than two points the raw weights need not add up to 1, and the pose and the state's
    // length both count on shares of a whole.
    for (Motion& m : mix) m.weight /= total;
    return mix;
}

double Animator::LengthOf(int layer, const Playback& p) const {
    double length = 0;
    // The weighted mean of the clips: 0.75 of a 1 second clip and 0.25 of a 2 second one make 1.25
    // seconds. As the weights follow the parameters, so does the length.
    for (const Motion& m : Mix(layer, p)) length += m.weight * m.clip->length;
    // Callers divide by this, so an empty or zero-length state counts as one second long.
    return length > 0 ? length : 1.0;
}

void Animator::Start(Playback& p, int state, float normalizedTime) {
    p.state = state;
    // A negative or non-finite start becomes 0. The previous time is set as well, so root motion
    // and events don't sweep from wherever the last state stood.
    p.time = p.previous = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0f;
    // Lets CollectEvents include an event lying exactly at the start, which it otherwise leaves
    // out.
    p.fresh = true;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (!setUp_) {
        WarnOnce("Play of '" + std::string(state) + "'");
        return;
    }
    int li = layer, si = -1;
    if (layer < 0) {
        for (li = 0; li < layerCount() && si < 0; ++li) si = setUp_->layers()[static_cast<size_t>(li)].FindState(state);
        // Undoes the loop's last step: found in layer 2, the loop still raises li to 3 before it
        // stops.
        --li;
    } else if (LayerAt(layer)) {
        si = setUp_->layers()[static_cast<size_t>(layer)].FindState(state);
    } else {
        return;
    }
    if (si < 0) {
        WarnOnce("unknown state '" + std::string(state) + "'" + (layer >= 0 ? " in layer " + std::to_string(layer) : ""));
        return;
    }
    LayerRun& run = layers_[static_cast<size_t>(li)];
    // This special time leaves the state alone if it is already playing by itself. In the middle
    // of a blend, or from another state, it starts from 0.
    if (normalizedTime == kKeepPlaying) {
        if (run.current.state == si && !run.inTransition) return;
        normalizedTime = 0;
    }
    Start(run.current, si, normalizedTime);
    run.inTransition = false;
}

void Animator::CrossFade(std::string_view state, float duration, int layer) {
    if (!setUp_) {
        WarnOnce("CrossFade to '" + std::string(state) + "'");
        return;
    }
    // A negative layer searches from the bottom and takes the first layer that knows the state;
    // otherwise the bounds cover just the layer asked for.
    for (int li = layer < 0 ? 0 : layer; li < (layer < 0 ? layerCount() : layer + 1); ++li) {
        if (!LayerAt(li)) return;
        int si = setUp_->layers()[static_cast<size_t>(li)].FindState(state);
        if (si >= 0) {
            StartTransition(li, si, std::isfinite(duration) ? duration : 0.0f, 0);
            return;
        }
    }
    WarnOnce("unknown state '" + std::string(state) + "'");
}

void Animator::RestartState(int layer) {
    if (!LayerAt(layer)) return;
    LayerRun& run = layers_[static_cast<size_t>(layer)];
    Start(run.current, run.current.state, 0);
    run.inTransition = false;
}

std::string_view Animator::GetCurrentStateName(int layer) const {
    const LayerRun* l = LayerAt(layer);
    const AnimatorState* s = l ? StateOf(layer, l->current) : nullptr;
    return s ? std::string_view(s->name) : std::string_view();
}

std::string_view Animator::GetNextStateName(int layer) const {
    const LayerRun* l = LayerAt(layer);
    const AnimatorState* s = l && l->inTransition ? StateOf(layer, l->next) : nullptr;
    return s ? std::string_view(s->name) : std::string_view();
}

bool Animator::IsInTransition(int layer) const {
    const LayerRun* l = LayerAt(layer);
    return l && l->inTransition;
}

float Animator::GetCurrentStateTime(int layer) const {
    const LayerRun* l = LayerAt(layer);
    // The stored time counts in state lengths and is turned to seconds here, with loops included:
    // 2.5 in a 2 second state gives 5.
    return l ? static_cast<float>(l->current.time * LengthOf(layer, l->current)) : 0.0f;
}

float Animator::GetCurrentStateNormalizedTime(int layer) const {
    const LayerRun* l = LayerAt(layer);
    return l ? static_cast<float>(l->current.time) : 0.0f;
}

// ---- transitions

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    // The conditions are joined by and, so a transition without conditions holds at once.
    for (const TransitionCondition& c : t.conditions) {
        float v = values_[static_cast<size_t>(c.parameter)];
        switch (c.mode) {
            case ConditionMode::If: if (v == 0) return false; break;
            case ConditionMode::IfNot: if (v != 0) return false; break;
            case ConditionMode::Greater: if (!(v > c.threshold)) return false; break;
            case ConditionMode::Less: if (!(v < c.threshold)) return false; break;
        }
    }
    return true;
}

bool Animator::ExitTimeReached(int layer, const AnimatorTransition& t, const Playback& p) const {
    bool loops = false;
    for (const Motion& m : Mix(layer, p)) loops = loops || m.clip->loop;
    // Without a loop, or with an exit time of a whole length or more, the time once passed stays
    // passed, and the transition can wait there for its conditions.
    if (!loops || t.exitTime >= 1) return p.time >= t.exitTime;
    // A looping state leaves at that fraction of whichever loop it is in.
    double firstAfter = t.exitTime + std::max(0.0, std::floor(p.previous - t.exitTime) + 1);
    // With exit time 0.75, a frame from 1.6 to 1.8 finds the next exit point at 1.75 and leaves.
    // Starting from 1.8 the next point is 2.75, so conditions that failed at 1.75 get their next
    // chance a loop later.
    return firstAfter <= p.time;
}

void Animator::CheckTransitions(int layer) {
    LayerRun& run = layers_[static_cast<size_t>(layer)];
    // The set-up's order is the priority: the first transition that fits is taken and the rest
    // wait. A negative from stands for whatever state is playing.
    for (const AnimatorTransition& t : setUp_->layers()[static_cast<size_t>(layer)].transitions) {
        if (t.from >= 0 && t.from != run.current.state) continue;
        if (t.from < 0 && t.to == run.current.state && !t.canTransitionToSelf) continue;
        if (t.hasExitTime && !ExitTimeReached(layer, t, run.current)) continue;
        if (!ConditionsHold(t)) continue;
        // Triggers are spent by the transition that is taken, not by ones merely tested. The
        // values are shared by the layers, so a trigger spent in a lower layer is already down
        // when the layers above are checked in this update.
        for (const TransitionCondition& c : t.conditions)
            if (setUp_->parameters()[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
                values_[static_cast<size_t>(c.parameter)] = 0;
        StartTransition(layer, t.to, t.duration, t.offset);
        return;
    }
}

void Animator::StartTransition(int layer, int state, float duration, float offset) {
    LayerRun& run = layers_[static_cast<size_t>(layer)];
    // Without a duration this is a cut: the new state becomes the current one at once and a
    // running blend is dropped.
    if (duration <= 0) {
        Start(run.current, state, offset);
        run.inTransition = false;
        return;
    }
    // If a blend is already running, its target is replaced and the blend starts over from the
    // current state.
    Start(run.next, state, offset);
    run.inTransition = true;
    run.blendElapsed = 0;
    run.blendDuration = duration;
}

// ---- the update

void Animator::Advance(float dt) {
    if (!setUp_) return;
    if (!bound_) Bind();
    // A negative speed stops the animator instead of playing it backward; a state's own speed is
    // applied separately below.
    double step = std::max(0.0f, dt * speed);
    dueEvents_.clear();
    for (int li = 0; li < layerCount(); ++li) {
        LayerRun& run = layers_[static_cast<size_t>(li)];
        for (Playback* p : {&run.current, &run.next}) {
            if (p == &run.next && !run.inTransition) break;
            p->previous = p->time;
            // Seconds become state lengths here: a step of 0.1 in a 2 second state at speed 1 adds
            // 0.05. Blended clips of different lengths thus stay in phase.
            if (const AnimatorState* s = StateOf(li, *p)) p->time += step * s->speed / LengthOf(li, *p);
        }
        // An upper layer at zero weight keeps its time running but sends no events, as nothing of
        // it is seen.
        if (li == 0 || run.weight > 0) {
            CollectEvents(li, run.current);
            if (run.inTransition) CollectEvents(li, run.next);
        }
        // Cleared even for a silent layer, so an event at its start is not made up for when its
        // weight rises later.
        run.current.fresh = run.next.fresh = false;
        if (run.inTransition) {
            run.blendElapsed += static_cast<float>(step);
            if (run.blendElapsed >= run.blendDuration) {
                // The new state carries on from the time it reached during the blend. Transitions
                // out of it are first checked at the next update.
                run.current = run.next;
                run.inTransition = false;
            }
        } else {
            CheckTransitions(li);
        }
    }
    // Starts anew from the rest pose, so a property that no layer animates in this frame goes back
    // to rest instead of keeping its last animated value.
    for (size_t i = 0; i < pose_.size(); ++i) {
        pose_[i].v = bindings_[i].restVector;
        pose_[i].q = bindings_[i].restRotation;
    }
    for (int li = 0; li < layerCount(); ++li) Sample(li);
    ApplyPose();
    ComputeRootMotion();
    // Comes last because a handler may change states or the set-up; by now the pose and root
    // motion of this frame are done.
    FireEvents();
}

void Animator::Bind() {
    const auto& props = setUp_->properties();
    std::vector<Binding> old;
    old.swap(bindings_);
    bindings_.resize(props.size());
    for (size_t i = 0; i < props.size(); ++i) {
        Transform* part = transform().Find(props[i].path);
        if (!part) {
            WarnOnce("no part '" + props[i].path + "' under '" + gameObject().name() + "'");
            // The binding stays empty, and ApplyPose passes over it; the other parts still
            // animate.
            continue;
        }
        Binding& b = bindings_[i];
        b.part = &part->gameObject();
        b.property = props[i].property;
        auto same = std::find_if(old.begin(), old.end(),
                                 [&](const Binding& o) { return o.part == b.part && o.property == b.property; });
        // After a change of set-up the part still stands in the old animation's pose; reading that
        // as its rest pose would make the pose permanent.
        if (same != old.end()) {
            // Animated before (by this set-up or the last one): keep the pose it had before that.
            b.restVector = same->restVector;
            b.restRotation = same->restRotation;
            continue;
        }
        b.restVector = props[i].property == ClipProperty::Scale ? part->localScale() : part->localPosition();
        b.restRotation = part->localRotation();
    }
    pose_.assign(props.size(), {});
    accumulated_.assign(props.size(), {});
    stamp_.assign(props.size(), 0);
    // Sample raises the pass before using it, so the zero stamps count as out of date from the
    // first layer on.
    pass_ = 0;
    bound_ = true;
}

void Animator::Accumulate(const ClipTrack& track, float time, float weight) {
    size_t i = static_cast<size_t>(track.target);
    Accumulated& a = accumulated_[i];
    // The first track to touch a property in this pass clears its sum and lists it. Entries of
    // other properties may be stale, so they are read through the touched list and not directly.
    if (stamp_[i] != pass_) {
        a = Accumulated{};
        stamp_[i] = pass_;
        touched_.push_back(track.target);
    }
    Vec3 v = track.Evaluate(time);
    a.weight += weight;
    if (track.property != ClipProperty::Rotation) {
        a.v += v * weight;
        return;
    }
    Quat q = Quat::Euler(v);
    // A rotation and its negative are the same turn, and adding them with opposite signs would
    // cancel them out.
    float w = Quat::Dot(a.q, q) < 0 ? -weight : weight;  // the same hemisphere as the sum so far
    a.q = {a.q.x + q.x * w, a.q.y + q.y * w, a.q.z + q.z * w, a.q.w + q.w * w};
}

void Animator::Sample(int layer) {
    const LayerRun& run = layers_[static_cast<size_t>(layer)];
    float weight = layer == 0 ? 1.0f : run.weight;
    if (weight <= 0) return;
    float blend = run.inTransition ? math::Clamp01(run.blendElapsed / run.blendDuration) : 0.0f;
    ++pass_;
    touched_.clear();
    for (const Playback* p : {&run.current, &run.next}) {
        if (p == &run.next && !run.inTransition) break;
        float share = p == &run.next ? blend : 1 - blend;
        for (const Motion& m : Mix(layer, *p)) {
            // The state's time is scaled by the clip's own length: at 1.25, looping clips of 1 and
            // 2 seconds stand at 0.25 and 0.5, both a quarter through.
            float t = m.clip->LocalTime(p->time * m.clip->length);
            for (const ClipTrack& track : m.clip->tracks)
                if (track.target >= 0) Accumulate(track, t, share * m.weight);
        }
    }
    // What the layer's clips leave out shows the layers below (or the rest pose) through.
    const auto& props = setUp_->properties();
    for (int i : touched_) {
        size_t k = static_cast<size_t>(i);
        const Accumulated& a = accumulated_[k];
        if (a.weight <= 0) continue;
        // A part animated only by the next state, at a blend of 0.25, has gathered 0.25 of weight,
        // so three quarters of what lies below still shows. The value itself is divided by that
        // weight first and is not weakened twice.
        float w = std::min(a.weight, 1.0f) * weight;
        bool full = w >= 1;  // the usual case: the layer's pose replaces what lies below
        if (props[k].property == ClipProperty::Rotation) {
            Quat q = a.q.Normalized();
            pose_[k].q = full ? q : Quat::Lerp(pose_[k].q, q, w);
        } else {
            Vec3 v = a.v / a.weight;
            pose_[k].v = full ? v : Vec3::Lerp(pose_[k].v, v, w);
        }
    }
}

void Animator::ApplyPose() {
    const auto& props = setUp_->properties();
    for (size_t i = 0; i < bindings_.size(); ++i) {
        GameObject* part = bindings_[i].part.Get();
        // The reference is empty for a part that was not found or has since been destroyed.
        if (!part) continue;
        Transform& t = part->transform();
        switch (props[i].property) {
            case ClipProperty::Position:
                // Writes just what differs, here and for the other two properties. A change made
                // from elsewhere to an animated property is therefore overwritten at the next
                // update.
                if (t.localPosition() != pose_[i].v) t.SetLocalPosition(pose_[i].v);
                break;
            case ClipProperty::Rotation:
                if (t.localRotation() != pose_[i].q) t.SetLocalRotation(pose_[i].q);
                break;
            case ClipProperty::Scale:
                if (t.localScale() != pose_[i].v) t.SetLocalScale(pose_[i].v);
                break;
        }
    }
}

namespace {

// q applied n times over, in one step however large n is.
Quat Repeated(const Quat& q, long n) {
    Quat u = q.w < 0 ? Quat{-q.x, -q.y, -q.z, -q.w} : q;
    float half = std::acos(math::Clamp(u.w, -1.0f, 1.0f));
    float s = std::sin(half);
    // With almost no turn there is no axis to recover, and dividing by the sine would blow up; the
    // result is no turn.
    if (n <= 0 || s < 1e-6f) return Quat::Identity();
    // A quaternion holds half the angle: a quarter turn has 45 degrees, and three of them give
    // 135, which stands for a turn of 270.
    float scaled = half * static_cast<float>(n);
    float k = std::sin(scaled) / s;
    return Quat{u.x * k, u.y * k, u.z * k, std::cos(scaled)};
}

// Movement of the clip's own tracks between two playing times, across any loops in between.
void RootDelta(const AnimationClip& clip, double from, double to, Vec3& move, Quat& turn) {
    double len = clip.length;
    // Counts the loop borders crossed: in a 2 second loop, 1.5 to 4.5 crosses two. A clip that
    // does not loop gives 0, and as LocalTime holds at its end, its movement stops there.
    long loops = clip.loop ? static_cast<long>(std::floor(to / len) - std::floor(from / len)) : 0;
    float a = clip.LocalTime(from), b = clip.LocalTime(to);
    if (clip.rootPositionTrack >= 0) {
        const ClipTrack& t = clip.tracks[static_cast<size_t>(clip.rootPositionTrack)];
        if (loops == 0) {
            move = t.Evaluate(b) - t.Evaluate(a);
        } else {
            // The rest of the first loop, the full loops between and the start of the last. In
            // that example, with a track moving 1 unit a second, they are 0.5 + 2 + 0.5 = 3.
            Vec3 cycle = t.Evaluate(clip.length) - t.Evaluate(0);
            move = (t.Evaluate(clip.length) - t.Evaluate(a)) + cycle * static_cast<float>(loops - 1) +
                   (t.Evaluate(b) - t.Evaluate(0));
        }
    }
    if (clip.rootRotationTrack >= 0) {
        const ClipTrack& t = clip.tracks[static_cast<size_t>(clip.rootRotationTrack)];
        auto at = [&](float time) { return Quat::Euler(t.Evaluate(time)); };
        if (loops == 0) {
            turn = at(a).Inverse() * at(b);
        } else {
            Quat cycle = at(0).Inverse() * at(clip.length);
            // The same three pieces as for the position, but the order matters: each turn is
            // relative to where the one before it ended, so it is multiplied on the right.
            turn = at(a).Inverse() * at(clip.length);
            turn = turn * Repeated(cycle, loops - 1);
            turn = (turn * (at(0).Inverse() * at(b))).Normalized();
        }
    }
}

}  // namespace

void Animator::ComputeRootMotion() {
    deltaPosition_ = Vec3{};
    deltaRotation_ = Quat::Identity();
    if (layers_.empty()) return;
    // Root motion comes from the base layer alone; upper layers change the pose but do not move
    // the object.
    const LayerRun& run = layers_[0];
    float blend = run.inTransition ? math::Clamp01(run.blendElapsed / run.blendDuration) : 0.0f;
    Vec3 move;
    Quat turn;
    for (const Playback* p : {&run.current, &run.next}) {
        if (p == &run.next && !run.inTransition) break;
        float share = p == &run.next ? blend : 1 - blend;
        for (const Motion& m : Mix(0, *p)) {
            if (m.clip->rootPositionTrack < 0 && m.clip->rootRotationTrack < 0) continue;
            Vec3 dm;
            Quat dq;
            RootDelta(*m.clip, p->previous * m.clip->length, p->time * m.clip->length, dm, dq);
            move += dm * (share * m.weight);
            // A turn is weighted by going that share of the way from no turn at all.
            turn = Quat::Slerp(Quat::Identity(), dq, share * m.weight) * turn;
        }
    }
    // The tracks move in the object's own space, so its rotation before this frame's turn brings
    // the movement into the world.
    deltaPosition_ = transform().rotation() * move;
    deltaRotation_ = turn;
    // The deltas are stored even when they are not applied here.
    if (!applyRootMotion || (deltaPosition_ == Vec3{} && deltaRotation_ == Quat::Identity())) return;
    // A component with this method takes over the movement, and the animator then leaves the
    // transform alone. The message goes to the whole object, so it is sent once, at the first such
    // component found.
    for (const auto& c : gameObject().components())
        if (!c->destroyPending() && ClassRegistry::Of(*c).FindMethod("OnAnimatorMove")) {
            gameObject().SendMessage("OnAnimatorMove");
            return;
        }
    Transform& t = transform();
    t.SetPositionAndRotation(t.position() + deltaPosition_, t.rotation() * deltaRotation_);
}

void Animator::CollectEvents(int layer, const Playback& p) {
    // A blend sounds only its strongest clip, so two walks in a mix give one set of footsteps.
    const AnimationClip* clip = nullptr;
    float strongest = 0;
    for (const Motion& m : Mix(layer, p))
        if (m.weight > strongest) {
            clip = m.clip;
            strongest = m.weight;
        }
    // A state running backward, from a negative speed of its own, sends no events.
    if (!clip || clip->events.empty() || p.time < p.previous) return;
    double len = clip->length;
    double from = p.previous * len, to = p.time * len;
    // The start is left out and the end included, so an event exactly on a frame border fires
    // once: in the frame that reaches it, not in the one that leaves it.
    auto due = [&](double t) { return (p.fresh ? t >= from : t > from) && t <= to; };
    if (!clip->loop) {
        for (const AnimationEvent& e : clip->events)
            if (due(e.time)) dueEvents_.push_back(&e);
        return;
    }
    long first = static_cast<long>(std::floor(p.previous));
    // The whole part of the time is the loop's number. After a long stall the loops beyond first +
    // 4 are skipped and their events dropped, which bounds the work of one frame.
    long last = std::min(static_cast<long>(std::floor(p.time)), first + kMaxEventLoops);
    for (long loop = first; loop <= last; ++loop)
        for (const AnimationEvent& e : clip->events)
            if (due(static_cast<double>(loop) * len + e.time)) dueEvents_.push_back(&e);
}

void Animator::FireEvents() {
    if (dueEvents_.empty()) return;
    // A handler may swap the set-up or update this animator again; the events stay alive meanwhile.
    std::shared_ptr<const AnimatorController> keep = setUp_;
    std::vector<const AnimationEvent*> events;
    // Taken out of the member first: a handler that updates this animator fills dueEvents_ again,
    // which would upset the loop below.
    events.swap(dueEvents_);
    Ref<GameObject> owner(&gameObject());
    for (const AnimationEvent* e : events) {
        // An earlier handler may have destroyed the object; the remaining events are then dropped.
        if (!owner) break;
        owner->SendMessage(e->function, e->arg);
    }
    events.clear();
    // Gives the emptied list back so its storage is used again, unless a nested update left events
    // in the member.
    if (dueEvents_.empty()) dueEvents_.swap(events);
}

}  // namespace eng
