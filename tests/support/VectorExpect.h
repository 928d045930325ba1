#pragma once
// Component-wise closeness of vectors, with a note naming the case.
#include <gtest/gtest.h>

#include <string>

#include "engine/math/Vec.h"

namespace brakk::test {

inline void ExpectNear(const eng::Vec3& a, const eng::Vec3& b, float tolerance = 1e-4f, const std::string& what = "") {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

}  // namespace brakk::test
