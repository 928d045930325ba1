/*
 * Shows evenly spaced parts of a value, pausing between them but not after the last.
 */
#include "ui/CountUp.h"

namespace brakk {

eng::Sequence CountUp(int value, std::function<void(int)> show, int steps, float stepSeconds) {
    for (int i = 1; i <= steps; ++i) {
        // Multiplied as long long to avoid overflow, then truncated: 50 in 20 steps gives 2, 5, 7
        // and finally 50.
        show(static_cast<int>(static_cast<long long>(value) * i / steps));
        if (i < steps) co_await eng::WaitSeconds(stepSeconds);
    }
}

}  // namespace brakk
