#pragma once
// A fingerprint of the scene: every object's name, layer, active flag and world pose in hierarchy
// order, plus whatever components choose to add. Two runs with the same seed and input give the
// same hash, so a test can tell a repeatable run from a drifting one.
#include <cstdint>

namespace eng {

class World;

uint64_t SceneHash(const World& world);

}  // namespace eng
