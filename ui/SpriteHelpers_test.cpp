// Sprite flip-books per direction and end rule, sorting layers by id, and the
// scale pulse.
#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Image.h"
#include "ui/RendererSortingLayer.h"
#include "ui/ScaleAnimator.h"
#include "ui/SpritesAnimation.h"

namespace Framework::Graphics {
namespace {

using Dir = SpritesAnimation::AnimationDirection;

// Builds animations over a shared strip of sprites. The renderer field follows the latest
// animation made, while the completion counter is shared by all animations of a test, so a test
// with several of them has to reset it or allow for the others.
class SpritesAnimationTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        texture = std::make_unique<Engine::Texture2D>(16, 1);
        // One sprite per texel column gives each frame index its own sprite, so comparing pointers
        // is enough to tell which frame is shown.
        for (int i = 0; i < 16; ++i) {
            frames.push_back(Engine::Sprite::Create(texture.get(), {static_cast<float>(i), 0, 1, 1}, {0.5f, 0.5f}));
        }
    }
    // The sprites were created from the texture, so they go first, and both go before the engine
    // is torn down.
    void TearDown() override {
        frames.clear();
        texture.reset();
        EngineFixture::TearDown();
    }

    SpritesAnimation* Animation(int count, Dir dir, int frame, bool loop = true) {
        Engine::SceneObject* o = Engine::SceneObject::Create("Anim");
        renderer = o->AddComponent<Engine::SpriteRenderer>();
        SpritesAnimation* a = o->AddComponent<SpritesAnimation>();
        for (int i = 0; i < count; ++i) a->sprites.emplace_back(frames[static_cast<std::size_t>(i)].get());
        a->direction = dir;
        a->loop = loop;
        // The sprites must be in the list by now, because the frame is clamped to their number: 99
        // with ten sprites becomes 9, while with none it is stored as given.
        a->SetCurrentFrame(frame);
        a->Play();
        a->onAnimationComplete.Add(Engine::Delegate::Of(this, [this] { ++completions; }));
        return a;
    }

    std::unique_ptr<Engine::Texture2D> texture;
    std::vector<std::unique_ptr<Engine::Sprite>> frames;
    Engine::SpriteRenderer* renderer = nullptr;
    int completions = 0;
};

// Each row turns time into frames at 30 per second: 0.05 s is 1.5 frames, so two such steps
// advance 3 in all. In ping-pong, running over the top uses up the step without a completion. In
// the last row 4 + 1 passes the top and stays on 4, then 4 - 5 = -1 passes the bottom, which
// completes and stops on 0.
TEST_F(SpritesAnimationTest, DirectionTable) {
    struct Row {
        int count;
        Dir dir;
        int start;
        bool loop;
        std::vector<float> steps;  // frame times at 30 fps
        int frame;
        int completions;
        bool playing;
        const char* what;
    } rows[] = {
        {10, Dir::Forward, 0, true, {1.0f / 3.0f}, 0, 1, true, "ten frames in a third of a second wrap once"},
        {10, Dir::Forward, 0, true, {0.05f}, 1, 0, true, "1.5 frames owed: one advanced"},
        {10, Dir::Forward, 0, true, {0.05f, 0.05f}, 3, 0, true, "the owed half is kept"},
        {10, Dir::Forward, 8, false, {2.0f / 30.0f}, 9, 1, false, "non-looping forward stops on the last frame"},
        {10, Dir::Reverse, 0, true, {1.0f / 30.0f}, 9, 1, true, "reverse from 0 wraps to n - 1"},
        {10, Dir::Reverse, 5, true, {2.0f / 30.0f}, 3, 0, true, "reverse steps down"},
        {10, Dir::Reverse, 0, false, {1.0f / 30.0f}, 9, 1, false, "non-looping reverse stops on n - 1"},
        {5, Dir::PingPong, 4, true, {1.0f / 30.0f}, 4, 0, true, "ping-pong top repeats the last frame"},
        {5, Dir::PingPong, 4, true, {1.0f / 30.0f, 1.0f / 30.0f}, 3, 0, true, "then turns down"},
        {5, Dir::PingPong, 1, true, {1.0f / 30.0f, 1.0f / 30.0f}, 3, 0, true, "ping-pong climbs"},
        {5, Dir::PingPong, 4, false, {1.0f / 30.0f, 5.0f / 30.0f}, 0, 1, false,
         "non-looping ping-pong stops on 0 after the bottom turn"},
    };
    for (const Row& r : rows) {
        // Every row makes a new animation in the same fixture, so the counter restarts here.
        // Updates are called directly and no frame is stepped, so the animations of earlier rows
        // stand still and cannot add to it.
        completions = 0;
        SpritesAnimation* a = Animation(r.count, r.dir, r.start, r.loop);
        for (float dt : r.steps) a->UpdateAnimation(dt);
        EXPECT_EQ(a->CurrentFrame(), r.frame) << r.what;
        EXPECT_EQ(completions, r.completions) << r.what;
        EXPECT_EQ(a->IsPlaying(), r.playing) << r.what;
        EXPECT_EQ(renderer->GetSprite(), frames[static_cast<std::size_t>(r.frame)].get()) << r.what;
    }
}

