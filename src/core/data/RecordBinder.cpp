#include "core/data/RecordBinder.h"

#include <algorithm>

#include "core/data/DataError.h"
#include "core/data/ListValues.h"

namespace brakk {

template <class F>
void RecordBinder::Take(std::string_view name, F&& assign) {
    DicEntryPtr entry = dictionary_.Find(name);
    if (!entry) return;
    if (checking_) bound_.emplace_back(name);
    try {
        assign(*entry);
    } catch (const DataError& e) {
        if (!checking_) throw;
        check_.errors.push_back(std::string(name) + ": " + e.message());
    }
}

void RecordBinder::Visit(std::string_view name, bool& v) {
    Take(name, [&](const DicEntry& e) { v = e.b(); });
}

void RecordBinder::Visit(std::string_view name, int& v) {
    Take(name, [&](const DicEntry& e) { v = e.i(); });
}

void RecordBinder::Visit(std::string_view name, float& v) {
    Take(name, [&](const DicEntry& e) { v = e.f(); });
}

void RecordBinder::Visit(std::string_view name, std::string& v) {
    Take(name, [&](const DicEntry& e) { v = e.s(); });
}

void RecordBinder::Visit(std::string_view name, std::vector<std::string>& v) {
    Take(name, [&](const DicEntry& e) { v = e.strings(); });
}

void RecordBinder::Visit(std::string_view name, eng::Vec2& v) {
    Take(name, [&](const DicEntry& e) { v = Vec2FromList(e.l()); });
}

void RecordBinder::Visit(std::string_view name, eng::Vec3& v) {
    Take(name, [&](const DicEntry& e) { v = Vec3FromList(e.l()); });
}

void RecordBinder::VisitEnum(std::string_view name, int& value, const eng::EnumInfo& info) {
    Take(name, [&](const DicEntry& e) {
        std::optional<int> member = info.Value(e.s());
        if (!member) throw DataError(e.s() + " is no member of the enumeration of " + std::string(name));
        value = *member;
    });
}

// Not bound from data: the field keeps its value.
void RecordBinder::Visit(std::string_view name, eng::Vec4&) { Unbound(name); }
void RecordBinder::Visit(std::string_view name, eng::Quat&) { Unbound(name); }
void RecordBinder::Visit(std::string_view name, eng::Color&) { Unbound(name); }
void RecordBinder::VisitRef(std::string_view name, eng::RefBase&, const eng::RefType&) { Unbound(name); }
void RecordBinder::VisitTemplate(std::string_view name, eng::TemplateRef&) { Unbound(name); }
void RecordBinder::VisitRecord(std::string_view name, eng::RecordAccess&) { Unbound(name); }
void RecordBinder::VisitList(std::string_view name, eng::ListAccess&) { Unbound(name); }

void RecordBinder::Unbound(std::string_view name) {
    if (checking_) unbound_.emplace_back(name);
}

RecordCheck RecordBinder::Finish() {
    for (const auto& [key, entry] : dictionary_) {
        if (std::find(bound_.begin(), bound_.end(), key) != bound_.end()) continue;
        bool typeSkipped = std::find(unbound_.begin(), unbound_.end(), key) != unbound_.end();
        check_.warnings.push_back(key + (typeSkipped ? ": the field's type is not read from data" : ": names no field"));
    }
    return std::move(check_);
}

}  // namespace brakk
