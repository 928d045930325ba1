/*
 * Owns the scene's objects and drives their components through waking, starting, the update passes
 * and destruction. Hooks may create, disable or destroy nearly anything while a pass runs, so the
 * loops go by index or over weak handles, and leaving a list only nulls the slot. Destroyed
 * objects and components first lose their handles, then wait in graveyards. FlushDestroys carries
 * out queued destruction, frees the graveyards and closes the holes. Sequences and delayed calls
 * are likewise only marked when stopped and swept out later.
 */
#include "engine/scene/World.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace eng {

namespace {

// Weak handles, because hooks run on one object may destroy others in the list before their turn.
std::vector<Ref<GameObject>> SubtreeRefs(GameObject& root) {
    std::vector<Ref<GameObject>> out;
    root.VisitSubtree(true, [&](GameObject& g) {
        out.emplace_back(&g);
        return true;
    });
    return out;
}
}  // namespace

World::World() = default;

World::~World() {
    DestroyAll();
}

void Destroy(GameObject* object, float delay) {
    if (object) Engine::Get().world().Destroy(object, delay);
}
void Destroy(Component* component, float delay) {
    if (component) Engine::Get().world().Destroy(component, delay);
}
void DestroyImmediate(GameObject* object) {
    if (object) Engine::Get().world().DestroyImmediate(object);
}

GameObject* World::CreateObject(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject* g = owned.get();
    // The object's slot in objects_, kept so that DestroyNow can remove it without a search.
    g->worldIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    g->transform_.Attach(parent, -1);
    g->activeInHierarchy_ = parent ? parent->gameObject().activeInHierarchy() : true;
    // Made by a destroy hook under an object on its way out: it goes with it, unawoken.
    g->dying_ = g->destroyPending_ = parent && parent->gameObject().dying_;
    return g;
}

void World::OnComponentAdded(Component& c) {
    if (c.owner_->activeInHierarchy_ && !c.owner_->dying_) WakeAndEnable(c);
}

// Awake runs even for a disabled component, as soon as its object is active; only OnEnable waits
// for enabled_. The awoken_ flag is set before the call, so a nested activation does not run Awake
// again.
void World::WakeAndEnable(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    // Awake may have disabled or removed it, or deactivated or destroyed its object.
    const GameObject& g = *c.owner_;
    if (c.enabled_ && !c.removed_ && g.activeInHierarchy_ && !g.dying_) SetLive(c, true);
}

// The one place where a component enters or leaves the update lists. live_ changes before the
// hooks run, so a hook that leads back here with the same state returns at once.
void World::SetLive(Component& c, bool live) {
    if (c.live_ == live) return;
    c.live_ = live;
    if (live) {
        c.liveIndex_ = static_cast<int>(live_.size());
        live_.push_back(&c);
        for (int phase = 0; phase < 3; ++phase) {
            c.phaseIndex_[phase] = static_cast<int>(phases_[phase].size());
            phases_[phase].push_back(&c);
        }
        // A component switched off and on before its Start is queued twice; RunStarts skips the
        // second entry by its started_ flag.
        if (!c.started_) pendingStart_.emplace_back(&c);
        c.OnEnable();
    } else {
        // A pass may be walking this list by index, so the slot is nulled and FlushDestroys closes
        // the gap.
        if (c.liveIndex_ >= 0) live_[c.liveIndex_] = nullptr;
        c.liveIndex_ = -1;
        for (int phase = 0; phase < 3; ++phase) LeavePhase(c, phase);
        liveHoles_ = true;
        c.OnDisable();
    }
}

void World::LeavePhase(Component& c, int phase) {
    int& index = c.phaseIndex_[phase];
    if (index < 0) return;
    phases_[phase][index] = nullptr;
    index = -1;
    liveHoles_ = true;
}

template <class F>
void World::RunPhase(int phase, F&& hook) {
    // Components that go live meanwhile wait for the next pass.
    const std::vector<Component*>& list = phases_[phase];
    // The size is fixed up front, while list[i] is read afresh each time, since a hook may grow
    // the vector and move its storage. Components still waiting for Start are passed over.
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = list[i])
            if (c->started_) hook(*c);
}

