/*
 * Turns lists of numbers into vectors and colours, checking the length before an element is read.
 */
#include "core/data/ListValues.h"

#include <string>

#include "core/data/DataError.h"

namespace brakk {

namespace {

void NeedAtLeast(const DicList& list, size_t count, const char* what) {
    if (list.size() < count) throw DataError(std::string(what) + " needs at least " + std::to_string(count) + " elements");
}

}  // namespace

eng::Vec2 Vec2FromList(const DicList& list) {
    NeedAtLeast(list, 2, "A 2-vector");
    return {list[0]->f(), list[1]->f()};
}

eng::Vec3 Vec3FromList(const DicList& list) {
    NeedAtLeast(list, 3, "A 3-vector");
    return {list[0]->f(), list[1]->f(), list[2]->f()};
}

eng::Vec4 Vec4FromList(const DicList& list) {
    NeedAtLeast(list, 4, "A 4-vector");
    return {list[0]->f(), list[1]->f(), list[2]->f(), list[3]->f()};
}

eng::Color ColorFromList(const DicList& list) {
    NeedAtLeast(list, 3, "A colour");
    // The first element decides for the whole list, so the other channels are read through the
    // same accessor.
    bool floats = list[0]->type() == DicEntry::EntryType::FLOAT;
    // INT 255 gives 1.0 and 51 gives 0.2; values outside the range are not clamped.
    auto channel = [&](size_t n) { return floats ? list[n]->f() : static_cast<float>(list[n]->i()) * (1.0f / 255.0f); };
    // With four or more elements the fourth is alpha.
    float alpha = list.size() == 3 ? 1.0f : channel(3);
    return {channel(0), channel(1), channel(2), alpha};
}

}  // namespace brakk
