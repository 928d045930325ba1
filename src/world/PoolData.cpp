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

bool PoolData::Initialize(const std::string& aPath, const std::string& aPrefab, int anAmount,
                          eng::GameObject& poolRoot) {
    prefab = aPrefab;
    eng::GameObject* h = eng::GameObject::Create(aPrefab + "_Pool");
    TransformExtensions::ResetToParent(h->transform(), poolRoot);
    holder = h;
    eng::GameObject* first = Loader::LoadGameObject(aPath + aPrefab + "_Prefab");
    if (!first) {
        eng::Destroy(h);
        holder = nullptr;
        return false;
    }
    TransformExtensions::ResetToParent(first->transform(), *h);
    source = first;
    freeObjects.emplace_back(first);
    for (int i = 1; i < anAmount; ++i) freeObjects.emplace_back(CreateObject(*first));
    h->SetActive(false);
    return true;
}

eng::GameObject* PoolData::CreateObject(eng::GameObject& aSourceObject) {
    eng::GameObject* copy = eng::Instantiate(aSourceObject, holder.Get() ? &holder->transform() : nullptr);
    copy->SetName(aSourceObject.name());
    if (holder) TransformExtensions::ResetToParent(copy->transform(), *holder);
    lastClone = copy;
    return copy;
}

eng::GameObject* PoolData::GetObject() {
    // Copies destroyed by someone else while pooled or in use are forgotten.
    auto dead = [](const eng::Ref<eng::GameObject>& r) { return !r; };
    std::erase_if(freeObjects, dead);
    std::erase_if(inUseObjects, dead);

    eng::GameObject* result = nullptr;
    if (!freeObjects.empty()) {
        result = freeObjects.front().Get();
        freeObjects.erase(freeObjects.begin());
    } else if (allowNew && source) {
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

void PoolData::ReturnObject(eng::GameObject& anObject) {
    auto it = std::find_if(inUseObjects.begin(), inUseObjects.end(),
                           [&](const eng::Ref<eng::GameObject>& r) { return r.Get() == &anObject; });
    if (it != inUseObjects.end()) inUseObjects.erase(it);
    // Behaviour added while in use goes; the user adds it again next time.
    for (const auto& c : anObject.components()) {
        std::string_view cls = c->ClassName();
        if (std::find(ignoreComponents.begin(), ignoreComponents.end(), cls) == ignoreComponents.end())
            eng::Destroy(c.get());
    }
    if (holder) TransformExtensions::ResetToParent(anObject.transform(), *holder);
    anObject.SetActive(false);
    // Returned twice, it would be handed out twice.
    if (!Contains(freeObjects, anObject)) freeObjects.emplace_back(&anObject);
}

void PoolData::Destroy() {
    auto inUse = inUseObjects;
    for (auto it = inUse.rbegin(); it != inUse.rend(); ++it)
        if (eng::GameObject* g = it->Get()) ReturnObject(*g);
    freeObjects.clear();
    eng::Destroy(holder.Get());
    holder = nullptr;
}

}  // namespace brakk
