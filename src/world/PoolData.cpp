/*
 * Keeps copies of one template in two lists, free and in use, and moves them between the two.
 * Initialize makes the holder object and loads the template, then fills the free list with it and
 * its clones. GetObject detaches and activates a free copy; ReturnObject strips it, puts it back
 * under the holder and deactivates it. Destroy calls copies in use home first, so that they go
 * with the holder.
 */
#include "world/PoolData.h"

#include <algorithm>

#include "engine/resources/Template.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "world/Loader.h"
#include "world/TransformExtensions.h"

namespace brakk {

namespace {

bool Contains(const std::vector<eng::Ref<eng::GameObject>>& list, const eng::GameObject& object) {
    return std::any_of(list.begin(), list.end(), [&](const eng::Ref<eng::GameObject>& r) { return r.Get() == &object; });
}

}  // namespace

bool PoolData::Initialize(const std::string& path, const std::string& prefabName, int amount,
                          eng::GameObject& poolRoot) {
    prefab = prefabName;
    eng::GameObject* h = eng::GameObject::Create(prefabName + "_Pool");
    TransformExtensions::ResetToParent(h->transform(), poolRoot);
    holder = h;
    eng::GameObject* first = Loader::LoadGameObject(path + prefabName + "_Prefab");
    if (!first) {
        // The holder just made goes again, so a missing template leaves no empty object behind.
        eng::Destroy(h);
        holder = nullptr;
        return false;
    }
    TransformExtensions::ResetToParent(first->transform(), *h);
    source = first;
    freeObjects.emplace_back(first);
    // The loaded object is both the pattern for clones and the first copy, so an amount of 3
    // clones two, and 0 still leaves one.
    for (int i = 1; i < amount; ++i) freeObjects.emplace_back(CreateObject(*first));
    h->SetActive(false);
    return true;
}

eng::GameObject* PoolData::CreateObject(eng::GameObject& sourceObject) {
    eng::GameObject* copy = eng::Instantiate(sourceObject, holder.Get() ? &holder->transform() : nullptr);
    copy->SetName(sourceObject.name());
    if (holder) TransformExtensions::ResetToParent(copy->transform(), *holder);
    lastClone = copy;
    return copy;
}

// Takes the free copy that has waited longest. With none free it clones source if allowNew is set;
// failing that, forceReturn takes back the copy longest in use, even though its user still holds
// it. Both put a copy on the free list and call again: with two copies A and B out and the default
// flags, a third call hands out A.
eng::GameObject* PoolData::GetObject() {
    // Copies destroyed by someone else, while pooled or in use, are forgotten.
    auto gone = [](const eng::Ref<eng::GameObject>& r) { return !r || r->destroyPending(); };
    std::erase_if(freeObjects, gone);
    std::erase_if(inUseObjects, gone);

    eng::GameObject* result = nullptr;
    if (!freeObjects.empty()) {
        result = freeObjects.front().Get();
        freeObjects.erase(freeObjects.begin());
    } else if (allowNew && source && !source->destroyPending()) {
        freeObjects.emplace_back(CreateObject(*source));
        return GetObject();
    } else if (forceReturn && !inUseObjects.empty()) {
        ReturnObject(*inUseObjects.front());
        return GetObject();
    }
    if (!result) return nullptr;
    result->transform().SetParent(nullptr);
    result->SetActive(true);
    inUseObjects.emplace_back(result);
    return result;
}

void PoolData::ReturnObject(eng::GameObject& object) {
    auto it = std::find_if(inUseObjects.begin(), inUseObjects.end(),
                           [&](const eng::Ref<eng::GameObject>& r) { return r.Get() == &object; });
    // An object missing from the in-use list is accepted too: it is stripped and pooled like the
    // rest.
    if (it != inUseObjects.end()) inUseObjects.erase(it);
    // Behaviour added while in use goes; the user adds it again next time.
    for (const auto& c : object.components()) {
        std::string_view cls = c->ClassName();
        if (std::find(ignoreComponents.begin(), ignoreComponents.end(), cls) == ignoreComponents.end())
            eng::Destroy(c.get());
    }
    if (holder) TransformExtensions::ResetToParent(object.transform(), *holder);
    object.SetActive(false);
    // Returned twice, it would be handed out twice.
    if (!Contains(freeObjects, object)) freeObjects.emplace_back(&object);
}

void PoolData::Destroy() {
    // Works on a copy of the list, because ReturnObject erases from inUseObjects.
    auto inUse = inUseObjects;
    for (auto it = inUse.rbegin(); it != inUse.rend(); ++it)
        if (eng::GameObject* g = it->Get()) ReturnObject(*g);
    freeObjects.clear();
    eng::Destroy(holder.Get());
    holder = nullptr;
}

bool PoolData::Holds(const eng::GameObject& object) const {
    return Contains(freeObjects, object) || Contains(inUseObjects, object);
}

}  // namespace brakk
