#pragma once
// The profile's tests: a fixture whose Start() is a new run of the game (the
// shared variables and the level asset as a fresh process has them, a new
// profile asset with the game's containers), and the bytes of hand-made files.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "engine/io/Files.h"
#include "engine/testing/EngineFixture.h"
#include "framework/FrameworkStartup.h"
#include "shared_data/variables/GameVariable.h"
#include "shared_data/variables/SharedVars.h"
#include "shell/FakeNames.h"
#include "shell/profile/PlayerData.h"

namespace Shell::Testing {

using SharedDataSystem::Variables::Generated::SharedVars;

inline void AppendInt32(Engine::Bytes& b, std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

inline void AppendText(Engine::Bytes& b, std::string_view text) { b.insert(b.end(), text.begin(), text.end()); }

// The version, then each block with its true length.
inline Engine::Bytes ProfileBytes(std::int32_t version, std::initializer_list<std::string_view> blocks) {
    Engine::Bytes b;
    AppendInt32(b, version);
    for (std::string_view block : blocks) {
        AppendInt32(b, static_cast<std::int32_t>(block.size()));
        AppendText(b, block);
    }
    return b;
}

class PlayerDataTest : public Engine::Testing::EngineFixture {
protected:
    void Register(Engine::Runtime& rt) override { Framework::RegisterStartupHooks(rt); }
    void SetUp() override {
        EngineFixture::SetUp();
        FakeNames::ResetStatics();
    }
    void TearDown() override {
        profile.reset();
        levelAsset.reset();
        SharedVars::ResetStatics();
        FakeNames::ResetStatics();
        EngineFixture::TearDown();
    }

    // A new run of the game with its profile enabled, not yet loaded.
    PlayerData& Start() {
        profile.reset();
        SharedVars::ResetStatics();
        SharedVars::_InitVars();
        levelAsset = std::make_unique<SharedDataSystem::IntVariable>(1);
        levelAsset->SetName("PlayerLevel");
        levelAsset->OnEnable();
        profile = std::make_unique<PlayerData>();
        profile->UseGameContainers(levelAsset.get());
        profile->OnEnable();
        return *profile;
    }
    PlayerData& StartLoaded() {
        PlayerData& p = Start();
        p.LoadData();
        return p;
    }

    std::string File() const { return TempDir() + "/data/profile.dat"; }
    Engine::Bytes FileBytes() const { return Engine::ReadFile(File()).bytes; }
    void WriteFile(const Engine::Bytes& bytes) { ASSERT_TRUE(Engine::WriteFile(File(), bytes).Ok()); }

    std::unique_ptr<SharedDataSystem::IntVariable> levelAsset;
    std::unique_ptr<PlayerData> profile;
};

}  // namespace Shell::Testing
