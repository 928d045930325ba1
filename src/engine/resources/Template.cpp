/*
 * Turns parsed JSON trees into live object hierarchies. The Parse functions check the shape and
 * keys of nodes before anything is built. BuildTemplate and InstantiateScene each drive one
 * Builder in a fixed order: BuildNode, SetRefRoots, ResolveRefs, then activation. Reference fields
 * are queued while components are filled in, because their targets may not exist yet. A node that
 * names a template gets an inner Builder, whose references are settled before the outer node's own
 * values are laid over the copy. An exception while building or resolving removes the new objects
 * and is rethrown.
 */
#include "engine/resources/Template.h"

#include <algorithm>
#include <set>

#include "engine/app/Engine.h"
#include "engine/resources/ContentError.h"
#include "engine/resources/JsonFieldReader.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"

namespace eng {

namespace {

// A key that ApplyNode or BuildNode learns to read must be added here too, or CheckNode rejects
// files that use it.
const std::set<std::string> kNodeKeys = {"name", "layer", "active", "position", "rotation", "scale",
                                         "components", "children", "template", "overrides"};

// "Prefabs/Lamp_Prefab" gives "Lamp_Prefab"; a path without a slash comes back whole.
std::string BaseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Descends through children only. The nodes inside overrides are checked by ApplyNode just before
// they are applied, and component entries by ApplyComponent. BuildNode relies on the name test
// here when it reads the name as a string.
void CheckNode(const Json& node, const std::string& fileName, const std::string& path) {
    if (!node.is_object()) throw ContentError(fileName + ": object '" + path + "': expected a JSON object");
    for (auto it = node.begin(); it != node.end(); ++it)
        if (!kNodeKeys.count(it.key()))
            throw ContentError(fileName + ": object '" + path + "': unknown key '" + it.key() + "'");
    if (auto n = node.find("name"); n != node.end() && !n->is_string())
        throw ContentError(fileName + ": object '" + path + "': name must be a string");
    if (auto c = node.find("children"); c != node.end()) {
        if (!c->is_array()) throw ContentError(fileName + ": object '" + path + "': children must be an array");
        for (const auto& child : *c) {
            // A malformed child still needs some label for the path, so it is shown as "?"; the
            // recursive call then reports what is wrong with it.
            std::string name = child.is_object() && child.contains("name") && child["name"].is_string()
                                   ? child["name"].get<std::string>()
                                   : "?";
            CheckNode(child, fileName, path + "/" + name);
        }
    }
}

// Builds one file's objects; remembers reference fields until the whole tree exists.
class Builder {
public:
    explicit Builder(std::string fileName) : fileName_(std::move(fileName)) {}

    // Must run before ResolveRefs. With firstIsSelf, paths start below the first root; otherwise
    // their first segment picks a root by name.
    void SetRefRoots(std::vector<GameObject*> roots, bool firstIsSelf) {
        refRoots_ = std::move(roots);
        rootIsDot_ = firstIsSelf;
    }
    void ResolveRefs();

    // Creates the node's object; the topmost object is built inactive so that nothing wakes up
    // before its fields are set.
    GameObject* BuildNode(const Json& node, Transform* parent, const std::string& defaultName, bool* topActive,
                          int depth) {
        // Depth counts templates within templates, not levels of children: the inner build passes
        // depth + 1, while children pass depth unchanged. The outermost file is 0, so the 33rd
        // nested inclusion throws, which ends a cycle.
        if (depth > 32) throw ContentError(fileName_ + ": templates nested too deep (a template includes itself?)");
        // Only the first call sets the base; recursive calls for children leave it alone. A
        // separate flag is needed because a null parent is a valid base, meaning the world root.
        if (!based_) {
            based_ = true;
            base_ = parent;
        }
        std::string name = node.contains("name") ? node["name"].get<std::string>() : defaultName;
        GameObject* g = nullptr;
        if (auto t = node.find("template"); t != node.end()) {
            if (!t->is_string()) throw ContentError(Where(name) + ": template must be a path");
            std::string path = t->get<std::string>();
            auto tpl = Engine::Get().resources().LoadTemplateOrThrow(path);
            if (!tpl) throw ContentError(Where(name) + ": no template '" + path + "'");
            // The included file gets its own Builder, so its error messages carry its own file
            // name and its reference paths start at its own root.
            Builder inner(tpl->fileName());
            g = inner.BuildNode(tpl->root(), parent, tpl->rootName(), topActive, depth + 1);
            inner.SetRefRoots({g}, true);
            // Settled before ApplyNode lays this node's values over the copy. A reference that the
            // outer file sets on the same field is queued in the outer Builder and resolved later,
            // so the outer file wins.
            inner.ResolveRefs();
            // Without a name here the copy keeps the template's root name, which the inner build
            // received as its default.
            if (node.contains("name")) g->SetName(name);
        } else {
            g = GameObject::Create(name, parent);
            // No component has been added yet, so the object has nothing to wake in the moment it
            // is active.
            if (topActive) g->SetActive(false);
        }
        ApplyNode(*g, node, topActive, depth);
        return g;
    }

private:
    std::string Where(const std::string& objectPath) const { return fileName_ + ": object '" + objectPath + "'"; }

