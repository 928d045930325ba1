#pragma once
// A number that rolls up to its value on a result screen, in a fixed number of steps of game time.
#include <functional>
#include <string>

#include "engine/time/Sequence.h"

namespace brakk {

// Calls show with the values from 0 to value in steps (the last one is value itself), waiting
// stepSeconds of game time between them.
eng::Sequence CountUp(int value, std::function<void(int)> show, int steps = 20, float stepSeconds = 0.03f);

}  // namespace brakk
