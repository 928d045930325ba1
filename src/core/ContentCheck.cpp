/*
 * Checks a content folder without playing the game: the two data files, the text tables, the
 * byte-order marks of other text files, and then the templates, scenes and animator set-ups
 * through BuildContent. CheckContent makes one Checker, whose Run goes through these steps in
 * order and gathers errors and warnings in a single report. A data file that cannot be read or
 * parsed costs only the checks that need it, so one run shows as much as it can. The globals also
 * feed the table check, which needs the configured branding.
 */
#include "core/ContentCheck.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string_view>

#include "core/ContentBuild.h"
#include "core/data/Data.h"
#include "core/data/DataError.h"
#include "core/data/GameData.h"
#include "core/data/GlobalsMirror.h"
#include "core/data/SharedRecords.h"
#include "core/data/TextLoader.h"
#include "core/localization/Languages.h"
#include "engine/render/QualitySettings.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextFile.h"
#include "engine/ui/Utf8.h"

namespace brakk {

namespace {

namespace fs = std::filesystem;
using Kind = DicEntry::EntryType;

const char* const kGlobals = "Data/Globals.txt";
const char* const kShared = "Data/Shared.txt";
const char* const kTables = "Localization/";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

class Checker {
public:
    // The resources are built from dir_, not from the parameter, which has been moved from by
    // then; dir_ must therefore stay declared before resources_.
    explicit Checker(fs::path dir) : dir_(std::move(dir)), resources_({dir_.string()}) {}

    // The report is moved out at the end, so a Checker serves one Run. With unreadable globals the
    // branding goes in as null, and the tables are still checked. BuildContent collects into a
    // report of its own, which is appended last.
    ContentReport Run() {
        std::optional<DicDictionary> globals = Load(kGlobals);
        if (globals) CheckGlobals(*globals);
        if (auto shared = Load(kShared)) CheckShared(*shared);
        CheckTables(globals ? globals->Find("Branding") : nullptr);
        CheckByteOrderMarks();
        ContentReport built = BuildContent(dir_);
        for (std::string& e : built.errors) Error(std::move(e));
        for (std::string& w : built.warnings) Warning(std::move(w));
        return std::move(report_);
    }

private:
    void Error(std::string message) { report_.errors.push_back(std::move(message)); }
    void Warning(std::string message) { report_.warnings.push_back(std::move(message)); }

    // Returns nothing when the file cannot be read or parsed, with the error already reported; the
    // caller just skips its checks. Repeated keys are errors too, yet the dictionary is still
    // returned, so the rest of the file gets checked.
    std::optional<DicDictionary> Load(const char* file) {
        std::optional<std::string> text = eng::ReadTextFile(dir_ / file);
        if (!text) {
            Error(std::string(file) + ": cannot be read");
            return std::nullopt;
        }
        DicDictionary dict;
        std::vector<std::string> repeats;
        try {
            TextLoader::LoadText(*text, dict, file, &repeats);
        } catch (const DataError& e) {
            Error(e.what());
            return std::nullopt;
        }
        // The later value wins in the game; the file must not say two things.
        for (std::string& r : repeats) Error(std::move(r));
        return dict;
    }

    std::string Where(const char* file, const std::string& path) { return std::string(file) + ": " + path; }

    // Tests from the outside in: the key is there, its type matches exactly, and the elements of a
    // list are strings. A failure of the first two ends the check, so l() is read only on a LIST
    // entry. Bad elements are reported one by one with their index from 0.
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
        // Goes on after a bad medal, so a dictionary lacking Medal3 and Medal7 yields two errors.
        for (int n = 1; n <= 10; ++n) {
            std::string key = "Medal" + std::to_string(n);
            DicEntryPtr medal = medals->d().Find(key);
            if (!medal || medal->type() != Kind::INT) Error(Where(kGlobals, "MedalProgression." + key) + " must be an INT");
        }
    }

