// Cloning a live object tree: components are made anew by class and get the declared field values
// of the original; references into the cloned tree are moved to the clone's own objects.
#include <unordered_map>
#include <variant>

#include "engine/resources/Template.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace eng {

namespace {

using Value = std::variant<bool, int, float, std::string, std::vector<std::string>, std::vector<bool>, Vec2, Vec3,
                           Vec4, Quat, Color, LayerMask, Object*, size_t>;

// Writes the field values of one component into a flat list, in the order the fields are visited.
// Names are dropped, so the list can be read back just by a visitor that meets the same fields in
// the same order. A record adds no entry of its own, its fields simply follow one another.
class Capture final : public FieldVisitor {
public:
    std::vector<Value> values;
    void Visit(std::string_view, bool& v) override { values.emplace_back(v); }
    void Visit(std::string_view, int& v) override { values.emplace_back(v); }
    void Visit(std::string_view, float& v) override { values.emplace_back(v); }
    void Visit(std::string_view, std::string& v) override { values.emplace_back(v); }
    void Visit(std::string_view, std::vector<std::string>& v) override { values.emplace_back(v); }
    void Visit(std::string_view, std::vector<bool>& v) override { values.emplace_back(v); }
    void Visit(std::string_view, Vec2& v) override { values.emplace_back(v); }
    void Visit(std::string_view, Vec3& v) override { values.emplace_back(v); }
    void Visit(std::string_view, Vec4& v) override { values.emplace_back(v); }
    void Visit(std::string_view, Quat& v) override { values.emplace_back(v); }
    void Visit(std::string_view, Color& v) override { values.emplace_back(v); }
    void VisitEnum(std::string_view, int& v, const EnumInfo&) override { values.emplace_back(v); }
    void VisitMask(std::string_view, LayerMask& v) override { values.emplace_back(v); }
    // The raw pointer still names the original's target here; it is exchanged when Apply reads it
    // back.
    void VisitRef(std::string_view, RefBase& r, const RefType&) override { values.emplace_back(r.GetObject()); }
    void VisitTemplate(std::string_view, TemplateRef& r) override { values.emplace_back(r.path); }
    void VisitRecord(std::string_view, RecordAccess& r) override { r.Visit(*this); }
    // The size goes in front of the elements so that Apply can resize before it reads them: a list
    // of the ints 7 and 9 becomes size_t 2, int 7, int 9.
    void VisitList(std::string_view, ListAccess& l) override {
        values.emplace_back(l.Size());
        for (size_t i = 0; i < l.Size(); ++i) l.VisitElement(i, *this);
    }
};

// Plays a captured list back into another component of the same class. It holds references to the
// list and the map, so both must outlive it.
class Apply final : public FieldVisitor {
public:
    Apply(const std::vector<Value>& v, const std::unordered_map<Object*, Object*>& remap) : values_(v), remap_(remap) {}
    void Visit(std::string_view, bool& v) override { v = Next<bool>(); }
    void Visit(std::string_view, int& v) override { v = Next<int>(); }
    void Visit(std::string_view, float& v) override { v = Next<float>(); }
    void Visit(std::string_view, std::string& v) override { v = Next<std::string>(); }
    void Visit(std::string_view, std::vector<std::string>& v) override { v = Next<std::vector<std::string>>(); }
    void Visit(std::string_view, std::vector<bool>& v) override { v = Next<std::vector<bool>>(); }
    void Visit(std::string_view, Vec2& v) override { v = Next<Vec2>(); }
    void Visit(std::string_view, Vec3& v) override { v = Next<Vec3>(); }
    void Visit(std::string_view, Vec4& v) override { v = Next<Vec4>(); }
    void Visit(std::string_view, Quat& v) override { v = Next<Quat>(); }
    void Visit(std::string_view, Color& v) override { v = Next<Color>(); }
    void VisitEnum(std::string_view, int& v, const EnumInfo&) override { v = Next<int>(); }
    void VisitMask(std::string_view, LayerMask& v) override { v = Next<LayerMask>(); }
    // A target inside the cloned tree becomes its copy. Anything without an entry in the map, such
    // as an object elsewhere in the world, a component that was skipped or null, is set unchanged.
    void VisitRef(std::string_view, RefBase& r, const RefType&) override {
        Object* o = Next<Object*>();
        auto it = remap_.find(o);
        r.SetObject(it != remap_.end() ? it->second : o);
    }
    void VisitTemplate(std::string_view, TemplateRef& r) override { r.path = Next<std::string>(); }
    void VisitRecord(std::string_view, RecordAccess& r) override { r.Visit(*this); }
    void VisitList(std::string_view, ListAccess& l) override {
        l.Resize(Next<size_t>());
        for (size_t i = 0; i < l.Size(); ++i) l.VisitElement(i, *this);
    }

private:
    // Takes the next value as a T. std::get throws if the stored kind differs, but the index is
    // not checked, so Capture and Apply must stay in step: a change to one Visit method needs the
    // same change in the other class.
    template <class T>
    T Next() {
        return std::get<T>(values_[at_++]);
    }
    const std::vector<Value>& values_;
    const std::unordered_map<Object*, Object*>& remap_;
    size_t at_ = 0;
};

struct Pair {
    Component* from;
    Component* to;
};

// Makes the objects and components, parents before children, and records them in remap and pairs.
// Declared fields wait until the whole tree exists, since a reference may point to an object that
// comes later in the walk.
GameObject* CloneTree(const GameObject& src, Transform* parent, std::unordered_map<Object*, Object*>& remap,
                      std::vector<Pair>& pairs, bool top) {
    GameObject* g = GameObject::Create(src.name(), parent);
    if (top) g->SetActive(false);  // nothing wakes before every field is set
    else g->SetActive(src.activeSelf());
    g->SetLayer(src.layer());
    const Transform& st = src.transform();
    g->transform().SetLocalPositionAndRotation(st.localPosition(), st.localRotation());
    g->transform().SetLocalScale(st.localScale());
    // The const_cast serves to form the key; the original is not changed through it.
    remap[const_cast<GameObject*>(&src)] = g;
    for (const auto& c : src.components()) {
        if (c->destroyPending()) continue;
        const ClassInfo& info = ClassRegistry::Of(*c);
        // A class without a create function cannot be made by name, so its component has no copy
        // and references to it keep pointing at the original.
        if (!info.create) continue;
        Component* copy = g->AddComponent(info.name);
        if (!copy) continue;
        remap[c.get()] = copy;
        pairs.push_back({c.get(), copy});
    }
    for (Transform* child : st.children())
        if (!child->gameObject().destroyPending()) CloneTree(child->gameObject(), &g->transform(), remap, pairs, false);
    return g;
}

}  // namespace

