#pragma once
// The graphics API the renderer draws with, as it reported it when a display
// was attached: "OpenGLES2" with a GL context, "Null" without. Device reads it.
#include <string>

namespace Engine::Gpu {

std::string GraphicsApi();
void SetGraphicsApi(std::string name);

}  // namespace Engine::Gpu
