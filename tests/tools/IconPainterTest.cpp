// The desktop icon: clear outside its rounded corners, the dark square, the orange disc and the
// dark aiming dot where they belong, at the sizes desktops ask for.
#include <gtest/gtest.h>

#include "brakk-icon/IconPainter.h"

namespace brakk::test {
namespace {

TEST(IconPainter, LayersSitWhereTheyBelongAtEverySize) {
    for (int size : {32, 48, 256}) {
        SCOPED_TRACE(size);
        eng::PixelBuffer icon = DrawIcon(size);
        ASSERT_EQ(icon.width(), size);
        ASSERT_EQ(icon.height(), size);
        auto at = [&](float x, float y) { return icon.Get(static_cast<int>(x * size), static_cast<int>(y * size)); };
        EXPECT_EQ(at(0, 0).a, 0.0f) << "a rounded corner";
        const eng::Color square = at(0.5f, 0.04f), disc = at(0.5f, 0.16f), dot = at(0.5f, 0.5f);
        EXPECT_EQ(square.a, 1.0f);
        EXPECT_LT(square.r, 0.2f) << "dark";
        EXPECT_EQ(disc.a, 1.0f) << "the disc over the square leaves it opaque";
        EXPECT_GT(disc.r, 0.8f) << "orange";
        EXPECT_GT(disc.r, disc.b + 0.5f);
        EXPECT_LT(dot.r, disc.r - 0.4f) << "the aiming dot, a few pixels wide at the small sizes";
    }
}

}  // namespace
}  // namespace brakk::test
