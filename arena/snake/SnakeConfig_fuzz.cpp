// Hostile snake tuning: any SnakeConfig and SnakeViewConfig text goes through
// loading, OnInit and the cross check, then one snake is laid out and ticked
// for 120 frames with boost and steering. Nothing may crash, hang or leave a
// non-finite position, size or weight.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "arena/data_structures/SpatialGrid.h"
#include "arena/snake/SnakeConfig.h"
#include "arena/snake/SnakeFast.h"
#include "arena/snake/SnakeGenerator.h"
#include "arena/snake/SnakeViewConfig.h"
#include "engine/core/Log.h"
#include "engine/io/Json.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

bool Finite(float v) { return std::isfinite(v); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Engine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;
    // The two texts are split at the first NUL byte; the byte after it picks the layout.
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const std::size_t split = all.find('\0');
    const std::string_view configText = all.substr(0, split);
    const std::string_view viewText = split == std::string_view::npos ? std::string_view{} : all.substr(split + 1);
    const std::uint8_t choice = size > 0 ? data[size - 1] : 0;

    Arena::SnakeConfig config;
    Arena::SnakeViewConfig viewConfig;
    (void)Engine::Json::ReadOver(configText, config);
    (void)Engine::Json::ReadOver(viewText, viewConfig);
    config.OnInit();
    viewConfig.OnInit();

    DataStructures::SpatialGrid grid(-20000.0f, -20000.0f, 40000.0f, 40000.0f, 1000.0f, 1000.0f, 8);
    Arena::SnakeFast snake;
    snake.ResetSnake();
    snake.SetSnakeConfig(&config);
    snake.SetSnakeViewConfig(&viewConfig);
    snake.EarlyInitialize();
    const int length = config.GetSnakeLengthFromWeight(static_cast<float>(choice) * 20.0f);
    Arena::SnakeGenerator::MakeStraightLine(&grid, config, viewConfig, snake, {0.0f, 0.0f}, 0.3f, length,
                                            choice % 2 == 0 ? length : 1);
    snake.SetSpatialGrid(&grid);
    snake.Initialize(0.0f, nullptr);
    snake.CalculateWeightBasedOnSize();
    snake.SetIsPlayer(choice % 3 == 0);
    snake.SetWeight(static_cast<float>(choice) * 25.0f);

    for (int frame = 0; frame < 120; ++frame) {
        snake.Steering(static_cast<float>(frame % 7) - 3.0f);
        if ((frame / 20) % 2 == 0) snake.Accelerate();
        snake.SnakeFixedUpdate(1.0f / 60.0f, 0.0f);
        snake.SnakeUpdate(1.0f / 60.0f);
        Check(snake.NumBodyPoints() >= config.minSnakeLength || snake.NumBodyPoints() == length + 1);
        Check(Finite(snake.WeightScore()) && Finite(snake.Size()) && Finite(snake.SpeedFactor()));
        Check(Finite(snake.HeadTraveledForNextSwap()));
        for (int i = 0; i < snake.NumBodyPoints(); ++i) {
            const Arena::SnakePoint& p = *snake.Body()[static_cast<std::size_t>(i)];
            Check(Finite(p.posX) && Finite(p.posY) && Finite(p.Angle()));
        }
    }
    snake.Dispose();
    return 0;
}
