#pragma once
// One mission's record, bound from Shared "Missions" ("Mission" + number), and at the same time
// that mission's progress entry: the run's time and score, and the best ones kept between runs.
#include <string>
#include <vector>

#include "core/data/SharedRecords.h"

namespace brakk {

struct MissionData {
    int mission = 1;
    bool mainContentBuilt = false;
    bool completed = false;
    // "Enemy", "Traffic", "Unit" (groups) or one type name.
    std::string target = "Default";
    int targetAmount = 1;
    int targetsLeft = 1;
    int time = 0;  // milliseconds played in this run
    int targetTime = 999999;
    int totalTime = 0;  // best completion time; 0 for none yet
    int score = 0;
    int targetScore = 0;
    int totalScore = 0;
    bool hiddenPackage = false;
    std::string spawnLocation = "Default";
    std::vector<std::string> enemySet;
    std::vector<std::string> rewards;
    std::string ambientStyle = "Level1";

    template <class V>
    void Reflect(V& v) {
        v("mission", mission);
        v("mainContentBuilt", mainContentBuilt);
        v("completed", completed);
        v("target", target);
        v("targetAmount", targetAmount);
        v("targetsLeft", targetsLeft);
        v("time", time);
        v("targetTime", targetTime);
        v("totalTime", totalTime);
        v("score", score);
        v("targetScore", targetScore);
        v("totalScore", totalScore);
        v("hiddenPackage", hiddenPackage);
        v("spawnLocation", spawnLocation);
        v("enemySet", enemySet);
        v("rewards", rewards);
        v("ambientStyle", ambientStyle);
    }
};

// "Mission1" ... "Mission30".
extern const SharedSection<MissionData> MissionRecords;

}  // namespace brakk
