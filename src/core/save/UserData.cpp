/*
 * Moves the settings named by saveList between the preference store and Globals, with Data as the
 * live copy the game works on. Load tests the stored text in three steps, reading it, comparing
 * its shape with Globals, then running the caller's checks, and touches Globals only after all
 * three. Save runs the other way, from Data through Globals to text. Both directions overwrite
 * their target, so the order of the two copy calls decides which values survive.
 */
#include "core/save/UserData.h"

#include <algorithm>
#include <set>
#include <string>

#include "core/data/Data.h"
#include "core/data/DataError.h"
#include "core/data/TextLoader.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace brakk {

namespace {

using Kind = DicEntry::EntryType;

const char* const kSaveKey = "Save";

std::string KeptNote(const std::string& kept) { return kept.empty() ? std::string() : "; a copy was kept as " + kept; }

// Why a saved entry would not fit where the data file's entry is, all the way down; empty when
// it fits. Saved dictionaries may hold more keys than the data file's, never fewer.
std::string Mismatch(const std::string& path, const DicEntry& shipped, const DicEntry& saved) {
    if (saved.type() != shipped.type())
        return path + " is a " + DicEntry::TypeName(saved.type()) + " where the data file has a " +
               DicEntry::TypeName(shipped.type());
    if (shipped.type() == Kind::DICT) {
        for (const auto& [key, value] : shipped.d()) {
            DicEntryPtr mine = saved.d().Find(key);
            if (!mine) return path + "." + key + " is missing";
            if (std::string why = Mismatch(path + "." + key, *value, *mine); !why.empty()) return why;
        }
    } else if (shipped.type() == Kind::LIST) {
        // A list the data file leaves empty is a list of names, the only list a Globals key binds.
        std::set<Kind> kinds;
        // Length and order are free, only the kinds count: a data file list of one text and one
        // dictionary accepts a saved list of five texts.
        for (const DicEntryPtr& element : shipped.l()) kinds.insert(element->type());
        if (kinds.empty()) kinds.insert(Kind::STRING);
        const DicList& list = saved.l();
        for (size_t n = 0; n < list.size(); ++n)
            if (!kinds.count(list[n]->type()))
                return path + "[" + std::to_string(n) + "] is a " + DicEntry::TypeName(list[n]->type()) +
                       ", which the data file's list does not hold";
    }
    return {};
}

// Why the whole save cannot be taken; empty when it can.
std::string Unfit(const DicDictionary& loaded) {
    DicEntryPtr version = loaded.Find("VersionNumber");
    if (!version) return "it has no VersionNumber";
    if (version->type() != Kind::STRING)
        return std::string("its VersionNumber is a ") + DicEntry::TypeName(version->type()) + ", not a text";
    // Versions must be equal as text; an older save is refused just like a newer one.
    if (version->s() != Data::state().versionNumber)
        return "it is of version " + version->s() + ", this game is " + Data::state().versionNumber;
    const DicDictionary& globals = Data::GetGlobals();
    for (const std::string& key : Data::state().saveList) {
        DicEntryPtr entry = loaded.Find(key);
        if (!entry) return "it lacks " + key;
        // A key that Globals does not hold has nothing to be compared with, so being present in
        // the save is enough.
        if (DicEntryPtr current = globals.Find(key))
            if (std::string why = Mismatch(key, *current, *entry); !why.empty()) return why;
    }
    return {};
}

void Discard(const std::string& text, const std::string& reason) {
    // The copy has to be made first, as Reset overwrites the stored text.
    std::string kept = eng::PreferenceStore::Current().KeepCopy("Save-discarded", text);
    eng::Log::Warning("[UserData] The saved settings cannot be used (" + reason + ")" + KeptNote(kept) +
                      ". They are replaced by the current settings.");
    UserData::Reset();
}

}  // namespace

void UserData::Load(const std::vector<ValueCheck>& checks) {
    eng::PreferenceStore& store = eng::PreferenceStore::Current();
    std::string text = store.GetString(kSaveKey);
    if (text.empty()) {
        Reset();
        return;
    }
    DicDictionary loaded;
    try {
        TextLoader::LoadText(text, loaded, kSaveKey);
    } catch (const DataError& e) {
        Discard(text, e.what());
        return;
    }
    if (std::string why = Unfit(loaded); !why.empty()) {
        Discard(text, why);
        return;
    }
    const std::vector<std::string>& saveList = Data::state().saveList;
    std::set<std::string> dropped;
    std::string kept;
    for (const ValueCheck& check : checks) {
        if (std::find(saveList.begin(), saveList.end(), check.key) == saveList.end()) continue;
        // Safe to dereference: Unfit has found every saveList key in the save, and other keys were
        // skipped above.
        const DicEntry& entry = *loaded.Find(check.key);
        try {
            check.test(entry);
        } catch (const std::exception& e) {
            // One copy serves the whole load. It is made at the first failure, and later warnings
            // name the same copy.
            if (dropped.empty()) kept = store.KeepCopy("Save-with-unusable-values", text);
            dropped.insert(check.key);
            std::string value = entry.type() == Kind::STRING ? " (" + entry.s() + ")" : std::string();
            eng::Log::Warning("[UserData] The saved " + check.key + value + " cannot be used: " + e.what() +
                              "; the data file's value is used instead" + KeptNote(kept) + ".");
        }
    }
    DicDictionary& globals = Data::GetGlobals();
    for (const std::string& key : saveList)
        if (!dropped.count(key)) globals.Set(key, loaded.Find(key));
    // Must come before any Save, which starts by copying Data over Globals and would otherwise put
    // the old values back over the loaded ones.
    Data::CopyFromGlobalsToData();
    // Without the rewrite the unusable value would stay in the store and fail its check again at
    // the next start.
    if (!dropped.empty()) Save();
}

void UserData::Save() {
    Data::CopyFromDataToGlobals();
    std::string text;
    try {
        // The text is built completely before the store is touched, so a value that cannot be
        // written leaves the previous save whole.
        text = TextLoader::SaveText(Data::GetGlobals());
    } catch (const DataError& e) {
        eng::Log::Error("[UserData] The settings were not saved and the last save stays: " + e.message());
        return;
    }
    eng::PreferenceStore::Current().SetString(kSaveKey, std::move(text));
}

// Deleting the key first would leave no save at all to a crash between the two writes.
void UserData::Reset() { Save(); }

}  // namespace brakk
