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

// The leak check at exit walks each thread's dynamic TLS blocks as the
// sanitizer recorded them through __tls_get_addr; with Mesa's driver loaded
// that record can hold a bogus block, and the check then crashes after every
// test has passed ("Tracer caught signal 11"), depending only on memory
// layout. Our code keeps its thread-locals in static TLS, which is still
// scanned; the driver's own allocations are suppressed above.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
