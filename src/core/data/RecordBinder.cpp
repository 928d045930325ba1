/*
 * Fills a record's fields from dictionary entries. The record's Reflect calls a visit method for
 * each field, and all of these but VisitRef go through Take, which finds the entry and runs the
 * function that converts it. The mode decides what a problem does: binding throws at once, while
 * checking collects it in check_ and goes on to the next field. Nested records and list elements
 * get a binder of their own, and their messages gain the outer name on the way back.
 */
#include "core/data/RecordBinder.h"

#include <algorithm>

#include "core/data/DataError.h"
#include "core/data/ListValues.h"

namespace brakk {

template <class F>
void RecordBinder::Take(std::string_view name, F&& assign) {
    // A list element's binder holds one entry and a null dictionary, so it must not reach the
    // lookup.
    DicEntryPtr entry = element_ ? element_ : dictionary_->Find(name);
    if (!entry) {
        if (!strict()) return;
        std::string missing = "Key " + std::string(name) + " not found";
        if (!checking()) throw DataError(missing);
        check_.errors.push_back(missing);
        return;
    }
    // Noted before the conversion, so a key with a bad value is reported as an error and not also
    // as one that names no field.
    if (checking()) bound_.emplace_back(name);
    try {
        assign(*entry);
    } catch (const DataError& e) {
        // An element's own name is empty: the list's name already leads the message.
        std::string message = name.empty() ? e.message() : std::string(name) + ": " + e.message();
        if (!checking()) throw DataError(message);
        check_.errors.push_back(message);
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

void RecordBinder::Visit(std::string_view name, std::vector<bool>& v) {
    Take(name, [&](const DicEntry& e) {
        // Filled apart from the field, so an element of the wrong kind leaves v unchanged.
        std::vector<bool> values;
        for (const DicEntryPtr& element : e.l()) values.push_back(element->b());
        v = std::move(values);
    });
}

void RecordBinder::Visit(std::string_view name, eng::Vec2& v) {
    Take(name, [&](const DicEntry& e) { v = Vec2FromList(e.l()); });
}

void RecordBinder::Visit(std::string_view name, eng::Vec3& v) {
    Take(name, [&](const DicEntry& e) { v = Vec3FromList(e.l()); });
}

void RecordBinder::Visit(std::string_view name, eng::Vec4& v) {
    Take(name, [&](const DicEntry& e) { v = Vec4FromList(e.l()); });
}

void RecordBinder::Visit(std::string_view name, eng::Quat& v) {
    // Rotations are written as Euler angles in degrees, as in templates.
    Take(name, [&](const DicEntry& e) {
        eng::Vec3 euler = Vec3FromList(e.l());
        v = eng::Quat::Euler(euler.x, euler.y, euler.z);
    });
}

void RecordBinder::Visit(std::string_view name, eng::Color& v) {
    Take(name, [&](const DicEntry& e) { v = ColorFromList(e.l()); });
}

void RecordBinder::VisitEnum(std::string_view name, int& value, const eng::EnumInfo& info) {
    Take(name, [&](const DicEntry& e) {
        std::optional<int> member = info.Value(e.s());
        if (!member) throw DataError(e.s() + " is no member of the enumeration of " + std::string(name));
        value = *member;
    });
}

void RecordBinder::VisitMask(std::string_view name, eng::LayerMask& mask) {
    // An INT holds the mask's 32 bits, so -1 is every layer.
    Take(name, [&](const DicEntry& e) { mask = static_cast<eng::LayerMask>(e.i()); });
}

void RecordBinder::VisitTemplate(std::string_view name, eng::TemplateRef& ref) {
    Take(name, [&](const DicEntry& e) { ref.path = e.s(); });
}

void RecordBinder::VisitRecord(std::string_view name, eng::RecordAccess& record) {
    Take(name, [&](const DicEntry& e) {
        // Strictness is not passed on: a nested record may lack keys even when the outer one may
        // not.
        RecordBinder inner(e.d(), checking() ? Mode::Check : Mode::Bind);
        record.Visit(inner);
        if (!checking()) return;
        RecordCheck found = inner.Finish();
        // An error "speed: ..." found inside the field engine becomes "engine.speed: ...".
        for (const std::string& error : found.errors) check_.errors.push_back(std::string(name) + "." + error);
        for (const std::string& warning : found.warnings) check_.warnings.push_back(std::string(name) + "." + warning);
    });
}

void RecordBinder::VisitList(std::string_view name, eng::ListAccess& list) {
    Take(name, [&](const DicEntry& e) {
        const DicList& elements = e.l();
        // Done before the elements are read, so after a failure the list already has its new
        // length.
        list.Resize(elements.size());
        for (size_t i = 0; i < elements.size(); ++i) {
            // Elements use Bind even while checking, so the first bad one throws and ends the
            // list. Take then reports it under the list's name, as in "waves[2]" written "waves:
            // [2]: ...".
            RecordBinder inner(elements[i], Mode::Bind);
            try {
                list.VisitElement(i, inner);
            } catch (const DataError& error) {
                throw DataError("[" + std::to_string(i) + "]: " + error.message());
            }
        }
    });
}

// Scene objects cannot be named from data: the field keeps its value.
void RecordBinder::VisitRef(std::string_view name, eng::RefBase&, const eng::RefType&) { Unbound(name); }

// Lets Finish tell a field that data cannot set from a key that names nothing.
void RecordBinder::Unbound(std::string_view name) {
    if (checking()) unbound_.emplace_back(name);
}

RecordCheck RecordBinder::Finish() {
    // Runs after Reflect, when both name lists are full, and needs a dictionary, so a list
    // element's binder must not call it.
    for (const auto& [key, entry] : *dictionary_) {
        if (std::find(bound_.begin(), bound_.end(), key) != bound_.end()) continue;
        bool typeSkipped = std::find(unbound_.begin(), unbound_.end(), key) != unbound_.end();
        check_.warnings.push_back(key + (typeSkipped ? ": the field's type is not read from data" : ": names no field"));
    }
    // Moves the results out, so this is the binder's last call.
    return std::move(check_);
}

}  // namespace brakk
