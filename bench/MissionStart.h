#pragma once
// The shipped game started as a player would, straight into one mission: a content root searched
// before the shipped ones, whose Globals choose the mission, skip the get-ready intro and keep
// Brakk alive. The root goes with the object.
#include <filesystem>
#include <string>
#include <vector>

namespace brakk::bench {

class MissionStart {
public:
    explicit MissionStart(int mission);
    ~MissionStart();
    MissionStart(const MissionStart&) = delete;
    MissionStart& operator=(const MissionStart&) = delete;

    // For EngineConfig::contentRoots.
    std::vector<std::string> contentRoots() const;

    // Puts Brakk in the middle of the running mission's spawn points, so that what they bring
    // comes out and fights; false when the mission has none or Brakk is not there.
    static bool PlaceBrakkAmongSpawners();

private:
    std::filesystem::path root_;
};

}  // namespace brakk::bench