void World::ActivateChanged(GameObject& root) {
    for (const Ref<GameObject>& ref : SubtreeRefs(root)) {
        GameObject* g = ref.Get();
        if (!g || g->dying_) continue;
        Transform* p = g->transform_.parent();
        // Uses the parent's settled flag, so parents must come before their children in the list.
        // An object whose own flag is off stays inactive under an active parent, and so does
        // everything below it.
        bool active = g->activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
        if (active == g->activeInHierarchy_) continue;
        g->activeInHierarchy_ = active;
        // The size is read each round because an Awake may add components. One that was already
        // woken on being added passes through WakeAndEnable without effect.
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component& c = *g->components_[i];
            if (c.removed_) continue;
            if (active) {
                if (!g->activeInHierarchy_ || g->dying_) break;  // an Awake turned it off or destroyed it
                WakeAndEnable(c);
            } else {
                StopSequences(c);
                SetLive(c, false);
            }
        }
    }
}

// Without a delay the object is only queued and stays active until FlushDestroys. With one, at
// time 10 and delay 2.5, it is queued by the first flush at time 12.5 or later.
void World::Destroy(GameObject* object, float delay) {
    if (!object) return;
    if (delay > 0) {
        timedDestroys_.push_back({Ref<Object>(object), Time::state().time + delay});
        return;
    }
    if (object->destroyPending_) return;
    object->destroyPending_ = true;
    destroyQueue_.emplace_back(object);
}

// Unlike an object, a component is switched off right here, with OnDisable and its sequences
// stopped. Only OnDestroy and the removal wait for the flush.
void World::Destroy(Component* component, float delay) {
    if (!component) return;
    if (delay > 0) {
        timedDestroys_.push_back({Ref<Object>(component), Time::state().time + delay});
        return;
    }
    if (component->removed_) return;
    component->removed_ = true;
    StopSequences(*component);
    SetLive(*component, false);
    componentDestroyQueue_.emplace_back(component);
}

void World::DestroyImmediate(GameObject* object) {
    if (object) DestroyNow(object);
}

// Works in three passes: disable the whole subtree, call OnDestroy on it, then take it out of the
// world. So every component present at the start is disabled before the first OnDestroy runs.
// Setting dying_ keeps hooks from switching anything back on.
void World::DestroyNow(GameObject* object) {
    auto subtree = SubtreeRefs(*object);
    for (auto& ref : subtree)
        if (GameObject* g = ref.Get()) {
            g->destroyPending_ = true;
            g->dying_ = true;
            for (size_t i = 0; i < g->components_.size(); ++i) {
                Component& c = *g->components_[i];
                StopSequences(c);
                SetLive(c, false);
            }
        }
    for (auto& ref : subtree)
        if (GameObject* g = ref.Get())
            for (size_t i = 0; i < g->components_.size(); ++i) {
                Component& c = *g->components_[i];
                if (c.awoken_) {
                    // Cleared before the call, so a nested destroy of the same object does not
                    // call OnDestroy twice. Components that never woke get no OnDestroy.
                    c.awoken_ = false;
                    c.OnDestroy();
                }
            }
    if (!object->life()->object) return;  // a callback destroyed it already
    object->transform_.Detach();
    // Handles read as none from here on; the memory goes when nothing can be running on it.
    // Taken again: the hooks may have made children or moved objects in.
    for (auto& ref : SubtreeRefs(*object)) {
        GameObject* g = ref.Get();
        if (!g) continue;
        for (auto& c : g->components_) {
            StopSequences(*c);
            SetLive(*c, false);  // an object the hooks moved in was never disabled
            c->life_->object = nullptr;
        }
        g->life_->object = nullptr;
        size_t idx = g->worldIndex_;
        std::unique_ptr<GameObject> owned = std::move(objects_[idx]);
        // The last object fills the gap: with five objects and idx 1, object 4 moves to slot 1 and
        // takes that index. When the object is itself last, the slot is already empty after the
        // move and must not be dereferenced.
        if (idx + 1 != objects_.size()) {
            objects_[idx] = std::move(objects_.back());
            objects_[idx]->worldIndex_ = idx;
        }
        objects_.pop_back();
        graveyard_.push_back(std::move(owned));
    }
}

void World::RemoveComponentNow(Component& c) {
    if (c.awoken_) {
        c.awoken_ = false;
        c.OnDestroy();
    }
    GameObject& g = *c.owner_;
    // Searched only after OnDestroy, since that hook may have changed the component list.
    auto it = std::find_if(g.components_.begin(), g.components_.end(), [&](auto& p) { return p.get() == &c; });
    if (it == g.components_.end()) return;
    c.life_->object = nullptr;
    graveyardComponents_.push_back(std::move(*it));
    g.components_.erase(it);
}

