/*
 * Holds one process-wide name, "Null" until set, built on first use and read as a copy.
 */
#include "engine/gpu/GraphicsApi.h"

#include <utility>

namespace Engine::Gpu {

namespace {
std::string& Current() {
    static std::string api = "Null";
    return api;
}
}  // namespace

std::string GraphicsApi() { return Current(); }
void SetGraphicsApi(std::string name) { Current() = std::move(name); }

}  // namespace Engine::Gpu
