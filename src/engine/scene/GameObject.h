#pragma once
// A scene object: name, layer, active flag, transform, components and children.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/ClassRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace eng {

class Component;
class World;

class GameObject final : public Object {
public:
    // A new active object in the current world, at the root or under parent.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // Finds an active object by name, or by a path of names ("BossMission3/BossDummies/Stage1",
    // a leading "/" anchors it at a root). The first in hierarchy order wins.
    static GameObject* Find(std::string_view nameOrPath);

    ~GameObject() override;

    World& world() const { return world_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int layer() const { return layer_; }
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Components. A type asked for finds its subclasses too.
    template <class T>
    T* AddComponent() {
        auto c = std::make_unique<T>();
        T* raw = c.get();
        AddComponentInstance(std::move(c));
        return raw;
    }
    // By registered class name; none (and a log line) for an unknown or non-component class.
    Component* AddComponent(std::string_view className);
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!IsRemoved(*c))
                if (T* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    Component* GetComponent(std::string_view className) const;
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!IsRemoved(*c))
                if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Self first, then descendants in hierarchy order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        const_cast<GameObject*>(this)->VisitSubtree(includeInactive, [&](GameObject& g) {
            if (!found) found = g.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        const_cast<GameObject*>(this)->VisitSubtree(includeInactive, [&](GameObject& g) {
            for (T* t : g.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the method of that name on every component of this object that has one; no receiver is fine.
    void SendMessage(std::string_view method, const MessageArg& arg = {});
    // The same on this object and all its active descendants.
    void BroadcastMessage(std::string_view method, const MessageArg& arg = {});

    // Walks this object and its descendants parents first; visit returns false to stop.
    template <class F>
    bool VisitSubtree(bool includeInactive, F&& visit) {
        if (!includeInactive && !activeInHierarchy_) return true;
        if (!visit(*this)) return false;
        for (size_t i = 0; i < transform_.children().size(); ++i)
            if (!transform_.children()[i]->gameObject().VisitSubtree(includeInactive, visit)) return false;
        return true;
    }

    // Kept across scene loads (roots only; a child goes with its root).
    void DontDestroyOnLoad();
    bool keptAcrossLoads() const { return kept_; }
    bool destroyPending() const { return destroyPending_; }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    GameObject(World& world, std::string name);
    void AddComponentInstance(std::unique_ptr<Component> c);
    static bool IsRemoved(const Component& c);
    void OnParentChanged();

    World& world_;
    std::string name_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool kept_ = false;
    bool destroyPending_ = false;
    bool dying_ = false;  // its destroy hooks are running: nothing on it wakes any more
    size_t worldIndex_ = 0;
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace eng