    // From the top of this file: whatever the copy was put under is not part of it.
    std::string PathOf(GameObject& g) const {
        std::string p = g.name();
        for (Transform* t = g.transform().parent(); t && t != base_; t = t->parent()) p = t->gameObject().name() + "/" + p;
        return p;
    }

    // Serves new objects, template copies and override targets alike. Keys absent from the node
    // leave the object's present value untouched, which is what lets an outer file change just a
    // few settings of a template.
    void ApplyNode(GameObject& g, const Json& node, bool* topActive, int depth) {
        std::string where = Where(PathOf(g));
        if (auto a = node.find("active"); a != node.end()) {
            if (!a->is_boolean()) throw ContentError(where + ": active must be true or false");
            // The top object has to stay inactive for now, so its flag is handed to the caller
            // instead. For a nested template both files write the same variable, the outer one
            // last, so the outer setting wins.
            if (topActive)
                *topActive = a->get<bool>();
            else
                g.SetActive(a->get<bool>());
        }
        if (auto l = node.find("layer"); l != node.end()) {
            int layer = -1;
            // The range is tested in 64 bits before narrowing; 4294967301 would otherwise turn
            // into layer 5 on the usual 32-bit int. Numbers out of range, fractions and other JSON
            // types leave layer at -1 and end in the error below.
            if (l->is_number_integer() && l->get<int64_t>() >= 0 && l->get<int64_t>() <= 31)
                layer = static_cast<int>(l->get<int64_t>());
            else if (l->is_string())
                layer = Layers::NameToLayer(l->get<std::string>());
            if (layer < 0 || layer > 31) throw ContentError(where + ": unknown layer " + l->dump());
            g.SetLayer(layer);
        }
        Transform& t = g.transform();
        if (auto p = node.find("position"); p != node.end()) t.SetLocalPosition(JsonToVec3(*p, where + ": position"));
        if (auto r = node.find("rotation"); r != node.end())
            t.SetLocalRotation(Quat::Euler(JsonToVec3(*r, where + ": rotation")));
        if (auto s = node.find("scale"); s != node.end()) t.SetLocalScale(JsonToVec3(*s, where + ": scale"));

        if (auto cs = node.find("components"); cs != node.end()) {
            if (!cs->is_array()) throw ContentError(where + ": components must be an array");
            // Components a nested template already put there are updated, each at most once.
            std::vector<Component*> fromTemplate;
            // Taken before any entry is applied, so a component added by this list is never
            // mistaken for one the template supplied.
            for (const auto& c : g.components()) fromTemplate.push_back(c.get());
            for (const auto& cj : *cs) ApplyComponent(g, cj, where, fromTemplate);
        }
        if (auto ch = node.find("children"); ch != node.end())
            for (const auto& child : *ch) {
                // The default name passed below is empty, so a child with neither a name nor a
                // template to take one from would end up nameless.
                if (!child.contains("name") && !child.contains("template"))
                    throw ContentError(where + ": a child needs a name");
                // Children get no topActive, so their own active flag is set directly. For a node
                // based on a template, they are added beside the children the template already
                // has.
                BuildNode(child, &t, "", nullptr, depth);
            }
        // Comes after the children, so an override path can reach objects that this node has just
        // added as well as those from the template.
        if (auto ov = node.find("overrides"); ov != node.end()) {
            if (!ov->is_object()) throw ContentError(where + ": overrides must be an object of paths");
            for (auto it = ov->begin(); it != ov->end(); ++it) {
                Transform* target = t.Find(it.key());
                if (!target) throw ContentError(where + ": override of '" + it.key() + "': no such child");
                // Parsing did not look inside overrides, so the node is checked here, before
                // ApplyNode reads it.
                CheckNode(it.value(), fileName_, PathOf(g) + "/" + it.key());
                // References set by an override are queued in this Builder, so their paths start
                // at the top of the file that holds the override, not at the template's root.
                ApplyNode(target->gameObject(), it.value(), nullptr, depth);
            }
        }
    }