// DestroyNow detaches each root, so the loop moves on, and it also catches roots made by the
// hooks. Sequences are swept before the graveyards are cleared, so their frames go while the
// components they ran for still have memory.
void World::DestroyAll() {
    while (!roots_.empty()) DestroyNow(&roots_.back()->gameObject());
    for (auto& run : sequences_) run->stopped = true;
    SweepSequences();
    invokes_.clear();
    graveyard_.clear();
    graveyardComponents_.clear();
}

void World::RunStarts() {
    // A Start may bring further components to life; they land in a new batch and start in the same
    // call. A component that is not live at its turn is dropped here and queued again by SetLive
    // when it is next enabled.
    while (!pendingStart_.empty()) {
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& ref : batch) {
            Component* c = ref.Get();
            if (!c || c->started_ || !c->live_) continue;
            c->started_ = true;
            c->Start();
        }
    }
}

void World::RunFixedUpdate() {
    RunPhase(kStepPhase, [](Component& c) { c.FixedUpdate(); });
}

void World::RunUpdate() {
    RunPhase(kFramePhase, [](Component& c) { c.Update(); });
}

void World::RunLateUpdate() {
    RunPhase(kAfterUpdatePhase, [](Component& c) { c.LateUpdate(); });
}

void World::BroadcastFocus(bool focused) {
    size_t n = live_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = live_[i]) c->OnApplicationFocus(focused);
}

size_t World::liveComponentCount() const {
    return static_cast<size_t>(std::count_if(live_.begin(), live_.end(), [](Component* c) { return c != nullptr; }));
}

// Runs the sequence up to its first wait before returning. Release hands over the coroutine
// handle, so a refused sequence has to be destroyed here. 0 means that nothing was started.
SequenceId World::StartSequence(Component& owner, Sequence sequence) {
    Sequence::Handle h = sequence.Release();
    if (!h) return 0;
    if (!owner.owner_->activeInHierarchy_ || owner.removed_ || owner.owner_->dying_) {
        const char* why = owner.owner_->activeInHierarchy_ ? "' is being destroyed" : "' is inactive";
        Log::Warning("[Sequence] not started: '" + owner.owner_->name() + why);
        h.destroy();
        return 0;
    }
    auto run = std::make_unique<SequenceRun>();
    run->id = nextSequenceId_++;
    run->owner = &owner;
    run->root = h;
    run->leaf = h;
    h.promise().run = run.get();
    SequenceRun& ref = *run;
    sequences_.push_back(std::move(run));
    // Copied before Resume, which runs arbitrary code. The reference itself survives growth of
    // sequences_, since the vector holds pointers.
    SequenceId id = ref.id;
    Resume(ref);
    return id;
}

void World::Resume(SequenceRun& run) {
    if (run.stopped || run.running) return;
    run.wait = WaitKind::None;
    // While this is set, SweepSequences spares the run and a nested Resume returns, so a sequence
    // that stops its own owner does not lose its frame in the middle of running.
    run.running = true;
    run.leaf.resume();
    run.running = false;
    // Completion is judged by the root, while the leaf is what gets resumed.
    if (run.root.done()) run.stopped = true;
}

void World::ResumeSequences(bool physicsStep) {
    const TimeState& t = Time::state();
    // Sequences started meanwhile are appended and reached by this loop too; the stamp checks
    // decide whether they may go on.
    for (size_t i = 0; i < sequences_.size(); ++i) {
        SequenceRun& run = *sequences_[i];
        if (run.stopped || run.running) continue;
        bool go = false;
        if (physicsStep) {
            // A wait stamped at step 7 ends at step 8 at the earliest. Frame waits follow the same
            // rule with frameCount.
            go = run.wait == WaitKind::PhysicsStep && t.fixedStepCount > run.stamp;
        } else if (t.frameCount > run.stamp) {
            switch (run.wait) {
                case WaitKind::Frame: go = true; break;
                case WaitKind::GameSeconds: go = t.time >= run.until; break;
                case WaitKind::RealSeconds: go = t.realtime >= run.until; break;
                case WaitKind::Until: go = run.condition && run.condition(); break;
                default: break;
            }
        }
        if (go) Resume(*sequences_[i]);
    }
    SweepSequences();
}

