// The browser build's image and font decoders. Natively they come from
// Debian's libstb; the web build compiles the same single-file libraries here.
#ifdef __EMSCRIPTEN__
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
#include <stb_truetype.h>
#endif  // __EMSCRIPTEN__
