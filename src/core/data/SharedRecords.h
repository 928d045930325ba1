#pragma once
// The Shared sections, each named once by a typed handle that binds its records and registers the
// section for brakk-data check:
//     inline const SharedSection<PickUpData> PickUpRecords{"PickUps"};   // one record per type name
//     inline const SharedSettings<MiscData> MiscSettings{"Misc"};        // the section is one record
// Asking for a section that Shared lacks is a DataError naming it; a type the section lacks is not.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/RecordBinder.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/resources/Resources.h"

namespace brakk {

class SharedRecords {
public:
    SharedRecords() = delete;

    // A field that names a record of another section ("Projectile: AK47" names Projectiles.AK47).
    struct Reference {
        std::string key;
        std::string section;
        std::string name;
    };

    struct Binding {
        std::string section;
        std::string recordClass;
        // The section's own keys are the record's fields, and each must be present.
        bool wholeSection;
        std::function<RecordCheck(const DicDictionary&)> check;
        std::vector<std::string> fields;
        // What the game could not build from a record of that type with those resources
        // ("prefab: ..."); none when the section has no such rule.
        std::function<std::vector<std::string>(std::string_view type, const DicDictionary&, const eng::Resources&)>
            problems;
        // The records of other sections a record of that type names; brakk-data check reports
        // each that Shared lacks.
        std::function<std::vector<Reference>(std::string_view type, const DicDictionary&)> references;
    };

    // The section of the running game's Shared; a DataError when it has none of that name.
    static const DicDictionary& Section(std::string_view section);
    // Each of references that shared does not hold, as "key: names Section.name, which Shared
    // does not hold".
    static std::vector<std::string> Unresolved(const std::vector<Reference>& references, const DicDictionary& shared);

    template <class R>
    using Problems = std::vector<std::string> (*)(std::string_view type, const R& record, const eng::Resources& resources);
    template <class R>
    using References = std::vector<Reference> (*)(std::string_view type, const R& record);

    template <class R>
    static void Register(std::string section, bool wholeSection, Problems<R> problems = nullptr,
                         References<R> references = nullptr) {
        Binding binding = MakeBinding<R>(std::move(section), wholeSection);
        if (problems)
            binding.problems = [problems](std::string_view type, const DicDictionary& d, const eng::Resources& resources) {
                R record;
                RecordBinder::Bind(d, record);
                return problems(type, record, resources);
            };
        if (references)
            binding.references = [references](std::string_view type, const DicDictionary& d) {
                R record;
                RecordBinder::Bind(d, record);
                return references(type, record);
            };
        Bindings().push_back(std::move(binding));
    }

    static const std::vector<Binding>& Registered() { return Bindings(); }

private:
    static std::vector<Binding>& Bindings();

    template <class R>
    static Binding MakeBinding(std::string section, bool wholeSection) {
        std::string recordClass = eng::ClassRegistry::ReadableName(typeid(R));
        recordClass = recordClass.substr(recordClass.rfind(':') + 1);
        return {std::move(section), std::move(recordClass), wholeSection,
                [](const DicDictionary& d) { return RecordBinder::Check(d, R()); }, FieldNames<R>(), nullptr};
    }

    template <class R>
    static std::vector<std::string> FieldNames() {
        struct Names : eng::FieldVisitorBase {
            std::vector<std::string> names;
            void Visit(std::string_view n, bool&) override { names.emplace_back(n); }
            void Visit(std::string_view n, int&) override { names.emplace_back(n); }
            void Visit(std::string_view n, float&) override { names.emplace_back(n); }
            void Visit(std::string_view n, std::string&) override { names.emplace_back(n); }
            void Visit(std::string_view n, std::vector<std::string>&) override { names.emplace_back(n); }
            void Visit(std::string_view n, std::vector<bool>&) override { names.emplace_back(n); }
            void Visit(std::string_view n, eng::Vec2&) override { names.emplace_back(n); }
            void Visit(std::string_view n, eng::Vec3&) override { names.emplace_back(n); }
            void Visit(std::string_view n, eng::Vec4&) override { names.emplace_back(n); }
            void Visit(std::string_view n, eng::Quat&) override { names.emplace_back(n); }
            void Visit(std::string_view n, eng::Color&) override { names.emplace_back(n); }
            void VisitEnum(std::string_view n, int&, const eng::EnumInfo&) override { names.emplace_back(n); }
            void VisitMask(std::string_view n, eng::LayerMask&) override { names.emplace_back(n); }
            void VisitTemplate(std::string_view n, eng::TemplateRef&) override { names.emplace_back(n); }
            void VisitRecord(std::string_view n, eng::RecordAccess&) override { names.emplace_back(n); }
            void VisitList(std::string_view n, eng::ListAccess&) override { names.emplace_back(n); }
        } names;
        R record;
        record.Reflect(names);
        return names.names;
    }
};

// A section of one record of class R per type name. problems, when given, names what the game
// could not build from a record, and references the records of other sections it names (brakk-data
// check reports both).
template <class R>
class SharedSection {
public:
    explicit SharedSection(std::string name, SharedRecords::Problems<R> problems = nullptr,
                           SharedRecords::References<R> references = nullptr)
        : name_(std::move(name)) {
        SharedRecords::Register<R>(name_, false, problems, references);
    }

    const std::string& name() const { return name_; }
    const DicDictionary& Dictionary() const { return SharedRecords::Section(name_); }
    bool Contains(std::string_view type) const { return Dictionary().Contains(type); }

    // Binds the entry of type onto record, which the caller made with its defaults; false, with
    // the record untouched, when the section has no such type.
    bool Bind(std::string_view type, R& record) const {
        DicEntryPtr entry = Dictionary().Find(type);
        if (!entry) return false;
        RecordBinder::Bind(entry->d(), record);
        return true;
    }

    // The record of type: its defaults with the section's entry bound over them.
    R Get(std::string_view type) const {
        R record;
        Bind(type, record);
        return record;
    }

private:
    std::string name_;
};

// A section whose own keys are the fields of one record.
template <class R>
class SharedSettings {
public:
    explicit SharedSettings(std::string name) : name_(std::move(name)) { SharedRecords::Register<R>(name_, true); }

    const std::string& name() const { return name_; }

    R Get() const {
        R record;
        RecordBinder::Bind(SharedRecords::Section(name_), record);
        return record;
    }

private:
    std::string name_;
};

}  // namespace brakk
