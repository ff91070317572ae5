#pragma once
// The skin of one snake in play: a catalogue skin and an optional hat. Taken
// from the process-wide pool, filled by the caller, and returned when the
// snake is disposed; a second return is logged and ignored.
#include <memory>
#include <string>
#include <vector>

#include "arena/data_structures/ObjectsPool.h"
#include "engine/core/Object.h"

namespace Shell {
class SkinDef;
class HatChallenge;
}  // namespace Shell
namespace Game::Scripts::Data {
class BotInfo;
}

namespace Arena {

class RuntimeSnakeSkin final : public DataStructures::IObjectsPoolItem {
public:
    using Pool = DataStructures::ObjectsPoolWithNotification<RuntimeSnakeSkin>;
    static constexpr int ReadyInstances = 10;

    RuntimeSnakeSkin() = default;

    Engine::Ref<Shell::SkinDef> skinDef;
    // Owned by the hat challenge set, which lives for the whole process.
    Shell::HatChallenge* hat = nullptr;

    bool InPool() const override { return _inPool; }
    void SetInPool(bool value) override { _inPool = value; }
    void Spawned() override {}
    void Despawned() override {
        skinDef = nullptr;
        hat = nullptr;
    }

    void CopyFromBotInfo(const Game::Scripts::Data::BotInfo& botInfo);
    std::string ToString() const;

    // The shared pool, made with 10 ready instances at first use.
    static Pool& pool();
    // A fresh pool of 10. Skins still out in snakes belong to the pool they
    // came from, which stays alive, so returning one later is safe.
    static void InitStatic();

private:
    bool _inPool = false;
};

}  // namespace Arena
