#pragma once
// What a reward screen asks of the horns counter it shows (the main menu's
// horns panel): no refresh of its own while a reward is being shown, and the
// count brought up to date with its claim effect when the screen says so.
#include "engine/core/TypeInfo.h"

namespace Shell {

class IHornsCounter {
    SA_INTERFACE(IHornsCounter, "Shell.IHornsCounter")

public:
    virtual ~IHornsCounter() = default;
    virtual void SetAutoRefresh(bool enabled) = 0;
    virtual void UpdateAnimated() = 0;
};

}  // namespace Shell
