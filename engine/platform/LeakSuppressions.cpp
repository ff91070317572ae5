// Leak reports sanitizer builds must not fail on: Mesa's software driver
// keeps a few allocations of its own for the life of the process (shader
// variants, its thread pool), and so does the desktop session's D-Bus client
// that SDL opens with a window. Our own code stays fully checked.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libgallium\n"
           "leak:libdbus-1.so\n";
}
