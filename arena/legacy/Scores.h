#pragma once
// The older world's emulated leaderboard score of a snake: its body length
// and growth reserve turned into points.
namespace Arena {

class Scores {
public:
    static constexpr int MaxParts = 411;
    static constexpr float Offset = 16.0f;
    static constexpr float Scale = 67.0f;

    // max(0, floor((points-to-food[n] + foodValue / food-per-part[n] - 16) x 67)), n capped at 411.
    static int getScore(int numParts, float foodValue);
};

}  // namespace Arena