    void CheckSaveList(const DicDictionary& globals) {
        DicEntryPtr saveList = globals.Find("SaveList");
        // A missing list, or one of another type, is passed over here. Elements that are not
        // strings are left out of keys below, so they are not looked up in Globals.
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

    // Start-up stops on a quality the engine does not have; a web player looks for "WebGL" + it.
    void CheckQuality(const DicDictionary& globals) {
        DicEntryPtr quality = globals.Find("Quality");
        if (!quality || quality->type() != Kind::STRING) return;
        std::vector<std::string> names = eng::QualitySettings::names();
        std::string known;
        for (const auto& name : names)
            if (name.rfind("WebGL", 0) != 0) known += (known.empty() ? "" : ", ") + name;
        // Both names have to exist: for "High" the engine must know "High" and "WebGLHigh". The
        // return after the first miss keeps it to one message when both are missing. The message
        // offers only the plain names, since the prefix is added to the setting and not written in
        // it.
        for (const std::string& name : {quality->s(), "WebGL" + quality->s()})
            if (std::find(names.begin(), names.end(), name) == names.end()) {
                Error(Where(kGlobals, "Quality") + " " + quality->s() + " is not a quality level of the engine (" + known +
                      ")");
                return;
            }
    }

    void CheckGlobals(const DicDictionary& globals) {
        for (const auto& key : GlobalsMirror::Keys<Data::State>()) CheckKey(globals, key);
        for (const auto& key : GlobalsMirror::Keys<GameData::State>()) CheckKey(globals, key);
        CheckMedals(globals);
        CheckSaveList(globals);
        CheckQuality(globals);
    }

    // A section may be read into several record classes (a camera set binds the camera record and
    // the follow settings); a key is unknown only when none of them has the field.
    void Report(const std::string& path, const RecordCheck& check, const SharedRecords::Binding& binding) {
        for (const auto& e : check.errors) Error(Where(kShared, path + "." + e));
        for (const auto& w : check.warnings) {
            // The field name is the warning's text up to its first colon; without a colon the
            // whole text is taken.
            std::string key = w.substr(0, w.find(':'));
            bool elsewhere = false;
            // The binding itself is left out by address, so the caller has to pass a reference
            // into the registry, not a copy.
            for (const auto& other : SharedRecords::Registered())
                if (&other != &binding && other.section == binding.section &&
                    std::find(other.fields.begin(), other.fields.end(), key) != other.fields.end())
                    elsewhere = true;
            if (!elsewhere) Warning(Where(kShared, path + "." + w));
        }
    }

    void CheckShared(const DicDictionary& shared) {
        // A section is bound in one of two ways: as a single record, or as a dictionary of records
        // by type. A missing section is only a warning, one of the wrong type an error, and in
        // both cases the other bindings are still checked.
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
                RecordCheck check = binding.check(record->d());
                Report(path, check, binding);
                // The two further checks read the record again, so they wait until the basic check
                // found no errors; otherwise they could report consequences of something already
                // listed. Both are optional in a binding. References are looked up in the whole of
                // Shared, not just in this section.
                if (binding.problems && check.errors.empty())
                    for (const std::string& problem : binding.problems(type, record->d(), resources_))
                        Error(Where(kShared, path + "." + problem));
                if (binding.references && check.errors.empty())
                    for (const std::string& missing :
                         SharedRecords::Unresolved(binding.references(type, record->d()), shared))
                        Error(Where(kShared, path + "." + missing));
            }
        }
    }

