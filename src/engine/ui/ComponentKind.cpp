/*
 * Sorts a component into a bit mask of interface roles, found by dynamic_cast once per concrete
 * class and read from a map afterwards.
 */
#include "engine/ui/ComponentKind.h"

#include <typeinfo>
#include <unordered_map>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

uint8_t KindOf(const Component& c) {
    // Keyed by the class's type_info, which is one object per class in the program.
    static std::unordered_map<const std::type_info*, uint8_t> kinds;
    // typeid on a reference gives the dynamic class, so a subclass gets its own entry.
    const std::type_info* type = &typeid(c);
    auto it = kinds.find(type);
    if (it != kinds.end()) return it->second;
    uint8_t k = 0;
    if (dynamic_cast<const RectTransform*>(&c)) k |= kRectTransform;
    if (dynamic_cast<const Graphic*>(&c)) k |= kGraphic;
    if (dynamic_cast<const CanvasGroup*>(&c)) k |= kCanvasGroup;
    if (dynamic_cast<const IMeshModifier*>(&c)) k |= kMeshModifier;
    if (dynamic_cast<const Canvas*>(&c)) k |= kCanvas;
    // A result of 0 is stored too, so plain components are not tested again.
    return kinds.emplace(type, k).first->second;
}

}  // namespace eng::ui
