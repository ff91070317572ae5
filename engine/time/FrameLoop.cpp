/*
 * Keeps one process-wide, non-owning pointer to the current loop, null until SetCurrent runs.
 */
#include "engine/time/FrameLoop.h"

namespace Engine {

namespace {
IFrameLoop* g_current = nullptr;
}  // namespace

IFrameLoop* IFrameLoop::CurrentOrNull() { return g_current; }
void IFrameLoop::SetCurrent(IFrameLoop* loop) { g_current = loop; }

}  // namespace Engine
