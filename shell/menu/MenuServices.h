#pragma once
// What the menus read of the player's profile through the service registry,
// until the profile itself is registered: the profile registers under this
// type. None registered reads as a best score of 0.
#include "engine/core/TypeInfo.h"

namespace Shell {

class IPlayerBestScore {
    SA_INTERFACE(IPlayerBestScore, "Shell.IPlayerBestScore")

public:
    virtual ~IPlayerBestScore() = default;
    virtual int BestScore() const = 0;
};

}  // namespace Shell
