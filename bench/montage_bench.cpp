// The montage layer's per-frame cost, as shares of a 60 Hz frame (16.67 ms):
// a three-range spectral-flux Process of the beat detector (its spectrum read
// included) on a playing track, and a montage frame (10 meme texts, 3
// overlays and 5 animated effects updated by their managers, with the beat
// value read; also timed together with the engine frame that runs the texts'
// colours and the sequences). Heap allocations of the montage's own work per
// warm frame are reported; both must be 0.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "audio_montage/AudioMontageStartup.h"
#include "audio_montage/audio/AudioPlayer.h"
#include "audio_montage/krax/KraxBackgroundEffects.h"
#include "audio_montage/krax/KraxBeatDetector.h"
#include "audio_montage/krax/KraxManager.h"
#include "audio_montage/krax/KraxTextEffects.h"
#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/AudioCapture.h"
#include "engine/testing/TempFolder.h"
#include "framework/FrameworkStartup.h"
#include "framework/pooling/PoolManager.h"
#include "framework/view/SpriteFullscreenResize.h"
#include "ui/SpritesAnimation.h"

namespace {

using Clock = std::chrono::steady_clock;
// In milliseconds, for the shares; the float below is the same frame in seconds, for the steps.
constexpr double kFrameMs = 1000.0 / 60.0;
constexpr float kFrame = 1.0f / 60.0f;

// Gives each benchmark its own runtime with a temporary folder and no audio output. The folder is
// declared first, so it outlives the runtime whose paths point into it.
struct Headless {
    Engine::Testing::TempFolder folder;
    std::unique_ptr<Engine::Runtime> runtime;
    Headless() {
        Engine::RuntimeOptions options;
        options.persistentDataPath = folder.Path();
        options.temporaryCachePath = folder.Path();
        options.streamingAssetsPath = folder.Path();
        runtime = std::make_unique<Engine::Runtime>(options);
        // The output is cleared before the audio system is installed, and the start-up hooks and
        // templates are registered before Start runs.
        Engine::Audio::SetOutput(nullptr);
        Engine::Audio::Install(*runtime);
        Framework::RegisterStartupHooks(*runtime);
        AudioMontage::RegisterStartupHooks(*runtime);
        Framework::ObjectPooling::PoolManager::RegisterStartupHooks(*runtime);
        Engine::Templates::Register("Bench/Animation", [] {
            auto* root = Engine::SceneObject::Create("Animation");
            root->AddComponent<Framework::ObjectPooling::PoolObject>();
            root->AddComponent<Engine::SpriteRenderer>();
            // The animation must not start by itself; the effects that use this template start it.
            root->AddComponent<Framework::Graphics::SpritesAnimation>()->_playOnStart = false;
            root->AddComponent<Framework::View::SpriteFullscreenResize>();
            return root;
        });
        Engine::Templates::Register("Bench/Text", [] {
            auto* root = Engine::SceneObject::Create("MemeText", nullptr, true, true);
            root->AddComponent<Framework::ObjectPooling::PoolObject>();
            auto* text = root->AddComponent<Engine::Text>();
            auto* anim = root->AddComponent<Engine::Animation>();
            auto clip = std::make_shared<Engine::AnimationClip>("Hold");
            // A length of 1000 seconds outlasts the run: after the texts are spawned come 240 warm
            // and 600 measured steps, or 14 seconds, so the texts are not ended by their clip.
            clip->SetLength(1000.0f);
            anim->AddClip(clip, "Hold");
            root->AddComponent<Krax::KraxTextEffect>()->_text = text;
            return root;
        });
        runtime->Start();
    }
    ~Headless() {
        runtime->RequestQuit();
        runtime.reset();
    }
    void Step() { runtime->Step(kFrame); }
};

// Times Process alone: the engine is stepped during the warm-up but not in the measured loop.
void BM_ThreeRangeProcess(benchmark::State& state) {
    Headless h;
    auto clip = Engine::AudioClip::FromPcm("Music/bench", Engine::Testing::SinePcm(150.0f, 4.0f));
    // Looping without end keeps the track playing, however long the benchmark runs.
    Framework::Audio::AudioSourceExRef music =
        Framework::Audio::AudioPlayer2D::PlayMusic(clip.get(), 1.0f, 0.0f, Framework::Audio::kInfiniteLoops);
    Krax::KraxAudioBeatDetector d(256, Engine::Audio::FFTWindow::Rectangular,
                                  Framework::Audio::BeatDetectMode::SpectralFlux, 1.0f);
    for (const auto& r : Krax::KraxLoopableSound::LoopableMusic::DefaultRanges()) d.AddDetectRange(r);
    d.SetAudioSource(music.Channel());
    // Stepping and processing in turn for 120 frames, two seconds of game time, lets the detector
    // see a moving track and fill its buffers before allocations are counted.
    for (int i = 0; i < 120; ++i) {
        h.Step();
        d.Process();
    }
    std::uint64_t allocations = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        Engine::Testing::AllocationScope scope;
        const auto start = Clock::now();
        d.Process();
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        allocations += scope.Allocations();
    }
    // Total seconds become milliseconds per call, then a percentage of the frame: 0.02 s over 2000
    // calls is 0.01 ms, or about 0.06 percent.
    state.counters["frame_share_percent"] = seconds * 1000.0 / static_cast<double>(state.iterations()) / kFrameMs * 100.0;
    // This is the sum over the whole loop, not an average, so even one allocation in 2000 calls
    // shows as 1.
    state.counters["warm_allocations"] = static_cast<double>(allocations);
    // The player was given a raw pointer to the clip, so playback stops before the clip is
    // released.
    music.Stop();
    clip.reset();
}
BENCHMARK(BM_ThreeRangeProcess)->Iterations(2000);

