#include "core/data/ListValues.h"

#include <string>

#include "core/data/DataError.h"

namespace brakk {

namespace {

const DicEntry& Element(const DicList& list, size_t index, const char* what) {
    if (index >= list.size()) throw DataError(std::string(what) + " needs at least " + std::to_string(index + 1) + " elements");
    return *list[index];
}

}  // namespace

eng::Vec3 Vec3FromList(const DicList& list) {
    return {Element(list, 0, "A 3-vector").f(), Element(list, 1, "A 3-vector").f(), Element(list, 2, "A 3-vector").f()};
}

eng::Vec2 Vec2FromList(const DicList& list) {
    return {Element(list, 0, "A 2-vector").f(), Element(list, 1, "A 2-vector").f()};
}

eng::Color ColorFromList(const DicList& list) {
    bool floats = Element(list, 0, "A colour").type() == DicEntry::EntryType::FLOAT;
    auto channel = [&](size_t n) {
        const DicEntry& e = Element(list, n, "A colour");
        return floats ? e.f() : static_cast<float>(e.i()) * (1.0f / 255.0f);
    };
    float alpha = list.size() == 3 ? 1.0f : channel(3);
    return {channel(0), channel(1), channel(2), alpha};
}

}  // namespace brakk
