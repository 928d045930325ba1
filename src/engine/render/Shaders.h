#pragma once
// GLSL bodies shared by GL 3.3 core and GLSL ES 3.00 (ShaderProgram adds the version line).

namespace eng::shaders {

// Every surface and particle: colour x texture x vertex colour, sun + ambient, fog.
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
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
