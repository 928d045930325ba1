#pragma once
// Records of the Shared sections, looked up by type name, and the table of which record class
// binds which section, which brakk-data check walks.
//     BRAKK_SHARED_RECORDS(Projectiles, ProjectileData);  // one record per type name
//     BRAKK_SHARED_SETTINGS(Misc, MiscData);             // the section itself is one record
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/Data.h"
#include "core/data/RecordBinder.h"
#include "engine/reflect/ClassRegistry.h"

namespace brakk {

class SharedRecords {
public:
    SharedRecords() = delete;

    struct Binding {
        std::string section;
        std::string recordClass;
        // The section's own keys are the record's fields, and each must be present.
        bool wholeSection;
        std::function<RecordCheck(const DicDictionary&)> check;
        std::vector<std::string> fields;
    };

    // The DICT of a Shared section; none when Shared lacks it.
    static const DicDictionary* Section(std::string_view aSection);
    // Binds the record of aType in aSection onto aRecord (made with its defaults by the caller).
    // False, with aRecord untouched, when the section or the type is missing.
    template <class R>
    static bool Bind(std::string_view aSection, std::string_view aType, R& aRecord) {
        const DicDictionary* section = Section(aSection);
        DicEntryPtr entry = section ? section->Find(aType) : nullptr;
        if (!entry) return false;
        RecordBinder::Bind(entry->d(), aRecord);
        return true;
    }

    template <class R>
    static bool Register(const char* aSection, const char* aRecordClass, bool aWholeSection) {
        Bindings().push_back({aSection, aRecordClass, aWholeSection,
                              [](const DicDictionary& d) { return RecordBinder::Check(d, R()); },
                              FieldNames(R())});
        return true;
    }

    static const std::vector<Binding>& Registered() { return Bindings(); }

private:
    static std::vector<Binding>& Bindings();

    template <class R>
    static std::vector<std::string> FieldNames(R aRecord) {
        struct Names : eng::FieldVisitorBase {
            std::vector<std::string> names;
            void Visit(std::string_view n, bool&) override { names.emplace_back(n); }
            void Visit(std::string_view n, int&) override { names.emplace_back(n); }
            void Visit(std::string_view n, float&) override { names.emplace_back(n); }
            void Visit(std::string_view n, std::string&) override { names.emplace_back(n); }
            void Visit(std::string_view n, std::vector<std::string>&) override { names.emplace_back(n); }
            void Visit(std::string_view n, eng::Vec2&) override { names.emplace_back(n); }
            void Visit(std::string_view n, eng::Vec3&) override { names.emplace_back(n); }
            void VisitEnum(std::string_view n, int&, const eng::EnumInfo&) override { names.emplace_back(n); }
            void VisitRecord(std::string_view, eng::RecordAccess&) override {}
        } names;
        aRecord.Reflect(names);
        return names.names;
    }
};

}  // namespace brakk

#define BRAKK_SHARED_RECORDS(Section, RecordClass)                                  \
    [[maybe_unused]] static const bool BRAKK_CONCAT(kSharedRecords_, __LINE__) =    \
        ::brakk::SharedRecords::Register<RecordClass>(#Section, #RecordClass, false)
#define BRAKK_SHARED_SETTINGS(Section, RecordClass)                                 \
    [[maybe_unused]] static const bool BRAKK_CONCAT(kSharedSettings_, __LINE__) =   \
        ::brakk::SharedRecords::Register<RecordClass>(#Section, #RecordClass, true)
