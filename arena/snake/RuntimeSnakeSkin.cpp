#include "arena/snake/RuntimeSnakeSkin.h"

#include "arena/data/GameplayConstants.h"
#include "engine/core/Format.h"

namespace Arena {

namespace {

struct SkinPools {
    std::unique_ptr<RuntimeSnakeSkin::Pool> current;
    // Pools replaced by InitStatic: their instances may still be held by snakes.
    std::vector<std::unique_ptr<RuntimeSnakeSkin::Pool>> retired;
};

SkinPools& Pools() {
    // Held through a pointer: skins still out at exit stay valid.
    static auto* pools = new SkinPools();
    return *pools;
}

std::unique_ptr<RuntimeSnakeSkin::Pool> MakePool() {
    return std::make_unique<RuntimeSnakeSkin::Pool>(RuntimeSnakeSkin::ReadyInstances);
}

}  // namespace

void RuntimeSnakeSkin::CopyFromBotInfo(const Game::Scripts::Data::BotInfo& botInfo) {
    skinDef = botInfo.skinDef;
    hat = botInfo.hat;
}

std::string RuntimeSnakeSkin::ToString() const {
    return Engine::Format("RuntimeSnakeSkin(inPool={0}, hat={1})", _inPool, hat != nullptr);
}

RuntimeSnakeSkin::Pool& RuntimeSnakeSkin::pool() {
    SkinPools& pools = Pools();
    if (!pools.current) pools.current = MakePool();
    return *pools.current;
}

void RuntimeSnakeSkin::InitStatic() {
    SkinPools& pools = Pools();
    if (pools.current) pools.retired.push_back(std::move(pools.current));
    pools.current = MakePool();
}

}  // namespace Arena
