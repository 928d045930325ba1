/*
 * Walks scene trees by name or layer, casts a ray for the ground, formats numbers and copies data
 * lists, all without state of its own. The tree helpers step through ChildAt and take a null
 * object as nothing found, so the result of one can be passed straight to the next.
 */
#include "core/GenericFunctionsScript.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"
#include "engine/time/Time.h"

namespace brakk {

namespace {

// The index must be below the child count, as nothing here checks it.
eng::GameObject& ChildAt(eng::GameObject& parent, size_t index) {
    return parent.transform().children()[index]->gameObject();
}

}  // namespace

eng::GameObject* GenericFunctionsScript::Find(eng::GameObject* gameObject, std::string_view name) {
    // An empty name is refused here, so unnamed objects never match; the other searches do compare
    // it.
    if (!gameObject || name.empty()) return nullptr;
    // Testing before the decrement lets the unsigned index count down to 0 without wrapping: three
    // children give 2, 1, 0, and none skips the loop.
    for (size_t i = gameObject->transform().children().size(); i-- > 0;) {
        eng::GameObject& child = ChildAt(*gameObject, i);
        if (eng::GameObject* found = Find(&child, name)) return found;
        if (child.name() == name) return &child;
    }
    return nullptr;
}

eng::GameObject* GenericFunctionsScript::FindChildSimple(eng::GameObject* gameObject, std::string_view name) {
    if (!gameObject) return nullptr;
    for (size_t i = gameObject->transform().children().size(); i-- > 0;) {
        eng::GameObject& child = ChildAt(*gameObject, i);
        if (child.name() == name) return &child;
    }
    return nullptr;
}

eng::GameObject* GenericFunctionsScript::FindChildAbsolute(eng::GameObject* gameObject,
                                                           const std::vector<std::string>& nameList) {
    eng::GameObject* at = gameObject;
    for (const std::string& name : nameList) {
        // There is no backtracking: if two siblings share a name, the last one is taken, and the
        // path fails if only the first has the next child.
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

eng::GameObject* GenericFunctionsScript::FindTopParentInCurrentLayer(eng::GameObject* gameObject, int layer) {
    eng::GameObject* at = gameObject;
    // The starting object's own layer is not looked at, only that of each parent.
    for (int step = 0; at && step < 15; ++step) {
        eng::Transform* parent = at->transform().parent();
        if (!parent || parent->gameObject().layer() != layer) break;
        at = &parent->gameObject();
    }
    return at;
}

eng::Transform* GenericFunctionsScript::GetParentBelow(const eng::Vec3& position) {
    eng::RaycastHit hit;
    // Starting a little above lets a thing standing exactly on a surface find it.
    if (!eng::Physics::Raycast(position + eng::Vec3(0, 0.025f, 0), eng::Vec3(0, -1, 0), hit, 100.0f, eng::kAllLayers))
        return nullptr;
    return hit.transform();
}

std::string GenericFunctionsScript::ConvertTimeToStringMSS(float time) {
    // Clamped before the conversion, which is undefined beyond an int. A negative time (or
    // not a number) shows as zero rather than as "-1:-1".
    if (!(time >= 0.0f)) return "0:00";
    // From 600 seconds the minutes would need a second digit, so the text stays at its largest
    // value.
    if (time >= 600.0f) return "9:59";
    int seconds = static_cast<int>(std::floor(time));
    // 65.7 is floored to 65, which gives 1 minute and a rest of 5, padded to "1:05".
    int rest = seconds % 60;
    return std::to_string(seconds / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

std::string GenericFunctionsScript::ConvertTimeToStringMSS(int milliseconds) {
    return ConvertTimeToStringMSS(static_cast<float>(milliseconds) * 0.001f);
}

std::string GenericFunctionsScript::AddSeparatorInInt(int value, std::string_view separator) {
    std::string digits = std::to_string(value);
    // The minus sign is not a digit to group: -123 stays whole, and -123456 with a comma becomes
    // "-123,456".
    size_t first = digits[0] == '-' ? 1 : 0;
    for (size_t at = digits.size(); at > first + 3;) {
        // Working from the right keeps the positions still to come valid, whatever the separator's
        // length.
        at -= 3;
        digits.insert(at, separator);
    }
    return digits;
}

DicList GenericFunctionsScript::CopyList(const DicList& list) {
    DicList copy;
    copy.reserve(list.size());
    // New entries let a plain value be changed in the copy without touching the source.
    for (const auto& entry : list) copy.push_back(DicEntry::Make(*entry));
    return copy;
}

const eng::ClassInfo* GenericFunctionsScript::GetType(std::string_view component) {
    const eng::ClassInfo* info = eng::ClassRegistry::Find(component);
    // A registered class that is not a component counts as not found.
    if (!info || !info->IsA(eng::ClassRegistry::Ensure<eng::Component>())) return nullptr;
    return info;
}

eng::Sequence GenericFunctionsScript::WaitForSecondsSkippable(float delaySeconds) {
    // The end is fixed once and captured by value; a delay of zero or less is over at the first
    // check.
    double end = eng::Time::time() + delaySeconds;
    co_await eng::WaitUntil([end] { return eng::Time::time() >= end || eng::Input::GetKeyUp(eng::Key::Space); });
}

}  // namespace brakk
