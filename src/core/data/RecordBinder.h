#pragma once
// Binding a record from a dictionary by field name, over the record's field declarations. Every
// field kind reads from data: bool, int, float, string, enumerations (the member name), masks
// (INT), vectors and colours (lists of numbers, rotations as Euler degrees), template paths
// (STRING), nested records (DICT) and lists of any of these (LIST). References to scene objects
// cannot come from data and keep their values. A field without a key keeps its value, unless the
// binding is strict (Globals), and keys that name no field are ignored.
#include <string>
#include <vector>

#include "core/data/DicDictionary.h"
#include "engine/reflect/FieldVisitor.h"

namespace brakk {

// What checking a record found, without stopping at the first problem.
struct RecordCheck {
    std::vector<std::string> errors;    // "speed: Got uninitialized float"
    std::vector<std::string> warnings;  // keys that name no bound field
};

class RecordBinder final : public eng::FieldVisitor {
public:
    // Fails with a DataError ("speed: Got uninitialized float") on the first key of the wrong kind
    // or unknown enumeration member; fields set before it keep their new values.
    template <class T>
    static void Bind(const DicDictionary& dictionary, T& record) {
        RecordBinder binder(dictionary, Mode::Bind);
        record.Reflect(binder);
    }

    // As Bind, and a field whose key is missing fails too ("Key Quality not found").
    template <class T>
    static void BindStrict(const DicDictionary& dictionary, T& record) {
        RecordBinder binder(dictionary, Mode::Strict);
        record.Reflect(binder);
    }

    // Binds a copy of the record and reports every problem instead, with keys that name no field
    // as warnings.
    template <class T>
    static RecordCheck Check(const DicDictionary& dictionary, T record) {
        RecordBinder binder(dictionary, Mode::Check);
        record.Reflect(binder);
        return binder.Finish();
    }

    // Reports every missing or mistyped key of a strict binding; other keys are no concern.
    template <class T>
    static RecordCheck CheckStrict(const DicDictionary& dictionary, T record) {
        RecordBinder binder(dictionary, Mode::CheckStrict);
        record.Reflect(binder);
        return std::move(binder.check_);
    }

    void Visit(std::string_view name, bool& v) override;
    void Visit(std::string_view name, int& v) override;
    void Visit(std::string_view name, float& v) override;
    void Visit(std::string_view name, std::string& v) override;
    void Visit(std::string_view name, std::vector<std::string>& v) override;
    void Visit(std::string_view name, std::vector<bool>& v) override;
    void Visit(std::string_view name, eng::Vec2& v) override;
    void Visit(std::string_view name, eng::Vec3& v) override;
    void Visit(std::string_view name, eng::Vec4& v) override;
    void Visit(std::string_view name, eng::Quat& v) override;
    void Visit(std::string_view name, eng::Color& v) override;
    void VisitEnum(std::string_view name, int& value, const eng::EnumInfo& info) override;
    void VisitMask(std::string_view name, eng::LayerMask& mask) override;
    void VisitRef(std::string_view name, eng::RefBase& ref, const eng::RefType& type) override;
    void VisitTemplate(std::string_view name, eng::TemplateRef& ref) override;
    void VisitRecord(std::string_view name, eng::RecordAccess& record) override;
    void VisitList(std::string_view name, eng::ListAccess& list) override;

private:
    enum class Mode { Bind, Strict, Check, CheckStrict };

    RecordBinder(const DicDictionary& dictionary, Mode mode) : dictionary_(&dictionary), mode_(mode) {}
    // Binds the one entry of a list element, whatever name the element is visited under.
    RecordBinder(const DicEntryPtr& element, Mode mode) : element_(element), mode_(mode) {}

    bool checking() const { return mode_ == Mode::Check || mode_ == Mode::CheckStrict; }
    bool strict() const { return mode_ == Mode::Strict || mode_ == Mode::CheckStrict; }
    template <class F>
    void Take(std::string_view name, F&& assign);
    void Unbound(std::string_view name);
    RecordCheck Finish();

    const DicDictionary* dictionary_ = nullptr;
    DicEntryPtr element_;
    Mode mode_;
    std::vector<std::string> bound_;
    std::vector<std::string> unbound_;
    RecordCheck check_;
};

}  // namespace brakk
