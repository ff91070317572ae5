#include "engine/scene/Transform.h"

namespace Engine::Detail {
std::unique_ptr<Transform> MakeRectTransformOrNull() { return nullptr; }
}  // namespace Engine::Detail