// Builds the full load of texts, overlays, effects and music, warms it, then times the managers'
// updates both alone and together with the engine's step.
void BM_MontageFrame(benchmark::State& state) {
    Headless h;
    Engine::Texture2D texture(8, 1);
    // This vector owns the sprites, while refs only points at them, so it is cleared last. Sprite
    // i covers the single pixel at x = i of the 8x1 texture.
    std::vector<std::unique_ptr<Engine::Sprite>> frames;
    std::vector<Engine::Ref<Engine::Sprite>> refs;
    for (int i = 0; i < 8; ++i) {
        frames.push_back(Engine::Sprite::Create(&texture, {static_cast<float>(i), 0, 1, 1}, {0.5f, 0.5f}));
        refs.emplace_back(frames.back().get());
    }
    auto* pools = Engine::SceneObject::Create("Pools");
    pools->AddComponent<Framework::ObjectPooling::PoolManagerEngine>();
    // Stays inactive until its four components are added and the text template is set, so that
    // they wake up fully configured.
    auto* world = Engine::SceneObject::Create("World", nullptr, false);
    auto* beats = world->AddComponent<Krax::KraxBeatDetector>();
    auto* manager = world->AddComponent<Krax::KraxManager>();
    auto* background = world->AddComponent<Krax::KraxBackgroundEffectManager>();
    auto* texts = world->AddComponent<Krax::KraxTextEffectManager>();
    auto* container = Engine::SceneObject::Create("Hud", nullptr, true, true);
    texts->_textEffectTemplate = Engine::Templates::Get("Bench/Text")->GetComponent<Krax::KraxTextEffect>();
    texts->_eatTextDelay = 0.0f;
    world->SetActive(true);
    // The cast gives null unless the transform is a RectTransform; the container is created with
    // the same flags as the text template's root.
    texts->SetContainer(dynamic_cast<Engine::RectTransform*>(container->GetTransform()));
    auto* animTemplate =
        Engine::Templates::Get("Bench/Animation")->GetComponent<Framework::Graphics::SpritesAnimation>();

    // Owns effects and overlays alike through their common base. Moving a unique_ptr into it does
    // not move the object, so the references taken just before stay valid until assets is cleared.
    std::vector<std::unique_ptr<Framework::ResetableSettingsAsset>> assets;
    std::vector<Engine::Ref<Krax::KraxEffectBase>> effects;
    for (int i = 0; i < 5; ++i) {
        auto e = std::make_unique<Krax::KraxEffectAnimated>();
        e->_loopAnimation = true;  // runs until the bench ends
        e->_sprites = refs;
        e->_spritesAnimationTemplate = animTemplate;
        // These assets are made directly in code, so OnEnable is called by hand, after the fields
        // it may read are set.
        e->OnEnable();
        effects.emplace_back(e.get());
        assets.push_back(std::move(e));
    }
    std::vector<Engine::Ref<Krax::KraxBackgroundEffectBase>> overlays;
    for (int i = 0; i < 3; ++i) {
        auto o = std::make_unique<Krax::KraxAnimatedBackgroundEffect>();
        // The duration is far beyond the roughly 15 seconds of game time in the run, so the three
        // overlays are still active at the last measured frame.
        o->_duration = Framework::ToggleFloat(1e6f, true);
        o->_sprites = refs;
        o->_spritesAnimationTemplate = animTemplate;
        o->OnEnable();
        overlays.emplace_back(o.get());
        assets.push_back(std::move(o));
    }
    auto clip = Engine::AudioClip::FromPcm("Music/bench", Engine::Testing::SinePcm(150.0f, 4.0f));
    auto music = std::make_unique<Krax::KraxLoopableSound>();
    music->_sounds.resize(1);
    music->_sounds[0].clip = clip.get();
    music->_sounds[0].loops = 1000;
    music->OnEnable();
    manager->PlayEffectCenter(music.get());
    for (auto& e : effects) manager->PlayEffect(e.Get(), 0.0f, 0.0f);
    // Each call gets a list of one, which leaves the random pick no choice: three different
    // overlays start, rather than perhaps the same one twice.
    for (int i = 0; i < 3; ++i) background->PlayRandomEffect({overlays[static_cast<std::size_t>(i)]});
    // 31 steps of 1/60 s make about 0.517 s, just over half a second.
    for (int i = 0; i < 31; ++i) {  // past the kill phrases' start-up delay
        manager->UpdateManager(kFrame);
        texts->UpdateManager(kFrame);
        h.Step();
    }
    // With the delay set to zero above, an update after each request lets the texts be spawned one
    // by one instead of waiting on a timer.
    for (int i = 0; i < 10; ++i) {
        texts->SpawnEatFood();
        texts->UpdateManager(kFrame);
    }
    // Warm-up and measurement share this lambda, so what is warmed is exactly what is timed.
    // DoNotOptimize keeps the compiler from dropping the unused beat value.
    auto montageFrame = [&] {
        manager->UpdateManager(kFrame);
        background->UpdateManager(kFrame);
        texts->UpdateManager(kFrame);
        benchmark::DoNotOptimize(beats->GetAnyBeatValue());
    };
    // Warm: full beat histories, every pool and list at its size.
    for (int i = 0; i < 240; ++i) {
        h.Step();
        montageFrame();
    }

    std::uint64_t allocations = 0;
    double seconds = 0.0;
    double withEngine = 0.0;
    for (auto _ : state) {
        // The texts' colour, the sequences and the sizing run in the engine's
        // frame: timed with it, as an upper bound.
        const auto frameStart = Clock::now();
        // The step comes before the allocation scope and the second clock reading, so the engine's
        // own allocations and time stay out of the montage figures; only withEngine includes the
        // step.
        h.Step();
        Engine::Testing::AllocationScope scope;
        const auto start = Clock::now();
        montageFrame();
        const auto end = Clock::now();
        seconds += std::chrono::duration<double>(end - start).count();
        withEngine += std::chrono::duration<double>(end - frameStart).count();
        allocations += scope.Allocations();
    }
    state.counters["frame_share_percent"] = seconds * 1000.0 / static_cast<double>(state.iterations()) / kFrameMs * 100.0;
    state.counters["with_engine_frame_share_percent"] =
        withEngine * 1000.0 / static_cast<double>(state.iterations()) / kFrameMs * 100.0;
    state.counters["warm_allocations"] = static_cast<double>(allocations);
    // These two counts show that the load was still there at the end: ten texts and three overlays
    // are expected. They must be read before the clean-up below empties the lists.
    state.counters["texts"] = static_cast<double>(texts->ActiveEffects().size());
    state.counters["overlays"] = static_cast<double>(background->ActiveEffects().size());
    // Order matters: the managers first let go of their running effects, then the assets reset
    // their state, and only then are the assets, the music, its clip and finally the sprites
    // freed, each after its users.
    manager->ClearAll();
    background->ClearAll();
    texts->CleanUp();
    for (auto& a : assets) a->ResetInternalState();
    music->OnInit();
    assets.clear();
    music.reset();
    clip.reset();
    frames.clear();
}
// The fixed count bounds the game time at ten measured seconds, which the long clip and overlay
// durations above rely on.
BENCHMARK(BM_MontageFrame)->Iterations(600);

}  // namespace
