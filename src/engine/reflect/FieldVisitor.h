#pragma once
// Field declarations. A record or component lists its fields once:
//     template <class V> void Reflect(V& v) { Base::Reflect(v); v("speed", speed); v("name", name); }
// Binding data records, loading templates and scenes, cloning and the data tool all walk that list.
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"

namespace eng {

class FieldVisitor;
class GameObject;

// A path to a template below content/ ("Prefabs/Vehicles/Tank_Prefab"), loaded on demand.
struct TemplateRef {
    std::string path;
    bool empty() const { return path.empty(); }
    bool operator==(const TemplateRef&) const = default;
};

// What a reference field may point at.
struct RefType {
    const std::type_info& target;
    bool (*accepts)(const Object*);
    bool toGameObject;  // true for Ref<GameObject>, false for component references
};

// A nested record, seen through the visitor.
class RecordAccess {
public:
    virtual ~RecordAccess() = default;
    virtual void Visit(FieldVisitor& v) = 0;
};

// A list of any visitable element kind.
class ListAccess {
public:
    virtual ~ListAccess() = default;
    virtual size_t Size() const = 0;
    virtual void Resize(size_t n) = 0;
    virtual void VisitElement(size_t i, FieldVisitor& v) = 0;
};

template <class T>
concept Reflectable = requires(T& t, FieldVisitor& v) { t.Reflect(v); };

template <class T>
struct IsRefType : std::false_type {};
template <class T>
struct IsRefType<Ref<T>> : std::true_type {};

template <class T>
struct IsVectorType : std::false_type {};
template <class T, class A>
struct IsVectorType<std::vector<T, A>> : std::true_type {};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Visit(std::string_view name, bool& v) = 0;
    virtual void Visit(std::string_view name, int& v) = 0;
    virtual void Visit(std::string_view name, float& v) = 0;
    virtual void Visit(std::string_view name, std::string& v) = 0;
    virtual void Visit(std::string_view name, std::vector<std::string>& v) = 0;
    // std::vector<bool> packs its elements, so it is a kind of its own rather than a list.
    virtual void Visit(std::string_view name, std::vector<bool>& v) = 0;
    virtual void Visit(std::string_view name, Vec2& v) = 0;
    virtual void Visit(std::string_view name, Vec3& v) = 0;
    virtual void Visit(std::string_view name, Vec4& v) = 0;
    virtual void Visit(std::string_view name, Quat& v) = 0;
    virtual void Visit(std::string_view name, Color& v) = 0;
    virtual void VisitEnum(std::string_view name, int& value, const EnumInfo& info) = 0;
    virtual void VisitMask(std::string_view name, LayerMask& mask) = 0;
    virtual void VisitRef(std::string_view name, RefBase& ref, const RefType& type) = 0;
    virtual void VisitTemplate(std::string_view name, TemplateRef& ref) = 0;
    virtual void VisitRecord(std::string_view name, RecordAccess& record) = 0;
    virtual void VisitList(std::string_view name, ListAccess& list) = 0;

    // Dispatches a declared field to the matching hook; a field of a type without one does not compile.
    template <class T>
    void operator()(std::string_view name, T& value);
};

// A visitor whose hooks do nothing, for visitors that care about a few kinds.
class FieldVisitorBase : public FieldVisitor {
public:
    void Visit(std::string_view, bool&) override {}
    void Visit(std::string_view, int&) override {}
    void Visit(std::string_view, float&) override {}
    void Visit(std::string_view, std::string&) override {}
    void Visit(std::string_view, std::vector<std::string>&) override {}
    void Visit(std::string_view, std::vector<bool>&) override {}
    void Visit(std::string_view, Vec2&) override {}
    void Visit(std::string_view, Vec3&) override {}
    void Visit(std::string_view, Vec4&) override {}
    void Visit(std::string_view, Quat&) override {}
    void Visit(std::string_view, Color&) override {}
    void VisitEnum(std::string_view, int&, const EnumInfo&) override {}
    void VisitMask(std::string_view, LayerMask&) override {}
    void VisitRef(std::string_view, RefBase&, const RefType&) override {}
    void VisitTemplate(std::string_view, TemplateRef&) override {}
    void VisitRecord(std::string_view, RecordAccess& r) override { r.Visit(*this); }
    void VisitList(std::string_view, ListAccess&) override {}
};

namespace detail {

template <class T>
class RecordAccessOf final : public RecordAccess {
public:
    explicit RecordAccessOf(T& t) : t_(t) {}
    void Visit(FieldVisitor& v) override { t_.Reflect(v); }

private:
    T& t_;
};

template <class T>
class ListAccessOf final : public ListAccess {
public:
    explicit ListAccessOf(std::vector<T>& v) : v_(v) {}
    size_t Size() const override { return v_.size(); }
    void Resize(size_t n) override { v_.resize(n); }
    void VisitElement(size_t i, FieldVisitor& v) override { v("", v_[i]); }

private:
    std::vector<T>& v_;
};

template <class T>
const RefType& RefTypeOf() {
    static const RefType type{typeid(T), [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; },
                              std::is_same_v<T, GameObject>};
    return type;
}

template <class T>
inline constexpr bool kDirectField =
    std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, std::string> ||
    std::is_same_v<T, std::vector<std::string>> || std::is_same_v<T, std::vector<bool>> || std::is_same_v<T, Vec2> ||
    std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4> || std::is_same_v<T, Quat> || std::is_same_v<T, Color>;

template <class>
inline constexpr bool kNoFieldKind = false;

}  // namespace detail

template <class T>
void FieldVisitor::operator()(std::string_view name, T& value) {
    if constexpr (detail::kDirectField<T>) {
        Visit(name, value);
    } else if constexpr (std::is_same_v<T, LayerMask>) {
        VisitMask(name, value);
    } else if constexpr (ReflectedEnum<T>) {
        int i = static_cast<int>(value);
        VisitEnum(name, i, EnumInfoOf(value));
        value = static_cast<T>(i);
    } else if constexpr (IsRefType<T>::value) {
        VisitRef(name, value, detail::RefTypeOf<typename T::Target>());
    } else if constexpr (std::is_same_v<T, TemplateRef>) {
        VisitTemplate(name, value);
    } else if constexpr (Reflectable<T>) {
        detail::RecordAccessOf<T> access(value);
        VisitRecord(name, access);
    } else if constexpr (IsVectorType<T>::value) {
        detail::ListAccessOf<typename T::value_type> access(value);
        VisitList(name, access);
    } else {
        static_assert(detail::kNoFieldKind<T>, "this field type has no kind: add one to FieldVisitor or leave it out of Reflect");
    }
}

}  // namespace eng
