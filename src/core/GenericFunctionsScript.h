#pragma once
// Shared helpers: scene-tree searches, vectors and colours from data lists, time and number
// texts, easing curves, record binding and a skippable wait.
#include <string>
#include <string_view>
#include <vector>

#include "core/data/DicDictionary.h"
#include "core/data/ListValues.h"
#include "core/data/RecordBinder.h"
#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Sequence.h"

namespace brakk {

class GenericFunctionsScript {
public:
    GenericFunctionsScript() = delete;

    static constexpr float COLORINTTOFLOAT = 1.0f / 255.0f;

    // Fills the fields of record whose names are keys of dictionary and returns record.
    template <class T>
    static T& ParseDictionaryToClass(const DicDictionary& dictionary, T& record) {
        RecordBinder::Bind(dictionary, record);
        return record;
    }

    // The whole subtree below the object; children last to first, each child's subtree before
    // the child itself, so the deepest, last match wins.
    static eng::GameObject* Find(eng::GameObject* gameObject, std::string_view name);
    // Direct children only, last to first.
    static eng::GameObject* FindChildSimple(eng::GameObject* gameObject, std::string_view name);
    // A path of direct-child names; an empty path gives the object itself.
    static eng::GameObject* FindChildAbsolute(eng::GameObject* gameObject, const std::vector<std::string>& nameList);
    // Pre-order: the object itself, then each child's subtree from the first child.
    static eng::GameObject* Search(eng::GameObject* target, std::string_view name);
    // Climbs while the parent is on layer, at most 15 steps.
    static eng::GameObject* FindTopParentInCurrentLayer(eng::GameObject* gameObject, int layer);
    // The transform of the collider straight below the point (within 100 units), or none.
    static eng::Transform* GetParentBelow(const eng::Vec3& position);

    // At least three (two) FLOAT elements; extra elements are ignored.
    static eng::Vec3 VectorFromList(const DicList& list) { return Vec3FromList(list); }
    static eng::Vec3 Vector3FromList(const DicList& list) { return Vec3FromList(list); }
    static eng::Vec2 Vector2FromList(const DicList& list) { return Vec2FromList(list); }
    // FLOAT channels 0..1, or INT channels 0..255; alpha 1 for three elements.
    static eng::Color ColorFromList(const DicList& list) { return brakk::ColorFromList(list); }

    // "m:ss" of a time in seconds, from "0:00" (negative and not-a-number times too) to "9:59".
    static std::string ConvertTimeToStringMSS(float time);
    // The same from milliseconds.
    static std::string ConvertTimeToStringMSS(int milliseconds);
    static std::string AddSeparatorInInt(int value, std::string_view separator);
    // A new list of copies of the entries (a copied DICT or LIST shares its container).
    static DicList CopyList(const DicList& list);
    // The component class registered under that name, or none.
    static const eng::ClassInfo* GetType(std::string_view component);

    static float StandardSCurve(float x) { return (3.0f - 2.0f * x) * x * x; }
    static float StandardSCurveInverseY(float x) { return 1.0f - (3.0f - 2.0f * x) * x * x; }
    static float StandardParabole(float x) { return x * x; }
    static float StandardParaboleInverseY(float x) { return 1.0f - (x - 1.0f) * (x - 1.0f); }

    // Waits game seconds, or ends early in a frame in which the space key is released.
    static eng::Sequence WaitForSecondsSkippable(float delaySeconds);
};

}  // namespace brakk
