#pragma once
// The player's settings and progress between runs: the Globals entries named by SaveList,
// as one data-file text under the preference key "Save".
namespace brakk {

class UserData {
public:
    UserData() = delete;

    // Takes the saved entries into Globals when the save is of this version and complete;
    // otherwise (and for a first run) writes a fresh save of the current settings.
    static void Load();
    static void Save();
    // Forgets the save and writes a fresh one.
    static void Reset();
};

}  // namespace brakk
