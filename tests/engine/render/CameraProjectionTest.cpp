// World-to-screen and screen-to-ray round trips for perspective and orthographic cameras.
#include <gtest/gtest.h>

#include "engine/render/CameraView.h"

namespace {

using eng::CameraView;
using eng::Quat;
using eng::Rect;
using eng::Vec2;
using eng::Vec3;

// Checks a camera's conversions between world, screen and rays by composing them and comparing
// with the starting point, so few expected pixels need working out by hand. A small table of views
// covers both projections, turned cameras and viewports away from the origin; Make turns a row
// into a CameraView. Test points are written in camera space and carried into the world by the
// view's own pose, which makes their z the expected depth. The helper compares component by
// component and names the view that failed.
void ExpectNear(const Vec3& a, const Vec3& b, float tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

// One camera set-up: euler holds degrees, and pixels is the viewport as x, y, width and height.
struct ViewCase {
    const char* name;
    bool ortho;
    Vec3 position;
    Vec3 euler;
    Rect pixels;
};

// Later tests pick rows 0, 2 and 3 by index and rely on their exact values, so new rows belong at
// the end.
std::vector<ViewCase> Views() {
    return {
        {"perspective at origin", false, {0, 0, 0}, {0, 0, 0}, {0, 0, 1280, 720}},
        {"perspective turned and raised", false, {10, 5, -3}, {20, 130, 0}, {0, 0, 1280, 720}},
        {"perspective rolled in a corner viewport", false, {-4, 2, 8}, {-10, 250, 15}, {640, 360, 640, 360}},
        {"orthographic from above", true, {0, 50, 0}, {90, 0, 0}, {0, 0, 800, 600}},
        {"orthographic in a side viewport", true, {3, 1, -2}, {0, 45, 0}, {0, 0, 320, 720}},
    };
}

// Sets both the orthographic size and the field of view; the orthographic flag decides which one
// counts. The clip planes at 0.3 and 500 enclose the depths used in the round trips, which run
// from 1 to 80.
CameraView Make(const ViewCase& c) {
    CameraView v;
    v.orthographic = c.ortho;
    v.orthographicSize = 12;
    v.fieldOfView = 55;
    v.nearClip = 0.3f;
    v.farClip = 500;
    v.position = c.position;
    v.rotation = Quat::Euler(c.euler);
    v.pixelRect = c.pixels;
    return v;
}

TEST(CameraProjection, WorldPointsSurviveTheRoundTripThroughTheScreen) {
    const Vec3 offsets[] = {{0, 0, 10}, {3, -2, 25}, {-7, 4, 60}, {0.5f, 0.5f, 1}};
    for (const auto& c : Views()) {
        CameraView v = Make(c);
        for (const Vec3& local : offsets) {
            // A rotation keeps lengths, so the point's distance along the view direction is still
            // local.z after this step.
            Vec3 world = v.position + v.rotation * local;
            Vec3 screen = v.WorldToScreenPoint(world);
            EXPECT_NEAR(screen.z, local.z, 1e-3f) << c.name << ": z is the distance along the view";
            // The allowed error grows with depth, since a tiny error in pixels spreads with
            // distance: at z = 60 it is 0.002 * 60 + 0.001 = 0.121.
            ExpectNear(v.ScreenToWorldPoint(screen), world, 2e-3f * local.z + 1e-3f, c.name);
        }
    }
}

TEST(CameraProjection, ScreenRaysPassThroughTheWorldPointsSeenThere) {
    const Vec3 offsets[] = {{1, 1, 12}, {-5, 3, 40}, {2, -6, 80}};
    for (const auto& c : Views()) {
        CameraView v = Make(c);
        for (const Vec3& local : offsets) {
            Vec3 world = v.position + v.rotation * local;
            Vec3 s = v.WorldToScreenPoint(world);
            eng::Ray ray = v.ScreenPointToRay({s.x, s.y});
            // The closest point of the ray to the world point is the point itself.
            float t = Vec3::Dot(world - ray.origin, ray.direction);
            ExpectNear(ray.GetPoint(t), world, 3e-3f * local.z, c.name);
            // The ray starts on the near plane.
            EXPECT_NEAR(Vec3::Dot(ray.origin - v.position, v.forward()), v.nearClip, 1e-4f) << c.name;
        }
    }
}

TEST(CameraProjection, ScreenCentreLooksForwardAndCornersMatchTheViewport) {
    CameraView v = Make(Views()[2]);  // viewport at (640, 360) size 640 x 360
    // The centre of this viewport is pixel (960, 540). Ignoring the viewport's offset would make
    // the ray point off to one side.
    eng::Ray centre = v.ScreenPointToRay(v.pixelRect.Center());
    ExpectNear(centre.direction, v.forward(), 1e-4f, "centre ray");
    // A point at the viewport's bottom-left corner direction lands on its corner pixel.
    Vec3 corner = v.ViewportToWorldPoint({0, 0, 20});
    Vec3 s = v.WorldToScreenPoint(corner);
    EXPECT_NEAR(s.x, 640, 1e-2f);
    EXPECT_NEAR(s.y, 360, 1e-2f);
    // Points behind the camera have negative depth.
    EXPECT_LT(v.WorldToScreenPoint(v.position - v.forward() * 5).z, 0);
}

TEST(CameraProjection, OrthographicRaysAreParallelAndSizeIsHalfTheHeight) {
    CameraView v = Make(Views()[3]);  // looking straight down, half height 12
    eng::Ray a = v.ScreenPointToRay({10, 10});
    eng::Ray b = v.ScreenPointToRay({700, 500});
    ExpectNear(a.direction, b.direction, 1e-5f, "parallel");
    ExpectNear(a.direction, Vec3::Down(), 1e-5f, "down");
    // The camera looks down from y = 50, so the offset of -30 in y is depth, and 12 in z equals
    // the half height. The point lies on the top edge: y = 600 in a viewport 600 pixels high.
    Vec3 top = v.WorldToScreenPoint(v.position + Vec3(0, -30, 12));  // 12 m ahead in the view's up (+z)
    EXPECT_NEAR(top.y, 600, 1e-2f);
}

TEST(CameraProjection, FrustumKeepsVisibleBoxesAndDropsOthers) {
    CameraView v = Make(Views()[0]);
    eng::Frustum f = v.frustum();
    EXPECT_TRUE(f.Intersects(eng::Bounds({0, 0, 20}, {1, 1, 1})));
    EXPECT_FALSE(f.Intersects(eng::Bounds({0, 0, -20}, {1, 1, 1}))) << "behind";
    EXPECT_FALSE(f.Intersects(eng::Bounds({0, 0, 600}, {1, 1, 1}))) << "beyond the far plane";
    EXPECT_FALSE(f.Intersects(eng::Bounds({200, 0, 20}, {1, 1, 1}))) << "far to the right";
    // The box is centred on the camera, behind the near plane at 0.3, but reaches at least 0.5
    // forward. Testing just its centre would wrongly drop it.
    EXPECT_TRUE(f.Intersects(eng::Bounds({0, 0, 0}, {400, 1, 1}))) << "straddles the camera";
}

}  // namespace