    void ApplyComponent(GameObject& g, const Json& cj, const std::string& where,
                        std::vector<Component*>& fromTemplate) {
        if (!cj.is_object() || !cj.contains("class") || !cj["class"].is_string())
            throw ContentError(where + ": each component needs a \"class\"");
        std::string cls = cj["class"].get<std::string>();
        const ClassInfo* info = ClassRegistry::Find(cls);
        static const ClassInfo& componentInfo = ClassRegistry::Ensure<Component>();
        // Has to precede AddComponent, which returns null for a class it cannot create, while the
        // component is dereferenced further down.
        if (!info || !info->create || !info->IsA(componentInfo))
            throw ContentError(where + ": unknown component class '" + cls + "'");
        Component* c = nullptr;
        // Compares the exact class, so an entry for a base class does not update a component of a
        // derived one.
        auto it = std::find_if(fromTemplate.begin(), fromTemplate.end(),
                               [&](Component* existing) { return &ClassRegistry::Of(*existing) == info; });
        if (it != fromTemplate.end()) {
            c = *it;
            // Removing the match makes the next entry of the same class move on. If the template
            // has one MeshRenderer and the list names two, the first entry updates it and the
            // second adds a new component.
            fromTemplate.erase(it);
        } else {
            c = g.AddComponent(cls);
        }
        std::string context = where + ": component '" + cls + "'";
        JsonFieldReader reader(cj, context, [this](RefBase& ref, const RefType& type, const std::string& path,
                                                    const std::string& field) {
            // Only addresses and text are stored here. The component holding the field must stay
            // alive until ResolveRefs writes to it.
            pending_.push_back({&ref, &type, path, field});
        }, {"class"});
        info->VisitFields(*c, reader);
        reader.CheckAllKeysUsed();
    }

    struct PendingRef {
        RefBase* ref;
        const RefType* type;
        std::string path;
        std::string field;
    };

    std::string fileName_;
    // What the file's top objects are built under.
    Transform* base_ = nullptr;
    bool based_ = false;
    std::vector<PendingRef> pending_;
    std::vector<GameObject*> refRoots_;
    bool rootIsDot_ = false;
};

// Throws at the first reference that cannot be resolved, leaving the cleanup to the caller that
// started the build.
void Builder::ResolveRefs() {
    for (const PendingRef& p : pending_) {
        GameObject* target = nullptr;
        if (rootIsDot_ && !refRoots_.empty()) {
            GameObject* root = refRoots_.front();
            if (p.path == "." || p.path.empty())
                target = root;
            else if (Transform* t = root->transform().Find(p.path))
                target = &t->gameObject();
        } else {
            // "Door/Handle" splits at 4 into the root "Door" and the rest "Handle". Without a
            // slash, substr up to npos yields the whole path and the root itself is the target.
            size_t slash = p.path.find('/');
            std::string first = p.path.substr(0, slash);
            for (GameObject* r : refRoots_)
                if (r->name() == first) {
                    if (slash == std::string::npos)
                        target = r;
                    else if (Transform* t = r->transform().Find(p.path.substr(slash + 1)))
                        target = &t->gameObject();
                    // The first root of that name decides. If the rest of the path is not found
                    // under it, a later root of the same name is not tried and the reference
                    // fails.
                    break;
                }
        }
        if (!target) throw ContentError(p.field + ": no object at path '" + p.path + "'");
        // A reference to an object takes the target itself; other types go on to search its
        // components.
        if (p.type->toGameObject) {
            p.ref->SetObject(target);
            continue;
        }
        Object* found = nullptr;
        // With several suitable components on the target, the first in component order is taken.
        for (const auto& c : target->components())
            if (p.type->accepts(c.get())) {
                found = c.get();
                break;
            }
        if (!found) throw ContentError(p.field + ": '" + p.path + "' has no component of the wanted type");
        p.ref->SetObject(found);
    }
    pending_.clear();
}

}  // namespace

Template Template::Parse(const std::string& text, std::string fileName) {
    Template t;
    t.fileName_ = std::move(fileName);
    t.root_ = ParseContentJson(text, t.fileName_, BaseName(t.fileName_));
    // The root must be assigned first, since rootName reads it. A root that is not an object falls
    // back to the file name here and is then refused by CheckNode.
    CheckNode(t.root_, t.fileName_, t.rootName());
    return t;
}

std::string Template::rootName() const {
    if (root_.contains("name") && root_["name"].is_string()) return root_["name"].get<std::string>();
    return BaseName(fileName_);
}

SceneFile SceneFile::Parse(const std::string& text, std::string fileName) {
    SceneFile s;
    s.fileName_ = std::move(fileName);
    Json j = ParseContentJson(text, s.fileName_);
    if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array())
        throw ContentError(s.fileName_ + ": a scene needs an \"objects\" array");
    for (const auto& o : j["objects"]) {
        // InstantiateScene passes an empty default name, so a top object must bring its own name
        // or take one from a template.
        if (!o.is_object() || (!o.contains("name") && !o.contains("template")))
            throw ContentError(s.fileName_ + ": each top object needs a name or a template");
        CheckNode(o, s.fileName_, o.contains("name") && o["name"].is_string() ? o["name"].get<std::string>() : "?");
    }
    s.objects_ = std::move(j["objects"]);
    return s;
}

