#pragma once
// The old world's emulated online board: about 500 players of whom 50 made-up
// rows are shown with the player's own row ("fake me", whose length the old
// world writes). The made-up lengths drift every 1.5 s, the board's size
// wanders between 470 and 530, and the player's rank below the shown rows is
// estimated from the player's length. The 50 rows are made again at a
// world's reset once 90 s have passed since they were last made.
#include <memory>
#include <string>
#include <vector>

#include "arena/world/IScores.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "gameplay/floor/GroundStyles.h"
#include "shared_data/variables/GameVariable.h"

namespace Arena {
class IBotNameGenerator;
class IPlayerProfile;
}  // namespace Arena

namespace Shell {

class Scores : public Engine::Behaviour, public IScores {
    SA_COMPONENT(Scores, "Shell.Scores", Engine::Behaviour, IScores)

public:
    static constexpr int FakeEntries = 50;
    static constexpr float MinFakeLength = 75.0f;
    static constexpr float MaxFakeLength = 325.0f;
    static constexpr float NumSnakesUpdatePeriod = 0.5f;
    static constexpr float LeaderboardUpdatePeriod = 1.5f;
    static constexpr float NumSnakesChangeChance = 0.33f;

    Scores();
    // A copy has the same settings and an empty board.
    Scores(const Scores& other);
    ~Scores() override;

    Engine::Ref<Gameplay::GameColorsDef> colorsDef;
    // The player's rank; without a variable the board keeps it itself.
    SharedDataSystem::IntVarReference playerRank;
    float globalRebuildLeaderboardInterval = 90.0f;

    // numSnakes in 484..515, both timers 0, then buildLeaderboard.
    void reset();
    // The 50 rows and the player's last when the rebuild time has come, else one drift step.
    void buildLeaderboard();
    // Drift of the made-up lengths, order, and the player's rank.
    void EmulateLeaderboardDynamic();
    // The old snake's weight score (the world's constants' tables, n capped at 411).
    static int getScore(int numParts, float foodValue);
    // The timers of one frame (Update passes the engine frame time).
    void Tick(float dt);

    int NumSnakes() const { return numSnakes; }
    void SetNumSnakes(int n) { numSnakes = n; }
    // The services it reads, when set before use rather than resolved.
    void SetNameGenerator(Arena::IBotNameGenerator* names) { _names = names; }
    void SetPlayerProfile(Arena::IPlayerProfile* profile) { _playerData = profile; }

    // --- IScores ---
    void Reset() override { reset(); }
    // The old board has no live snakes.
    void AddSnake(Arena::ISnake* /*snake*/, bool /*isPlayer*/) override {}
    bool IsSnakeLeader(Arena::ISnake* /*snake*/) const override { return false; }
    void SetPlayerSnakeLength(float snakeLength) override { _fakeMe->SetSnakeLength(snakeLength); }
    int PlayerRank() const override;
    void SetPlayerRank(int rank);
    const std::vector<ScoreDataEntry*>& ScoreItems() const override { return _leaderboard; }
    ScoreDataEntry* PlayerItem() const override { return _fakeMe.get(); }
    // The board keeps its own order.
    void Sort() override {}

protected:
    void Update() override;

private:
    void SortRows();
    ScoreDataEntry* TakeFake(std::size_t index);
    const std::string& ProfileName();

    int numSnakes = 500;
    std::vector<ScoreDataEntry*> _leaderboard;
    std::vector<std::unique_ptr<ScoreDataEntry>> _fakes;
    std::unique_ptr<ScoreDataEntry> _fakeMe;
    std::vector<int> _keys;
    float updateInterval = 0.0f;
    float leaderboardInterval = 0.0f;
    float nextRebuildTime = 0.0f;
    Arena::IPlayerProfile* _playerData = nullptr;
    Arena::IBotNameGenerator* _names = nullptr;
    int _playerRank = 1000;
    std::string _profileName;
};

}  // namespace Shell