void World::SweepSequences() {
    // Partitioned, not removed: the runs that end must survive the shuffle to be destroyed.
    auto it = std::stable_partition(sequences_.begin(), sequences_.end(), [](const std::unique_ptr<SequenceRun>& r) {
        return !(r->stopped && !r->running);
    });
    // Moved out of sequences_ before any frame is destroyed, because destroying a frame runs the
    // destructors of its locals, and those may reach back into the world.
    std::vector<std::unique_ptr<SequenceRun>> dead(std::make_move_iterator(it),
                                                   std::make_move_iterator(sequences_.end()));
    sequences_.erase(it, sequences_.end());
    for (auto& r : dead) r->root.destroy();
}

void World::StopSequence(SequenceId id) {
    for (auto& r : sequences_)
        if (r->id == id) r->stopped = true;
}

void World::StopSequences(const Component& owner) {
    for (auto& r : sequences_)
        if (r->owner == &owner) r->stopped = true;
}

void World::AddInvoke(Component& owner, std::string_view method, float delay, float repeat) {
    invokes_.push_back({Ref<Component>(&owner), std::string(method), Time::state().time + delay, repeat});
}

void World::CancelInvokes(const Component& owner, std::string_view method, bool all) {
    // Only marked, since this may be called from a method that RunInvokes is running; the entry is
    // erased at the end of that pass.
    for (auto& inv : invokes_)
        if (inv.owner == &owner && (all || inv.method == method)) inv.cancelled = true;
}

bool World::IsInvoking(const Component& owner, std::string_view method) const {
    for (auto& inv : invokes_)
        if (inv.owner == &owner && !inv.cancelled && inv.method == method) return true;
    return false;
}

void World::RunInvokes() {
    double now = Time::state().time;
    for (size_t i = 0; i < invokes_.size(); ++i) {
        if (invokes_[i].cancelled || now < invokes_[i].at) continue;
        Component* owner = invokes_[i].owner.Get();
        if (!owner) {
            invokes_[i].cancelled = true;
            continue;
        }
        // Copied, and entries are reached by index throughout, because the called method may add
        // invokes and move the vector's storage.
        std::string method = invokes_[i].method;
        if (invokes_[i].repeat > 0)
            invokes_[i].at += invokes_[i].repeat;
        else
            invokes_[i].cancelled = true;
        MethodFn fn = ClassRegistry::Of(*owner).FindMethod(method);
        if (fn)
            fn(*owner, MessageArg{});
        else
            Log::WarningOnce("[Invoke] " + std::string(owner->ClassName()) + " has no method " + method);
    }
    std::erase_if(invokes_, [](const PendingInvoke& p) { return p.cancelled || !p.owner; });
}

void World::FlushDestroys() {
    double now = Time::state().time;
    for (size_t i = 0; i < timedDestroys_.size(); ++i) {
        if (timedDestroys_[i].at > now) continue;
        Object* o = timedDestroys_[i].target.Get();
        if (auto* g = dynamic_cast<GameObject*>(o))
            Destroy(g, 0);
        else if (auto* c = dynamic_cast<Component*>(o))
            Destroy(c, 0);
        // An empty target marks the entry as done, so the erase below drops both those that fired
        // and those whose target died earlier.
        timedDestroys_[i].target.Reset();
    }
    std::erase_if(timedDestroys_, [](const TimedDestroy& d) { return !d.target; });

    // Repeats because OnDestroy hooks may queue more. Objects go first; a queued component that
    // died with its object then reads as none and is skipped.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : objects)
            if (GameObject* g = ref.Get()) DestroyNow(g);
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& ref : comps)
            if (Component* c = ref.Get()) RemoveComponentNow(*c);
    }
    // Stopped sequences are destroyed before the memory of their owners is freed.
    SweepSequences();
    graveyard_.clear();
    graveyardComponents_.clear();
    // Closes the gaps and renumbers: in [A, null, C], C moves from index 2 to 1. This shifts
    // entries, so it must not happen while a pass is walking these lists.
    if (liveHoles_) {
        std::erase(live_, nullptr);
        for (size_t i = 0; i < live_.size(); ++i) live_[i]->liveIndex_ = static_cast<int>(i);
        for (int phase = 0; phase < 3; ++phase) {
            std::erase(phases_[phase], nullptr);
            for (size_t i = 0; i < phases_[phase].size(); ++i)
                phases_[phase][i]->phaseIndex_[phase] = static_cast<int>(i);
        }
        liveHoles_ = false;
    }
}

}  // namespace eng
