#pragma once
// Vectors and colours written in the data files as lists of numbers.
#include "core/data/DicEntry.h"
#include "engine/math/Color.h"
#include "engine/math/Vec.h"

namespace brakk {

// At least two (three, four) FLOAT elements; extra elements are ignored.
eng::Vec2 Vec2FromList(const DicList& list);
eng::Vec3 Vec3FromList(const DicList& list);
eng::Vec4 Vec4FromList(const DicList& list);
// FLOAT channels 0..1, or INT channels 0..255; alpha 1 for three elements.
eng::Color ColorFromList(const DicList& list);

}  // namespace brakk