namespace {
// Returns a copy, which serves as a snapshot and lets DestroyNewSiblings loop while the live list
// shrinks.
std::vector<Transform*> SiblingsOf(Transform* parent) {
    return parent ? parent->children() : Engine::Get().world().roots();
}

// Removes whatever a failed build left under parent.
void DestroyNewSiblings(Transform* parent, const std::vector<Transform*>& before) {
    // Whatever is missing from the snapshot counts as part of the failed build. Destroying those
    // top objects is enough, because nested pieces were created beneath them.
    for (Transform* t : SiblingsOf(parent))
        if (std::find(before.begin(), before.end(), t) == before.end())
            Engine::Get().world().DestroyImmediate(&t->gameObject());
}

// Position and rotation are either both given or both null; only position is tested before both
// are dereferenced.
GameObject* BuildTemplate(const Template& t, Transform* parent, const Vec3* position, const Quat* rotation) {
    // The snapshot must precede BuildNode, or a failed build could not be told apart from objects
    // that were already there.
    auto before = SiblingsOf(parent);
    Builder b(t.fileName());
    // Stays true unless the template's root has an active key.
    bool wantActive = true;
    GameObject* top = nullptr;
    try {
        top = b.BuildNode(t.root(), parent, t.rootName(), &wantActive, 0);
        b.SetRefRoots({top}, true);
        b.ResolveRefs();
    } catch (...) {
        DestroyNewSiblings(parent, before);
        throw;
    }
    // Placed before it wakes, so that its components see their real pose in Awake.
    if (position) top->transform().SetPositionAndRotation(*position, *rotation);
    // The top was built inactive, so true is what wakes the tree; with false, SetActive sees no
    // change and returns at once.
    top->SetActive(wantActive);
    return top;
}
}  // namespace

GameObject* Instantiate(const Template& t, Transform* parent) { return BuildTemplate(t, parent, nullptr, nullptr); }

GameObject* Instantiate(const Template& t, const Vec3& position, const Quat& rotation, Transform* parent) {
    return BuildTemplate(t, parent, &position, &rotation);
}

void InstantiateScene(const SceneFile& scene, const std::function<void()>& beforeActivation, Transform* parent) {
    auto before = SiblingsOf(parent);
    Builder b(scene.fileName());
    std::vector<GameObject*> tops;
    std::vector<bool> wanted;
    try {
        // One Builder serves all top objects, so a reference in the first may point into the last.
        // Each top's wanted flag is stored at the same index as the object.
        for (const auto& node : scene.objects()) {
            bool active = true;
            tops.push_back(b.BuildNode(node, parent, "", &active, 0));
            wanted.push_back(active);
        }
        b.SetRefRoots(tops, false);
        b.ResolveRefs();
    } catch (...) {
        DestroyNewSiblings(parent, before);
        throw;
    }
    // Reached only when every object is built and every reference resolved, so a broken file
    // throws before the callback can touch anything.
    if (beforeActivation) beforeActivation();
    // Waking starts after all tops exist, so an early object's hooks can already follow references
    // into later ones.
    for (size_t i = 0; i < tops.size(); ++i) tops[i]->SetActive(wanted[i]);
}

}  // namespace eng
