// Leak-check exceptions of the test programs, which open real windows: the X11, GLX, D-Bus and
// Mesa libraries keep small allocations until exit by design, and they are not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libGLX_mesa.so\n"
           "leak:swrast_dri.so\n"
           "leak:libLLVM\n"
           "leak:libdbus-1.so\n"
           "leak:libX11.so\n";
}
