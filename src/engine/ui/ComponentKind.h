#pragma once
// What interface role a component plays, worked out once per class: the layout and batch walks
// look at every component of every element each frame, and a type-table lookup is much cheaper
// than the dynamic casts it replaces.
#include <cstdint>

#include "engine/scene/Component.h"

namespace eng::ui {

enum Kind : uint8_t {
    kRectTransform = 1,
    kGraphic = 2,
    kCanvasGroup = 4,
    kMeshModifier = 8,
    kCanvas = 16,
};

uint8_t KindOf(const Component& c);

}  // namespace eng::ui