namespace {
GameObject* Clone(const GameObject& original, Transform* parent, const Vec3* position, const Quat* rotation) {
    std::unordered_map<Object*, Object*> remap;
    std::vector<Pair> pairs;
    // Built at the root and attached at the end: a copy made under the original or one of its
    // children must not be copied into itself.
    GameObject* top = CloneTree(original, nullptr, remap, pairs, true);
    // The map is complete now. The copy was made from the same class name, so one ClassInfo visits
    // both sides in the same order.
    for (const Pair& p : pairs) {
        const ClassInfo& info = ClassRegistry::Of(*p.from);
        Capture cap;
        info.VisitFields(*p.from, cap);
        Apply apply(cap.values, remap);
        info.VisitFields(*p.to, apply);
    }
    top->transform().SetParent(parent, false);
    // The pose is set after attaching, as the parent would otherwise shift it. The rotation is
    // read whenever a position is given, so callers pass both or neither.
    if (position) top->transform().SetPositionAndRotation(*position, *rotation);
    // Comes last, so that components wake with their fields, parent and pose in place; an inactive
    // original gives an inactive copy.
    top->SetActive(original.activeSelf());
    return top;
}
}  // namespace

GameObject* Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation, Transform* parent) {
    return Clone(original, parent, &position, &rotation);
}

// The copy keeps the original's local pose, now relative to parent.
GameObject* Instantiate(const GameObject& original, Transform* parent) {
    return Clone(original, parent, nullptr, nullptr);
}

}  // namespace eng
