/*
 * Gives montage tests a running engine with pooling, fixed random numbers and small assets made in
 * memory. Register adds the hooks and the animation template, SetUp then builds the pool manager
 * and the sprites, and tests ask for frames and clips as they need them. What the helpers return
 * is a plain pointer or reference to something the fixture owns, so it must not be used after
 * TearDown.
 */
#pragma once
// Test support of the montage layer (tests only): the start-up hooks it needs,
// an active pool manager, a pooled sprite-sequence template, frames, clips.
#include <memory>
#include <string>
#include <vector>

#include "audio_montage/AudioMontageStartup.h"
#include "audio_montage/audio/AudioPlayer.h"
#include "engine/audio/AudioClip.h"
#include "engine/io/Files.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/AudioCapture.h"
#include "engine/testing/EngineFixture.h"
#include "framework/FrameworkStartup.h"
#include "framework/pooling/PoolManager.h"
#include "framework/utils/RandomHelper.h"
#include "ui/SpritesAnimation.h"

namespace Krax::Testing {

// Derived fixtures should release their own effects before calling this TearDown, which frees the
// sprites and clips those effects use.
class MontageFixture : public Engine::Testing::EngineFixture {
protected:
    static constexpr const char* kAnimationTemplate = "KraxTest/Animation";

    void Register(Engine::Runtime& rt) override {
        Framework::RegisterStartupHooks(rt);
        ::AudioMontage::RegisterStartupHooks(rt);
        Framework::ObjectPooling::PoolManager::RegisterStartupHooks(rt);
        Engine::Templates::Register(kAnimationTemplate, [] {
            auto* root = Engine::SceneObject::Create("KraxAnimation");
            root->AddComponent<Framework::ObjectPooling::PoolObject>();
            root->AddComponent<Engine::SpriteRenderer>();
            root->AddComponent<Framework::Graphics::SpritesAnimation>()->_playOnStart = false;
            return root;
        });
    }
    void SetUp() override {
        EngineFixture::SetUp();
        // A fixed seed makes random picks repeat from run to run, so a failing draw can be
        // reproduced.
        Framework::Utils::RandomHelper::SetSeed(33);
        pools = Engine::SceneObject::Create("Pools");
        pools->AddComponent<Framework::ObjectPooling::PoolManagerEngine>();
        texture = std::make_unique<Engine::Texture2D>(8, 1);
        for (int i = 0; i < 8; ++i)
            frames.push_back(Engine::Sprite::Create(texture.get(), {static_cast<float>(i), 0, 1, 1}, {0.5f, 0.5f}));
    }
    void TearDown() override {
        // Destruction runs against the order of creation: the pools first, then the sprites, then
        // the texture they were created from.
        Engine::DestroyImmediate(pools);
        frames.clear();
        texture.reset();
        clips.clear();
        EngineFixture::TearDown();
    }

    // Tests also pass this template's scene object to PoolManager::GetPool to find the pool its
    // instances come from.
    static Framework::Graphics::SpritesAnimation* AnimationTemplate() {
        return Engine::Templates::Get(kAnimationTemplate)->GetComponent<Framework::Graphics::SpritesAnimation>();
    }
    std::vector<Engine::Ref<Engine::Sprite>> Frames(int count) const {
        std::vector<Engine::Ref<Engine::Sprite>> out;
        // The count must not exceed the 8 sprites made in SetUp, as the index is not checked; 0
        // gives an empty list, which serves as malformed data.
        for (int i = 0; i < count; ++i) out.emplace_back(frames[static_cast<std::size_t>(i)].get());
        return out;
    }
    // Every tone carries the same name, so tell clips apart by pointer. The pointer stays valid as
    // more are added, because the vector holds owning pointers and not the clips themselves.
    Engine::AudioClip* Tone(float hz, float seconds) {
        clips.push_back(Engine::AudioClip::FromPcm("Sounds/tone", Engine::Testing::SinePcm(hz, seconds)));
        return clips.back().get();
    }
    Engine::AudioClip* Generated(const char* path) {
        const Engine::FileReadResult read = Engine::ReadFile(Engine::Testing::GeneratedAssetPath(path));
        // The expectations here do not end the test, so a caller may receive null after a failed
        // load.
        EXPECT_TRUE(read.Ok()) << read.Describe();
        std::string error;
        clips.push_back(Engine::AudioClip::FromBytes(path, read.bytes, error));
        EXPECT_NE(clips.back(), nullptr) << error;
        return clips.back().get();
    }

    Engine::SceneObject* pools = nullptr;
    std::unique_ptr<Engine::Texture2D> texture;
    std::vector<std::unique_ptr<Engine::Sprite>> frames;
    std::vector<std::unique_ptr<Engine::AudioClip>> clips;
};

}  // namespace Krax::Testing
