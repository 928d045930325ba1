#include "core/GenericFunctionsScript.h"

#include <algorithm>
#include <cmath>

#include "core/data/DataError.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"
#include "engine/time/Time.h"

namespace brakk {

namespace {

eng::GameObject& ChildAt(eng::GameObject& parent, size_t index) {
    return parent.transform().children()[index]->gameObject();
}

}  // namespace

eng::GameObject* GenericFunctionsScript::Find(eng::GameObject* aGameObject, std::string_view aName) {
    if (!aGameObject || aName.empty()) return nullptr;
    for (size_t i = aGameObject->transform().children().size(); i-- > 0;) {
        eng::GameObject& child = ChildAt(*aGameObject, i);
        if (eng::GameObject* found = Find(&child, aName)) return found;
        if (child.name() == aName) return &child;
    }
    return nullptr;
}

eng::GameObject* GenericFunctionsScript::FindChildSimple(eng::GameObject* aGameObject, std::string_view aName) {
    if (!aGameObject) return nullptr;
    for (size_t i = aGameObject->transform().children().size(); i-- > 0;) {
        eng::GameObject& child = ChildAt(*aGameObject, i);
        if (child.name() == aName) return &child;
    }
    return nullptr;
}

eng::GameObject* GenericFunctionsScript::FindChildAbsolute(eng::GameObject* aGameObject,
                                                           const std::vector<std::string>& aNameList) {
    eng::GameObject* at = aGameObject;
    for (const std::string& name : aNameList) {
        at = FindChildSimple(at, name);
        if (!at) return nullptr;
    }
    return at;
}

eng::GameObject* GenericFunctionsScript::Search(eng::GameObject* target, std::string_view name) {
    if (!target) return nullptr;
    if (target->name() == name) return target;
    for (size_t i = 0; i < target->transform().children().size(); ++i) {
        if (eng::GameObject* found = Search(&ChildAt(*target, i), name)) return found;
    }
    return nullptr;
}

eng::GameObject* GenericFunctionsScript::FindTopParentInCurrentLayer(eng::GameObject* aGameObject, int aLayer) {
    eng::GameObject* at = aGameObject;
    for (int step = 0; at && step < 15; ++step) {
        eng::Transform* parent = at->transform().parent();
        if (!parent || parent->gameObject().layer() != aLayer) break;
        at = &parent->gameObject();
    }
    return at;
}

eng::Transform* GenericFunctionsScript::GetParentBelow(const eng::Vec3& aPosition) {
    eng::RaycastHit hit;
    // Starting a little above lets a thing standing exactly on a surface find it.
    if (!eng::Physics::Raycast(aPosition + eng::Vec3(0, 0.025f, 0), eng::Vec3(0, -1, 0), hit, 100.0f, eng::kAllLayers))
        return nullptr;
    return hit.transform();
}


std::string GenericFunctionsScript::ConvertTimeToStringMSS(float time) {
    // Clamped before the conversion, which is undefined beyond an int. A negative time (or
    // not a number) shows as zero rather than as "-1:-1".
    if (!(time >= 0.0f)) return "0:00";
    if (time >= 600.0f) return "9:59";
    int seconds = static_cast<int>(std::floor(time));
    int rest = seconds % 60;
    return std::to_string(seconds / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

std::string GenericFunctionsScript::ConvertTimeToStringMSS(int milliseconds) {
    return ConvertTimeToStringMSS(static_cast<float>(milliseconds) * 0.001f);
}

std::string GenericFunctionsScript::AddSeparatorInInt(int tInt, std::string_view aSeperator) {
    std::string digits = std::to_string(tInt);
    size_t first = digits[0] == '-' ? 1 : 0;
    for (size_t at = digits.size(); at > first + 3;) {
        at -= 3;
        digits.insert(at, aSeperator);
    }
    return digits;
}

DicList GenericFunctionsScript::CopyList(const DicList& aList) {
    DicList copy;
    copy.reserve(aList.size());
    for (const auto& entry : aList) copy.push_back(DicEntry::Make(*entry));
    return copy;
}

const eng::ClassInfo* GenericFunctionsScript::GetType(std::string_view aComponent) {
    const eng::ClassInfo* info = eng::ClassRegistry::Find(aComponent);
    if (!info || !info->IsA(eng::ClassRegistry::Ensure<eng::Component>())) return nullptr;
    return info;
}

eng::Sequence GenericFunctionsScript::WaitForSecondsSkippable(float aDelaySeconds) {
    double end = eng::Time::time() + aDelaySeconds;
    co_await eng::WaitUntil([end] { return eng::Time::time() >= end || eng::Input::GetKeyUp(eng::Key::Space); });
}

}  // namespace brakk
