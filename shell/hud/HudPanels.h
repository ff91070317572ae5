#pragma once
// The two HUD panels that exist in an old and a new form, as the HUD picks
// and drives them: the minimap, refreshed on its own timer from the HUD's
// update, and the leaderboard, which runs itself once shown.
#include "engine/core/TypeInfo.h"

namespace Engine {
class SceneObject;
}

namespace Shell {

class IMinimap {
    SA_INTERFACE(IMinimap, "Shell.IMinimap")

public:
    virtual ~IMinimap() = default;
    virtual Engine::SceneObject* sceneObject() const = 0;
    // The play state's time step.
    virtual void MinimapUpdate(float dt) = 0;
};

class ILeaderboard {
    SA_INTERFACE(ILeaderboard, "Shell.ILeaderboard")

public:
    virtual ~ILeaderboard() = default;
    virtual Engine::SceneObject* sceneObject() const = 0;
};

}  // namespace Shell
