#pragma once
// Typed fields mirrored from Globals keys: a record's Reflect names the keys, reading requires
// each with the field's kind, and writing puts the fields back into the entries they came from.
#include <string>
#include <vector>

#include "core/data/DataError.h"
#include "core/data/DicDictionary.h"
#include "core/data/RecordBinder.h"
#include "engine/reflect/FieldVisitor.h"

namespace brakk {

class GlobalsMirror final : public eng::FieldVisitor {
public:
    struct Key {
        std::string name;
        DicEntry::EntryType kind;  // a LIST is a list of STRING
    };

    // The keys a record mirrors, in its order, for the content check.
    template <class R>
    static std::vector<Key> Keys() {
        R record;
        GlobalsMirror lister(nullptr);
        record.Reflect(lister);
        return std::move(lister.keys_);
    }

    // A DataError names the file and the key ("Data/Globals.txt: Cash: Got uninitialized int").
    template <class R>
    static void Read(const DicDictionary& globals, R& record) {
        try {
            RecordBinder::BindStrict(globals, record);
        } catch (const DataError& e) {
            throw DataError("Data/Globals.txt: " + e.message());
        }
    }

    // Each entry keeps its kind, which reading has checked.
    template <class R>
    static void Write(R& record, DicDictionary& globals) {
        GlobalsMirror writer(&globals);
        record.Reflect(writer);
    }

    void Visit(std::string_view name, bool& v) override;
    void Visit(std::string_view name, int& v) override;
    void Visit(std::string_view name, float& v) override;
    void Visit(std::string_view name, std::string& v) override;
    void Visit(std::string_view name, std::vector<std::string>& v) override;
    // Globals keeps no other kind of setting: a record that declares one fails to write.
    void Visit(std::string_view name, std::vector<bool>&) override { Unkept(name); }
    void Visit(std::string_view name, eng::Vec2&) override { Unkept(name); }
    void Visit(std::string_view name, eng::Vec3&) override { Unkept(name); }
    void Visit(std::string_view name, eng::Vec4&) override { Unkept(name); }
    void Visit(std::string_view name, eng::Quat&) override { Unkept(name); }
    void Visit(std::string_view name, eng::Color&) override { Unkept(name); }
    void VisitEnum(std::string_view name, int&, const eng::EnumInfo&) override { Unkept(name); }
    void VisitMask(std::string_view name, eng::LayerMask&) override { Unkept(name); }
    void VisitRef(std::string_view name, eng::RefBase&, const eng::RefType&) override { Unkept(name); }
    void VisitTemplate(std::string_view name, eng::TemplateRef&) override { Unkept(name); }
    void VisitRecord(std::string_view name, eng::RecordAccess&) override { Unkept(name); }
    void VisitList(std::string_view name, eng::ListAccess&) override { Unkept(name); }

private:
    [[noreturn]] static void Unkept(std::string_view name);
    // Without a dictionary the fields are only listed.
    explicit GlobalsMirror(DicDictionary* globals) : globals_(globals) {}
    // The entry to write, or none while listing.
    DicEntry* Entry(std::string_view name, DicEntry::EntryType kind);

    DicDictionary* globals_;
    std::vector<Key> keys_;
};

}  // namespace brakk
