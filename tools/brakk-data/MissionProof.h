#pragma once
// Proves from the data and the level that every mission can be finished: its branch is in the
// level, every name it gives has its record, its placed things and spawner supplies reach its
// target amount, and what it places (the avatar's spawn point, units, traffic, destructibles,
// spawners and their spread, the hidden package, the boss's dummies, the shots' cameras) stands
// clear of the level's solids and of the vehicles parked for the player, and on ground.
#include <filesystem>

#include "core/ContentCheck.h"

namespace brakk {

// Runs a headless engine of its own: no other engine may be running. Faults of the files
// themselves are CheckContent's to report; a mission this cannot read is left unproven.
ContentReport CheckMissions(const std::filesystem::path& contentDir);

}  // namespace brakk
