/*
 * Keeps one ClassInfo per C++ type and an index of them by registered name. EnsureType creates
 * entries on demand, so a class can serve as a base or receive methods before its own registration
 * runs; Register later fills in the same entry. The by-type table owns the entries, and the
 * by-name table only points at them.
 */
#include "engine/reflect/ClassRegistry.h"

#include <cxxabi.h>

#include <cstdlib>

namespace eng {

namespace {
std::unordered_map<std::type_index, std::unique_ptr<ClassInfo>>& ByType() {
    // Local to the function so that it exists whenever a static initializer in another source file
    // registers a class.
    static std::unordered_map<std::type_index, std::unique_ptr<ClassInfo>> table;
    return table;
}
}  // namespace

bool ClassInfo::IsA(const ClassInfo& other) const {
    for (const ClassInfo* c = this; c; c = c->base)
        if (c == &other) return true;
    return false;
}

MethodFn ClassInfo::FindMethod(std::string_view method) const {
    for (const ClassInfo* c = this; c; c = c->base) {
        auto it = c->methods.find(std::string(method));
        // The nearest class wins, so a derived method hides a base method of the same name.
        if (it != c->methods.end()) return it->second;
    }
    return nullptr;
}

void ClassInfo::VisitFields(Object& o, FieldVisitor& v) const {
    // A class's Reflect calls its base's Reflect, so the most derived one that exists covers all.
    for (const ClassInfo* c = this; c; c = c->base)
        if (c->reflect) {
            c->reflect(o, v);
            return;
        }
}

std::map<std::string, ClassInfo*, std::less<>>& ClassRegistry::ByName() {
    static std::map<std::string, ClassInfo*, std::less<>> table;
    return table;
}

std::string ClassRegistry::ReadableName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // __cxa_demangle allocates with malloc, hence free; null is fine here.
    std::free(demangled);
    return name;
}

ClassInfo& ClassRegistry::EnsureType(const std::type_info& type) {
    auto& table = ByType();
    auto it = table.find(type);
    if (it != table.end()) return *it->second;
    auto info = std::make_unique<ClassInfo>();
    info->type = type;
    info->name = ReadableName(type);
    // The ClassInfo stays at its heap address when the pointer moves or the table grows, which
    // base pointers and the name index rely on.
    ClassInfo& ref = *info;
    table.emplace(type, std::move(info));
    return ref;
}

const ClassInfo* ClassRegistry::Find(std::string_view name) {
    auto& table = ByName();
    auto it = table.find(name);
    return it == table.end() ? nullptr : it->second;
}

const ClassInfo* ClassRegistry::Of(const std::type_info& type) {
    auto& table = ByType();
    auto it = table.find(type);
    return it == table.end() ? nullptr : it->second.get();
}

// Unlike the type_info overload, this adds an entry for an unregistered class, without a base or
// factory.
const ClassInfo& ClassRegistry::Of(const Object& o) { return EnsureType(typeid(o)); }

}  // namespace eng

std::string_view eng::Object::ClassName() const { return ClassRegistry::Of(*this).name; }