// The two ends differ. The top shows its frame a second time, but the looping bottom goes from 0
// straight to 1, so 0 is not repeated. A full trip down and up counts as one completion, reported
// at the bottom.
TEST_F(SpritesAnimationTest, PingPongBottomTurnsStraightToFrameOne) {
    SpritesAnimation* a = Animation(5, Dir::PingPong, 4);
    a->UpdateAnimation(1.0f / 30.0f);  // top: stays on 4, now moving down
    a->UpdateAnimation(4.0f / 30.0f);  // 4 - 4 = 0
    EXPECT_EQ(a->CurrentFrame(), 0);
    EXPECT_EQ(completions, 0);
    a->UpdateAnimation(1.0f / 30.0f);  // -1: the bottom
    EXPECT_EQ(a->CurrentFrame(), 1);
    EXPECT_EQ(completions, 1);
}

TEST_F(SpritesAnimationTest, FramesClampAndAnEmptyAnimationDoesNothing) {
    SpritesAnimation* a = Animation(10, Dir::Forward, 99);
    EXPECT_EQ(a->CurrentFrame(), 9);
    a->SetCurrentFrame(-4);
    EXPECT_EQ(a->CurrentFrame(), 0);
    EXPECT_EQ(a->TotalFrames(), 10);

    SpritesAnimation* empty = Animation(0, Dir::PingPong, 3);
    EXPECT_EQ(empty->CurrentFrame(), 3) << "no sprites: stored as given";
    for (Dir d : {Dir::Forward, Dir::Reverse, Dir::PingPong}) {
        empty->direction = d;
        // One second is 30 frames, enough to pass an end in any direction if there were sprites.
        // With none, the frame, the counter and the playing state must all stay untouched.
        empty->UpdateAnimation(1.0f);
    }
    EXPECT_EQ(empty->CurrentFrame(), 3);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(empty->IsPlaying());
    // The ten-frame animation above also runs in these steps and shares the counter, so zero holds
    // only while they move it by fewer than ten frames from 0.
    Step(3);  // the frame loop's own steps too
    EXPECT_EQ(completions, 0);
}

TEST_F(SpritesAnimationTest, PlaysOnStartThroughTheFrameLoopAndStopsWhenAsked) {
    SpritesAnimation* a = Animation(10, Dir::Forward, 2);
    // Stopping before the first frame shows that it is the start that plays the animation again,
    // not the Play call made by the helper.
    a->Stop();
    Step(1);  // start: playOnStart plays again
    EXPECT_TRUE(a->IsPlaying());
    Step(4, 1.0f / 30.0f);
    // Four frames from 2 reach 6, and the bound of 5 still holds if one of them is owed.
    EXPECT_GE(a->CurrentFrame(), 5);
    a->Stop();
    const int shown = a->CurrentFrame();
    Step(4, 1.0f / 30.0f);
    EXPECT_EQ(a->CurrentFrame(), shown);
    EXPECT_EQ(renderer->GetSprite(), frames[static_cast<std::size_t>(shown)].get());
}

