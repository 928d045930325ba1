#include "core/ContentCheck.h"

#include <algorithm>
#include <optional>
#include <set>
#include <sstream>

#include "core/data/Data.h"
#include "core/data/DataError.h"
#include "core/data/GameData.h"
#include "core/data/GlobalsMirror.h"
#include "core/data/SharedRecords.h"
#include "core/data/TextLoader.h"
#include "core/localization/Languages.h"
#include "engine/resources/TextFile.h"

namespace brakk {

namespace {

namespace fs = std::filesystem;
using Kind = DicEntry::EntryType;

const char* const kGlobals = "Data/Globals.txt";
const char* const kShared = "Data/Shared.txt";

class Checker {
public:
    explicit Checker(fs::path dir) : dir_(std::move(dir)) {}

    ContentReport Run() {
        if (auto globals = Load(kGlobals)) CheckGlobals(*globals);
        if (auto shared = Load(kShared)) CheckShared(*shared);
        CheckTables();
        return std::move(report_);
    }

private:
    void Error(std::string message) { report_.errors.push_back(std::move(message)); }
    void Warning(std::string message) { report_.warnings.push_back(std::move(message)); }

    std::optional<DicDictionary> Load(const char* file) {
        std::optional<std::string> text = eng::ReadTextFile(dir_ / file);
        if (!text) {
            Error(std::string(file) + ": cannot be read");
            return std::nullopt;
        }
        DicDictionary dict;
        try {
            TextLoader::LoadText(*text, dict, file);
        } catch (const DataError& e) {
            Error(e.what());
            return std::nullopt;
        }
        return dict;
    }

    std::string Where(const char* file, const std::string& path) { return std::string(file) + ": " + path; }

    void CheckKey(const DicDictionary& globals, const GlobalsMirror::Key& key) {
        DicEntryPtr entry = globals.Find(key.name);
        Kind kind = key.kind;
        if (!entry) {
            Error(Where(kGlobals, key.name) + " is missing (" + DicEntry::TypeName(kind) + ")");
            return;
        }
        if (entry->type() != kind) {
            Error(Where(kGlobals, key.name) + " is " + DicEntry::TypeName(entry->type()) + ", should be " +
                  DicEntry::TypeName(kind));
            return;
        }
        if (kind != Kind::LIST) return;
        const DicList& list = entry->l();
        for (size_t n = 0; n < list.size(); ++n) {
            if (list[n]->type() != Kind::STRING) {
                Error(Where(kGlobals, key.name + "[" + std::to_string(n) + "]") + " is " +
                      DicEntry::TypeName(list[n]->type()) + ", should be STRING");
            }
        }
    }

    void CheckMedals(const DicDictionary& globals) {
        DicEntryPtr medals = globals.Find("MedalProgression");
        if (!medals || medals->type() != Kind::DICT) {
            Error(Where(kGlobals, "MedalProgression") + " must be a dictionary of Medal1 ... Medal10");
            return;
        }
        for (int n = 1; n <= 10; ++n) {
            std::string key = "Medal" + std::to_string(n);
            DicEntryPtr medal = medals->d().Find(key);
            if (!medal || medal->type() != Kind::INT) Error(Where(kGlobals, "MedalProgression." + key) + " must be an INT");
        }
    }

    void CheckSaveList(const DicDictionary& globals) {
        DicEntryPtr saveList = globals.Find("SaveList");
        if (!saveList || saveList->type() != Kind::LIST) return;
        std::vector<std::string> keys;
        for (const auto& element : saveList->l())
            if (element->type() == Kind::STRING) keys.push_back(element->s());
        if (std::find(keys.begin(), keys.end(), "VersionNumber") == keys.end())
            Error(Where(kGlobals, "SaveList") + " must hold VersionNumber");
        for (const auto& key : keys) {
            if (!globals.Contains(key)) Error(Where(kGlobals, "SaveList") + " names " + key + ", which Globals lacks");
        }
    }

    void CheckGlobals(const DicDictionary& globals) {
        for (const auto& key : GlobalsMirror::Keys<Data::State>()) CheckKey(globals, key);
        for (const auto& key : GlobalsMirror::Keys<GameData::State>()) CheckKey(globals, key);
        CheckMedals(globals);
        CheckSaveList(globals);
    }

    // A section may be read into several record classes (a camera set binds the camera record and
    // the follow settings); a key is unknown only when none of them has the field.
    void Report(const std::string& path, const RecordCheck& check, const SharedRecords::Binding& binding) {
        for (const auto& e : check.errors) Error(Where(kShared, path + "." + e));
        for (const auto& w : check.warnings) {
            std::string key = w.substr(0, w.find(':'));
            bool elsewhere = false;
            for (const auto& other : SharedRecords::Registered())
                if (&other != &binding && other.section == binding.section &&
                    std::find(other.fields.begin(), other.fields.end(), key) != other.fields.end())
                    elsewhere = true;
            if (!elsewhere) Warning(Where(kShared, path + "." + w));
        }
    }

    void CheckShared(const DicDictionary& shared) {
        for (const auto& binding : SharedRecords::Registered()) {
            DicEntryPtr section = shared.Find(binding.section);
            if (!section) {
                Warning(Where(kShared, binding.section) + ": no such section (read into " + binding.recordClass + ")");
                continue;
            }
            if (section->type() != Kind::DICT) {
                Error(Where(kShared, binding.section) + " must be a section");
                continue;
            }
            if (binding.wholeSection) {
                for (const auto& field : binding.fields)
                    if (!section->d().Contains(field)) Error(Where(kShared, binding.section + "." + field) + " is missing");
                Report(binding.section, binding.check(section->d()), binding);
                continue;
            }
            for (const auto& [type, record] : section->d()) {
                std::string path = binding.section + "." + type;
                if (record->type() != Kind::DICT) {
                    Error(Where(kShared, path) + " is " + DicEntry::TypeName(record->type()) +
                          "; a record is written [#key:value, ...]");
                    continue;
                }
                Report(path, binding.check(record->d()), binding);
            }
        }
    }

    void CheckTables() {
        for (const auto& [branding, language] : Languages::Tables()) {
            std::string file = "Localization/" + language + ".txt";
            std::optional<std::string> text = eng::ReadTextFile(dir_ / file);
            if (!text) {
                Error(file + ": cannot be read (the table of branding " + branding + ")");
                continue;
            }
            std::set<std::string> keys;
            std::istringstream lines(*text);
            std::string line;
            for (int number = 1; std::getline(lines, line); ++number) {
                std::string where = file + ":" + std::to_string(number);
                if (!line.empty() && line.back() == '\r') Warning(where + ": the line ends in a carriage return, which is shown as part of the text");
                size_t separator = line.find(" = ");
                if (separator == std::string::npos) continue;
                if (!keys.insert(line.substr(0, separator)).second) Warning(where + ": key " + line.substr(0, separator) + " again; the first value is used");
            }
        }
    }

    fs::path dir_;
    ContentReport report_;
};

}  // namespace

ContentReport CheckContent(const fs::path& aContentDir) { return Checker(aContentDir).Run(); }

}  // namespace brakk
