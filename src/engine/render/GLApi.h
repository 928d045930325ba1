#pragma once
// The OpenGL functions: through libepoxy over the desktop's GL 3.3 core profile, and the GLES 3.0
// headers over WebGL 2 in the browser. The renderer keeps to what the two share.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace eng {

#ifdef __EMSCRIPTEN__
inline constexpr int kRequiredGLVersion = 30;
inline constexpr const char* kRequiredGLName = "A WebGL 2";
// The current context's version as major * 10 + minor.
inline int GLVersion() { return 30; }
// Desktop GL, else GLES or WebGL (whose shaders take another #version line).
inline bool GLIsDesktop() { return false; }
#else
inline constexpr int kRequiredGLVersion = 33;
inline constexpr const char* kRequiredGLName = "An OpenGL 3.3 core profile";
inline int GLVersion() { return epoxy_gl_version(); }
inline bool GLIsDesktop() { return epoxy_is_desktop_gl(); }
#endif

}  // namespace eng