TEST_F(SpritesAnimationTest, ShowsOnAnImageWhenThereIsNoSpriteRenderer) {
    Engine::SceneObject* o = Engine::SceneObject::Create("UIAnim", nullptr, true, true);
    auto* image = o->AddComponent<Engine::Image>();
    auto* a = o->AddComponent<SpritesAnimation>();
    a->sprites.emplace_back(frames[0].get());
    a->sprites.emplace_back(frames[1].get());
    a->Play();
    a->UpdateAnimation(1.0f / 30.0f);
    EXPECT_EQ(image->GetSprite(), frames[1].get());
}

TEST_F(SpritesAnimationTest, SortingLayerAppliesTheIdAndOrder) {
    Engine::SortingLayer::SetLayers({{0, "Default"}, {7, "Effects"}});
    // The object is created inactive so that the layer and order are set before the component
    // wakes in SetActive(true). The layer table comes earlier still, since the name "Effects"
    // becomes id 7 through it.
    Engine::SceneObject* o = Engine::SceneObject::Create("Sorted", nullptr, false);
    auto* r = o->AddComponent<Engine::SpriteRenderer>();
    auto* s = o->AddComponent<RendererSortingLayer>();
    s->sortingLayer = SortingLayerAndOrderField("Effects", 12);
    o->SetActive(true);
    EXPECT_EQ(r->SortingLayerID(), 7);
    EXPECT_EQ(r->SortingOrder(), 12);
    RendererSortingLayer::Apply(nullptr, 1, 1);  // no renderer: nothing
    // The layer table is global, so it is put back for the tests that run later.
    Engine::SortingLayer::ResetToProjectLayers();
}

TEST_F(SpritesAnimationTest, ScalePulse) {
    Engine::SceneObject* o = Engine::SceneObject::Create("Pulse");
    auto* p = o->AddComponent<Animations::ScaleAnimator>();
    p->Apply(0.0f);
    EXPECT_FLOAT_EQ(o->GetTransform()->LocalScale().x, 0.5f);
    EXPECT_FLOAT_EQ(o->GetTransform()->LocalScale().z, 0.5f);
    // The wave has an angular speed of 5, so it repeats after 2 * pi / 5 seconds. It starts at its
    // middle, 0.5, peaks at 1 a quarter period later and is back at 0.5 after a whole one.
    const float period = 2.0f * std::numbers::pi_v<float> / 5.0f;
    EXPECT_NEAR(period, 1.2566f, 1e-4f);
    p->Apply(period / 4.0f);
    EXPECT_NEAR(o->GetTransform()->LocalScale().y, 1.0f, 1e-5f);
    p->Apply(period);
    EXPECT_NEAR(o->GetTransform()->LocalScale().y, 0.5f, 1e-5f);

    p->uniformScale = false;
    p->xAxisSettings.range = RangedFloat(2.0f);
    p->yAxisSettings.range = RangedFloat(1.0f, 3.0f);
    // A phase of a quarter turn puts the y wave at its peak at time 0: the middle of 1..3 is 2,
    // plus half the span, 1, gives 3. The z axis keeps its default settings and so starts at 0.5.
    p->yAxisSettings.phase = std::numbers::pi_v<float> / 2.0f;
    p->Apply(0.0f);
    EXPECT_FLOAT_EQ(o->GetTransform()->LocalScale().x, 2.0f) << "single value";
    EXPECT_NEAR(o->GetTransform()->LocalScale().y, 3.0f, 1e-5f) << "phase shifts the wave";
    EXPECT_NEAR(o->GetTransform()->LocalScale().z, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace Framework::Graphics
