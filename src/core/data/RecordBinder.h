#pragma once
// Binding a record from a dictionary by field name, over the record's field declarations:
// bool, int, float, string, list of string, 2- and 3-vectors and enumerations take the entry
// of their name; fields of other types and fields without a key keep their values; keys that
// name no field are ignored.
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

class RecordBinder : public eng::FieldVisitorBase {
public:
    // Fails with a DataError on the first key of the wrong kind or unknown enumeration member;
    // fields set before it keep their new values.
    template <class T>
    static void Bind(const DicDictionary& aDictionary, T& aRecord) {
        RecordBinder binder(aDictionary, false);
        aRecord.Reflect(binder);
    }

    // Binds a copy of the record and reports every problem instead.
    template <class T>
    static RecordCheck Check(const DicDictionary& aDictionary, T aRecord) {
        RecordBinder binder(aDictionary, true);
        aRecord.Reflect(binder);
        return binder.Finish();
    }

    void Visit(std::string_view name, bool& v) override;
    void Visit(std::string_view name, int& v) override;
    void Visit(std::string_view name, float& v) override;
    void Visit(std::string_view name, std::string& v) override;
    void Visit(std::string_view name, std::vector<std::string>& v) override;
    void Visit(std::string_view name, eng::Vec2& v) override;
    void Visit(std::string_view name, eng::Vec3& v) override;
    void Visit(std::string_view name, eng::Vec4& v) override;
    void Visit(std::string_view name, eng::Quat& v) override;
    void Visit(std::string_view name, eng::Color& v) override;
    void VisitEnum(std::string_view name, int& value, const eng::EnumInfo& info) override;
    void VisitRef(std::string_view name, eng::RefBase& ref, const eng::RefType& type) override;
    void VisitTemplate(std::string_view name, eng::TemplateRef& ref) override;
    void VisitRecord(std::string_view name, eng::RecordAccess& record) override;
    void VisitList(std::string_view name, eng::ListAccess& list) override;

private:
    RecordBinder(const DicDictionary& dictionary, bool checking) : dictionary_(dictionary), checking_(checking) {}

    template <class F>
    void Take(std::string_view name, F&& assign);
    void Unbound(std::string_view name);
    RecordCheck Finish();

    const DicDictionary& dictionary_;
    bool checking_;
    std::vector<std::string> bound_;
    std::vector<std::string> unbound_;
    RecordCheck check_;
};

}  // namespace brakk
