/*
 * Resolves the GL entry points into a local table and publishes it only when complete, so readers
 * never see a half-filled one. Each lookup failure is collected, so the error names them all at
 * once.
 */
#include "engine/gpu/Gles2.h"

namespace Engine::Gl {

namespace {
Api g_api;
bool g_loaded = false;
unsigned g_generation = 0;
}  // namespace

bool Load(GetProcAddressFn getProc, std::string& error) {
    Api api;
    std::string missing;
#define SA_GLES2_LOAD(type, name)                                            \
    api.name = reinterpret_cast<type>(getProc != nullptr ? getProc("gl" #name) : nullptr); \
    if (api.name == nullptr) {                                               \
        if (!missing.empty()) missing += ", ";                               \
        missing += "gl" #name;                                               \
    }
    SA_GLES2_FUNCTIONS(SA_GLES2_LOAD)
#undef SA_GLES2_LOAD
    if (!missing.empty()) {
        error = "missing OpenGL ES 2.0 entry points: " + missing;
        Unload();
        return false;
    }
    g_api = api;
    g_loaded = true;
    ++g_generation;
    return true;
}

void Unload() {
    // The generation stays as it is, so names from before an unload never match a later load.
    g_api = Api{};
    g_loaded = false;
}

bool IsLoaded() { return g_loaded; }

unsigned Generation() { return g_generation; }

const Api& Get() { return g_api; }

}  // namespace Engine::Gl