    // The table of each branding, the configured one first among them, and every other table in
    // Localization/.
    void CheckTables(const DicEntryPtr& branding) {
        const auto& tables = Languages::Tables();
        if (branding && branding->type() == Kind::STRING &&
            std::none_of(tables.begin(), tables.end(), [&](const auto& t) { return t.first == branding->s(); })) {
            std::string brandings;
            for (const auto& t : tables) brandings += (brandings.empty() ? "" : ", ") + t.first;
            Error(Where(kGlobals, "Branding") + " " + branding->s() + " has no text table (the brandings with one: " +
                  brandings + "); the game would show the English (US) texts");
        }
        std::set<std::string> files;
        // Several brandings may share a language; the set keeps such a table from being read twice
        // and merges it with those found in the folder below. A missing file stays out of the set,
        // so CheckTable does not report it again.
        for (const auto& [name, language] : tables) {
            std::string file = kTables + language + ".txt";
            if (!fs::is_regular_file(dir_ / file)) {
                Error(file + ": cannot be read (the table of branding " + name + ")");
                continue;
            }
            files.insert(file);
        }
        std::error_code ec;
        for (fs::directory_iterator it(dir_ / kTables, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file() && it->path().extension() == ".txt")
                files.insert(kTables + it->path().filename().string());
        // Keys the fallback table has and another lacks show as their keys there.
        std::vector<std::string> reference;
        const std::string referenceFile = std::string(kTables) + "English (US).txt";
        // The fallback table is read first because the others are compared with its keys. If it is
        // missing, reference stays empty and no table is said to lack anything. The comparison
        // runs one way: a key found only in another table is not reported.
        if (files.count(referenceFile)) reference = CheckTable(referenceFile);
        for (const std::string& file : files) {
            if (file == referenceFile) continue;
            std::vector<std::string> keys = CheckTable(file);
            std::set<std::string> held(keys.begin(), keys.end());
            for (const std::string& key : reference)
                if (!held.count(key)) Warning(file + ": lacks " + key + ", which " + referenceFile + " has");
        }
    }

    // Reads a table as the game does; returns its keys in file order.
    std::vector<std::string> CheckTable(const std::string& file) {
        std::vector<std::string> keys;
        std::optional<std::string> text = eng::ReadTextFile(dir_ / file);
        if (!text) {
            Error(file + ": cannot be read");
            return keys;
        }
        std::string_view rest = *text;
        if (rest.substr(0, 3) == kByteOrderMark) {
            Error(file + ":1: starts with a UTF-8 byte-order mark, which the game takes into the first key; save it "
                         "as UTF-8 without one");
            // Dropped once reported, so that the first key is compared without it; left in, that
            // key would also be listed as lacking.
            rest.remove_prefix(3);
        }
        std::set<std::string> seen;
        int number = 0;
        while (!rest.empty()) {
            size_t end = rest.find('\n');
            // With no line break left, end is npos and substr takes the whole rest, so a last line
            // without a break is still read. The next statement then empties rest, which ends the
            // loop.
            std::string_view line = rest.substr(0, end);
            rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
            std::string where = file + ":" + std::to_string(++number);
            if (!IsUtf8(line)) Error(where + ": not valid UTF-8");
            if (!line.empty() && line.back() == '\r') {
                Warning(where + ": the line ends in a carriage return, which is shown as part of the text");
                // Cut off before the blank test, so that a line holding just a carriage return
                // counts as empty rather than malformed.
                line.remove_suffix(1);
            }
            if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
            // The first separator splits the line: "Sum = 1 = 1" has the key "Sum" and the text "1
            // = 1".
            size_t separator = line.find(" = ");
            if (separator == std::string_view::npos) {
                Error(where + ": not a line \"Key = Text\" (a blank on each side of the equals sign); the game skips it");
                continue;
            }
            std::string key(line.substr(0, separator));
            if (!seen.insert(key).second) {
                Warning(where + ": key " + key + " again; the first value is used");
                continue;
            }
            keys.push_back(std::move(key));
        }
        return keys;
    }

    // Data files say so through their reader and tables above; any other text file here too.
    void CheckByteOrderMarks() {
        std::error_code ec;
        for (fs::recursive_directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
            if (!it->is_regular_file() || it->path().extension() != ".txt") continue;
            std::string file = it->path().lexically_relative(dir_).generic_string();
            // Tables directly in Localization are skipped, but a text file in a folder below it is
            // checked, since its parent path differs.
            if (file.rfind("Data/", 0) == 0 || it->path().parent_path() == dir_ / kTables) continue;
            std::optional<std::string> text = eng::ReadTextFile(it->path());
            if (text && text->rfind(kByteOrderMark, 0) == 0)
                Error(file + ":1: starts with a UTF-8 byte-order mark; save it as UTF-8 without one");
        }
    }

    // Next moves pos past what it reads, which is why the loop has no step of its own; at keeps
    // the start, so that the three bytes there can be compared with a spelled-out replacement
    // character. Empty text counts as valid.
    static bool IsUtf8(std::string_view text) {
        for (size_t pos = 0; pos < text.size();) {
            size_t at = pos;
            // A replacement character stands for a broken sequence unless the text spells one.
            if (eng::utf8::Next(text, pos) == eng::utf8::kReplacement && text.substr(at, 3) != "\xEF\xBF\xBD") return false;
        }
        return true;
    }

    fs::path dir_;
    eng::Resources resources_;
    ContentReport report_;
};

}  // namespace

// Run builds content in an engine of its own, so the caller must have none running.
ContentReport CheckContent(const fs::path& contentDir) { return Checker(contentDir).Run(); }

}  // namespace brakk
