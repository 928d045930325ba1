#pragma once
// GLSL bodies shared by GL 3.3 core and GLSL ES 3.00 (ShaderProgram adds the version line).
#include <string>

namespace eng::shaders {

// Every surface and particle: colour x texture x vertex colour, sun + ambient, fog. Each stage is
// compiled through SurfaceStage, holding only the code one pass needs.
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
// shadows 0 none, 1 hard, 2 soft; fogMode 0 none, 1 linear, 2 exponential, 3 exponential squared.
std::string SurfaceStage(const char* stage, int shadows, int fogMode);
// Depth of shadow casters as the sun sees them.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// Full-screen pass of the top quality level: soft glow of bright parts, grading, vignette.
extern const char* const kPostVertex;
extern const char* const kPostFragment;
// 2D quads of the overlay passes, in window pixels.
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;

}  // namespace eng::shaders
