#pragma once
// Sets declared fields from a JSON object; reports values of the wrong kind and keys that name no field.
#include <functional>
#include <set>
#include <string>

#include "engine/reflect/FieldVisitor.h"
#include "engine/resources/Template.h"

namespace eng {

class JsonFieldReader final : public FieldVisitor {
public:
    // Called for each reference field with its path; the caller resolves it once the tree is built.
    using RefSink = std::function<void(RefBase&, const RefType&, const std::string& path, const std::string& field)>;

    JsonFieldReader(const Json& object, std::string context, RefSink refs, std::set<std::string> ignoredKeys = {});
    // Throws ContentError for keys of the object that no visited field took.
    void CheckAllKeysUsed() const;

    void Visit(std::string_view name, bool& v) override;
    void Visit(std::string_view name, int& v) override;
    void Visit(std::string_view name, float& v) override;
    void Visit(std::string_view name, std::string& v) override;
    void Visit(std::string_view name, std::vector<std::string>& v) override;
    void Visit(std::string_view name, std::vector<bool>& v) override;
    void Visit(std::string_view name, Vec2& v) override;
    void Visit(std::string_view name, Vec3& v) override;
    void Visit(std::string_view name, Vec4& v) override;
    void Visit(std::string_view name, Quat& v) override;
    void Visit(std::string_view name, Color& v) override;
    void VisitEnum(std::string_view name, int& value, const EnumInfo& info) override;
    // A whole number (negative ones as their 32-bit pattern, so -1 is every layer) or a list of layer names.
    void VisitMask(std::string_view name, LayerMask& mask) override;
    void VisitRef(std::string_view name, RefBase& ref, const RefType& type) override;
    void VisitTemplate(std::string_view name, TemplateRef& ref) override;
    void VisitRecord(std::string_view name, RecordAccess& record) override;
    void VisitList(std::string_view name, ListAccess& list) override;

private:
    const Json* Take(std::string_view name);
    [[noreturn]] void Fail(std::string_view name, const std::string& problem) const;
    std::vector<float> Numbers(std::string_view name, const Json& j, size_t minCount, size_t maxCount) const;

    const Json& object_;
    std::string context_;
    RefSink refs_;
    std::set<std::string> used_;
};

// Vectors and colours as JSON: [x, y, z] arrays; colours also "#RRGGBB" or "#RRGGBBAA".
Vec3 JsonToVec3(const Json& j, const std::string& context);

}  // namespace eng
