#include "core/save/UserData.h"

#include <string>

#include "core/data/Data.h"
#include "core/data/DataError.h"
#include "core/data/TextLoader.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace brakk {

namespace {

const char* const kSaveKey = "Save";

// A save the reader refuses, or whose entries would not fit Globals, is kept for a look
// and replaced like a save of another version.
void Discard(const std::string& text, const std::string& reason) {
    std::string kept = eng::PreferenceStore::Current().KeepCopy("Save-unreadable", text);
    eng::Log::Warning("[UserData] The saved settings cannot be used (" + reason + ")" +
                      (kept.empty() ? std::string() : "; a copy was kept as " + kept) +
                      ". They are replaced by the current settings.");
    UserData::Reset();
}

}  // namespace

void UserData::Load() {
    std::string text = eng::PreferenceStore::Current().GetString(kSaveKey);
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
    DicEntryPtr version = loaded.Find("VersionNumber");
    if (!version || version->type() != DicEntry::EntryType::STRING || version->s() != Data::state().versionNumber) {
        Reset();
        return;
    }
    // All or nothing: nothing is taken unless every key is there.
    DicDictionary& globals = Data::GetGlobals();
    for (const std::string& key : Data::state().saveList) {
        DicEntryPtr entry = loaded.Find(key);
        if (!entry) {
            Reset();
            return;
        }
        DicEntryPtr current = globals.Find(key);
        if (current && current->type() != entry->type()) {
            Discard(text, key + " is a " + DicEntry::TypeName(entry->type()) + " where the data file has a " +
                              DicEntry::TypeName(current->type()));
            return;
        }
    }
    for (const std::string& key : Data::state().saveList) globals.Set(key, loaded.Find(key));
    Data::CopyFromGlobalsToData();
}

void UserData::Save() {
    Data::CopyFromDataToGlobals();
    eng::PreferenceStore::Current().SetString(kSaveKey, TextLoader::SaveText(Data::GetGlobals()));
}

void UserData::Reset() {
    eng::PreferenceStore::Current().DeleteKey(kSaveKey);
    Save();
}

}  // namespace brakk
