// Native builds have no hosting page: the bridge answers by itself.
#ifndef __EMSCRIPTEN__
#include "sdk/portals/JSAPIBridge.h"

namespace SNLibrary {

IHostPage* BuildHostPage() { return nullptr; }

}  // namespace SNLibrary
#endif
