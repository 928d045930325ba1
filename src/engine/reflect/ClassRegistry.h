#pragma once
// One factory registry keyed by the exact class name: components in templates, weapons, explosives,
// powers, gadgets and controllers are all made by name. Each class also carries its field list and a
// table of methods callable by name (notifications, delayed calls, animation events).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/reflect/FieldVisitor.h"
#include "engine/scene/Object.h"

namespace eng {

// The argument of a call by name; animation events pass a string.
struct MessageArg {
    std::string text;
    float number = 0;
    Object* object = nullptr;
};

using MethodFn = void (*)(Object&, const MessageArg&);

struct ClassInfo {
    std::string name;
    std::type_index type = typeid(void);
    const ClassInfo* base = nullptr;
    Object* (*create)() = nullptr;  // null for abstract or unregistered classes
    void (*reflect)(Object&, FieldVisitor&) = nullptr;
    std::unordered_map<std::string, MethodFn> methods;

    bool IsA(const ClassInfo& other) const;
    // Looks through the base classes too.
    MethodFn FindMethod(std::string_view method) const;
    // Visits the fields of o (an instance of this class), including those its bases declare.
    void VisitFields(Object& o, FieldVisitor& v) const;
};

class ClassRegistry {
public:
    static const ClassInfo* Find(std::string_view name);
    static bool Exists(std::string_view name) { return Find(name) != nullptr; }
    static const ClassInfo* Of(const std::type_info& type);
    static const ClassInfo& Of(const Object& o);
    // The C++ spelling of a type ("brakk::CameraData").
    static std::string ReadableName(const std::type_info& type);
    template <class T>
    static ClassInfo& Ensure() {
        return EnsureType(typeid(T));
    }

    // A new instance of the class called name, if it exists and is a Base; otherwise none.
    template <class Base>
    static std::unique_ptr<Base> Create(std::string_view name) {
        const ClassInfo* info = Find(name);
        if (!info || !info->create) return nullptr;
        std::unique_ptr<Object> o(info->create());
        Base* b = dynamic_cast<Base*>(o.get());
        if (!b) return nullptr;
        o.release();
        return std::unique_ptr<Base>(b);
    }

    template <class T, class Base>
    static bool Register(const char* name) {
        ClassInfo& info = Ensure<T>();
        info.name = name;
        if constexpr (!std::is_same_v<T, Base>) info.base = &Ensure<Base>();
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info.create = []() -> Object* { return new T(); };
        if constexpr (Reflectable<T>)
            info.reflect = [](Object& o, FieldVisitor& v) { static_cast<T&>(o).Reflect(v); };
        ByName()[info.name] = &info;
        return true;
    }

    static bool RegisterMethod(ClassInfo& info, const char* method, MethodFn fn) {
        info.methods[method] = fn;
        return true;
    }

private:
    static ClassInfo& EnsureType(const std::type_info& type);
    static std::map<std::string, ClassInfo*, std::less<>>& ByName();
};

namespace detail {
template <class T, auto M>
void CallByName(Object& o, const MessageArg& arg) {
    T& t = static_cast<T&>(o);
    if constexpr (std::is_invocable_v<decltype(M), T&, const MessageArg&>)
        (t.*M)(arg);
    else if constexpr (std::is_invocable_v<decltype(M), T&, const std::string&>)
        (t.*M)(arg.text);
    else if constexpr (std::is_invocable_v<decltype(M), T&, float>)
        (t.*M)(arg.number);
    else
        (t.*M)();
}
}  // namespace detail

}  // namespace eng

#define BRAKK_CONCAT_INNER(a, b) a##b
#define BRAKK_CONCAT(a, b) BRAKK_CONCAT_INNER(a, b)

// Registers a class made by name; its base must be registered too (eng::Component, eng::Object...).
#define BRAKK_CLASS(Type, Base)                                                                         \
    [[maybe_unused]] static const bool BRAKK_CONCAT(kRegistered_, __LINE__) =                           \
        ::eng::ClassRegistry::Register<Type, Base>(#Type)
#define BRAKK_COMPONENT(Type, Base) BRAKK_CLASS(Type, Base)

// Makes Type::Method callable by name. Method takes nothing, a MessageArg, a string or a float.
#define BRAKK_METHOD(Type, Method)                                                                      \
    [[maybe_unused]] static const bool BRAKK_CONCAT(kMethod_, __LINE__) =                               \
        ::eng::ClassRegistry::RegisterMethod(::eng::ClassRegistry::Ensure<Type>(), #Method,              \
                                             &::eng::detail::CallByName<Type, &Type::Method>)
