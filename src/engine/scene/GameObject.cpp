/*
 * Handles lookup by name, layers, activation, component ownership and messages for scene objects.
 * The object owns its components and keeps its own flags, while the world is told of each
 * activation change and added component. Messages find their receivers through the class registry
 * by method name.
 */
#include "engine/scene/GameObject.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace eng {

GameObject::GameObject(World& world, std::string name) : world_(world), name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Engine::Get().world().CreateObject(std::move(name), parent);
}

namespace {
// True when t and its ancestors carry the names of path's segments, last segment first.
bool MatchesPathSuffix(const Transform& t, std::string_view path, bool anchored) {
    const Transform* cur = &t;
    // For "Boss/Stage1" the object must be called "Stage1" and its parent "Boss". Running out of
    // ancestors before the path is used up is a mismatch; when anchored, the object matching the
    // first segment must also have no parent.
    while (true) {
        size_t slash = path.rfind('/');
        std::string_view part = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (!cur || cur->gameObject().name() != part) return false;
        if (slash == std::string_view::npos) return !anchored || cur->parent() == nullptr;
        path = path.substr(0, slash);
        cur = cur->parent();
    }
}
}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    Engine* engine = Engine::GetOrNull();
    if (!engine || nameOrPath.empty()) return nullptr;
    // "/Door" is stripped to "Door" but stays anchored, so it matches a root only, where plain
    // "Door" matches at any depth.
    bool anchored = nameOrPath.front() == '/';
    if (anchored) nameOrPath.remove_prefix(1);
    bool isPath = nameOrPath.find('/') != std::string_view::npos;
    GameObject* found = nullptr;
    for (Transform* root : engine->world().roots()) {
        root->gameObject().VisitSubtree(false, [&](GameObject& g) {
            // Returning true skips this object but still visits its children.
            if (g.destroyPending_) return true;
            bool match = isPath || anchored ? MatchesPathSuffix(g.transform_, nameOrPath, anchored)
                                            : g.name_ == nameOrPath;
            if (match) found = &g;
            return found == nullptr;
        });
        if (found) break;
    }
    return found;
}

void GameObject::SetLayer(int layer) {
    // Out-of-range layers are ignored silently, and an unchanged one does not notify the watchers.
    if (layer < 0 || layer >= 32 || layer == layer_) return;
    layer_ = layer;
    transform_.NotifyWatchers();
}

void GameObject::SetLayerRecursively(int layer) {
    VisitSubtree(true, [layer](GameObject& g) {
        g.SetLayer(layer);
        return true;
    });
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_.ActivateChanged(*this);
}

void GameObject::OnParentChanged() { world_.ActivateChanged(*this); }

void GameObject::AddComponentInstance(std::unique_ptr<Component> c) {
    // The owner must be set and the component stored before the world hears of it. The reference
    // stays valid through the move because only the owning pointer moves.
    c->owner_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    world_.OnComponentAdded(ref);
}

Component* GameObject::AddComponent(std::string_view className) {
    auto c = ClassRegistry::Create<Component>(className);
    if (!c) {
        Log::Error("[GameObject] '" + name_ + "': no component class named '" + std::string(className) + "'");
        return nullptr;
    }
    Component* raw = c.get();
    AddComponentInstance(std::move(c));
    return raw;
}

// Lives here because the header only forward-declares Component, whose fields its templates
// therefore cannot read.
bool GameObject::IsRemoved(const Component& c) { return c.removed_; }

Component* GameObject::GetComponent(std::string_view className) const {
    const ClassInfo* wanted = ClassRegistry::Find(className);
    if (!wanted) return nullptr;
    for (const auto& c : components_)
        if (!c->removed_ && ClassRegistry::Of(*c).IsA(*wanted)) return c.get();
    return nullptr;
}

void GameObject::SendMessage(std::string_view method, const MessageArg& arg) {
    Ref<GameObject> self(this);
    // A handler may add components or destroy this object, so the loop goes by index and checks
    // self before touching the list again.
    for (size_t i = 0; i < components_.size() && self; ++i) {
        Component* c = components_[i].get();
        if (c->removed_) continue;
        if (MethodFn fn = ClassRegistry::Of(*c).FindMethod(method)) fn(*c, arg);
    }
}

void GameObject::BroadcastMessage(std::string_view method, const MessageArg& arg) {
    // Receivers are gathered before anything is sent, so handlers that alter the hierarchy cannot
    // disturb the walk; those gone by their turn are skipped.
    std::vector<Ref<GameObject>> targets;
    VisitSubtree(false, [&](GameObject& g) {
        targets.emplace_back(&g);
        return true;
    });
    for (auto& t : targets)
        if (GameObject* g = t.Get()) g->SendMessage(method, arg);
}

// Marks the root, so calling this on a child keeps the whole tree.
void GameObject::DontDestroyOnLoad() { transform_.root()->gameObject().kept_ = true; }

}  // namespace eng
