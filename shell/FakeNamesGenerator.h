#pragma once
// The arena's bot names over FakeNames, for the service registry.
#include <string>

#include "arena/world/GameModeServices.h"
#include "engine/scene/Component.h"
#include "shell/FakeNames.h"

namespace Shell {

class FakeNamesGenerator : public Engine::Behaviour, public Arena::IBotNameGenerator {
    SA_COMPONENT(FakeNamesGenerator, "Shell.FakeNamesGenerator", Engine::Behaviour, Arena::IBotNameGenerator)

public:
    FakeNamesGenerator() = default;
    FakeNamesGenerator(const FakeNamesGenerator& other) : Engine::Behaviour(other) {}

    std::string GetRandom() override { return FakeNames::GetRandom(); }
};

}  // namespace Shell
