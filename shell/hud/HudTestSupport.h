#pragma once
// Doubles of the HUD's tests: snakes that keep the rank they are given, a
// world that hands out a chosen snake list, score service and game mode, and
// leaderboard rows built as the HUD's template builds them.
#include <memory>
#include <string>
#include <vector>

#include "arena/world/GameModeBase.h"
#include "arena/world/WorldTestDoubles.h"
#include "engine/render/FrameRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Text.h"
#include "shell/hud/LeaderboardSlot.h"

namespace Shell::Testing {

// The canvas's shared default material lives for the process: made before a
// fixture counts live objects, it is not taken for a leak of the first test.
inline void MakeProcessUiStatics() { Engine::Render::FrameRenderer::DefaultUIMaterial(); }

class RankedSnake : public Arena::Testing::FakeSnake {
public:
    RankedSnake(std::string snakeName, float length, bool player = false) {
        name = std::move(snakeName);
        weight = length;
        isPlayer = player;
    }
    int rank = 0;
    int SnakeRank() const override { return rank; }
    void SetSnakeRank(int r) override { rank = r; }
};

// A game mode that only has a field radius.
class RadiusMode : public Arena::GameModeBase {
public:
    float radius = 3500.0f;
    float FieldRadius() const override { return radius; }
    Engine::Routine Initialize(float /*startPlayerWeight*/) override { return {}; }
    std::shared_ptr<SnakeAI::SnakeBotBase> CreateSnakeAIController(Arena::ISnake* /*snake*/,
                                                                   Game::Scripts::Data::BotInfo* /*info*/) override {
        return nullptr;
    }
    Arena::ISnake* CreateSnake(Engine::Transform* /*parent*/) override { return nullptr; }
    void GenerateFoodTarget(Engine::Vector2 /*p*/, Gameplay::EatTargetsDomain* /*domain*/, float /*spawnDelay*/,
                            bool /*smooth*/) override {}
};

class HudWorld : public Arena::Testing::FakeGameWorld {
public:
    IScores* scoresData = nullptr;
    Arena::GameModeBase* mode = nullptr;
    Arena::ISnake* playerSnake = nullptr;
    IScores* ScoresData() const override { return scoresData; }
    Arena::GameModeBase* GameMode() const override { return mode; }
    Arena::ISnake* PlayerSnake() const override { return playerSnake; }
};

// A row with its texts, background, arrow and crowns as child objects.
inline LeaderboardSlot* MakeSlot(Engine::Transform* parent, int index) {
    Engine::SceneObject* row = Engine::SceneObject::Create("Slot" + std::to_string(index), parent, true, true);
    auto child = [row](const char* name) {
        return Engine::Ref<Engine::SceneObject>(Engine::SceneObject::Create(name, row->GetTransform(), false, true));
    };
    auto text = [row](const char* name) {
        Engine::SceneObject* o = Engine::SceneObject::Create(name, row->GetTransform(), true, true);
        return Engine::Ref<Engine::Text>(o->AddComponent<Engine::Text>());
    };
    LeaderboardSlot* slot = row->AddComponent<LeaderboardSlot>();
    slot->name = text("Name");
    slot->score = text("Score");
    slot->playerSlotBackground = child("PlayerBackground");
    slot->crownGold = child("CrownGold");
    slot->crownSilver = child("CrownSilver");
    slot->crownBronze = child("CrownBronze");
    slot->playerArrow = child("PlayerArrow");
    return slot;
}

}  // namespace Shell::Testing
