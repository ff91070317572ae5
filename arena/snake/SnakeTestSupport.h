#pragma once
// Fixed tuning for the snake tests, read from arena/snake/testdata (so a
// retune of the shipped settings moves no test): spacing 10, speed 100, a
// weight table 0, 10, 20 ... (entry i = 10 i), a burn of 10 per second, size
// 40 .. 100 .. 150.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "arena/data_structures/RenderPoint.h"
#include "arena/snake/SnakeConfig.h"
#include "arena/snake/SnakeFast.h"
#include "arena/snake/SnakeInterfaces.h"
#include "arena/snake/SnakePoint.h"
#include "arena/snake/SnakeViewConfig.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"

namespace Arena::Testing {

inline std::string SourcePath(const std::string& relative) {
    const char* root = std::getenv("SA_SOURCE_DIR");
    return std::string(root != nullptr ? root : ".") + "/" + relative;
}

template <typename T>
bool LoadTuning(const std::string& file, T& out) {
    const auto text = Engine::ReadText(SourcePath(file));
    if (!text.Ok()) {
        ADD_FAILURE() << "cannot read " << file;
        return false;
    }
    const auto result = Engine::Json::ReadOver(text.text, out);
    EXPECT_TRUE(result.Ok()) << file << ": " << result.Describe();
    out.OnInit();
    return result.Ok();
}

struct TestTuning {
    SnakeConfig config;
    SnakeViewConfig viewConfig;

    TestTuning() {
        LoadTuning("arena/snake/testdata/SnakeConfig.json", config);
        LoadTuning("arena/snake/testdata/SnakeViewConfig.json", viewConfig);
    }
};

// A view that draws nothing unless a test says so.
class FakeView : public ISnakeView {
public:
    bool inView = false;
    int smoothedLastIndex = 0;
    int renderPoints = 0;
    bool textureGrowFromHead = false;
    DataStructures::RenderPoint first;
    DataStructures::RenderPoint last;
    int spawned = 0;
    int despawned = 0;
    int nameUpdates = 0;
    RuntimeSnakeSkin* skin = nullptr;

    bool IsInView() const override { return inView; }
    int SmoothedLastSnakePointIndex() const override { return smoothedLastIndex; }
    int NumRenderPoints() const override { return renderPoints; }
    const DataStructures::IPoint* FirstRenderPoint() const override { return renderPoints > 0 ? &first : nullptr; }
    const DataStructures::IPoint* LastRenderPoint() const override { return renderPoints > 0 ? &last : nullptr; }
    bool TextureGrowFromHead() const override { return textureGrowFromHead; }
    void OnSnakeSpawned() override { ++spawned; }
    void OnSnakeDespawned() override { ++despawned; }
    void SetSkin(RuntimeSnakeSkin* s, ISnake*) override { skin = s; }
    void UpdateName() override { ++nameUpdates; }
};

class FakeFood : public IEatTarget {
public:
    Engine::Vector2 position;
    float size = 10.0f;
    float value = 1.0f;
    bool remains = false;
    bool applyEatCombo = true;

    Engine::Vector2 Position() const override { return position; }
    float Size() const override { return size; }
    float Value() const override { return value; }
    bool IsRemains() const override { return remains; }
    bool ApplyEatCombo() const override { return applyEatCombo; }
};

// A snake of n points in a line from the head at `head` heading along
// `angle`, one spacing apart, all unfolded; configured and initialised as the
// world does it.
inline void LayOut(SnakeFast& snake, TestTuning& tuning, int n, Engine::Vector2 head = {0.0f, 0.0f},
                   float angle = 0.0f, float spacing = 10.0f) {
    snake.ResetSnake();
    snake.SetSnakeConfig(&tuning.config);
    snake.SetSnakeViewConfig(&tuning.viewConfig);
    snake.EarlyInitialize();
    const Engine::Vector2 dir{std::cos(angle), std::sin(angle)};
    for (int i = 0; i < n; ++i) {
        SnakePoint* p = Pools::snakePart().Get();
        p->spawning = false;
        p->SetPosition({head.x - dir.x * spacing * static_cast<float>(i), head.y - dir.y * spacing * static_cast<float>(i)});
        p->SetPrevPos(p->Position());
        p->SetHeadAngle(angle);
        snake.AddTailPoint(p);
    }
    snake.Initialize(0.0f, nullptr);
}

}  // namespace Arena::Testing
