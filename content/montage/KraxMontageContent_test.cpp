// The shipped montage over the generated stand-ins: every asset the
// description names is built, and in a running world (the harness the
// headless simulation and the arena mode use) a kill, the music and the
// food's pulse go through the montage managers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "arena/snake/ISnake.h"
#include "arena/world/ArenaSimulation.h"
#include "arena/world/GameWorldNew.h"
#include "arena/world/TestGameMode.h"
#include "arena/world/WorldStateData.h"
#include "audio_montage/AudioMontageStartup.h"
#include "audio_montage/krax/KraxBackgroundEffects.h"
#include "audio_montage/krax/KraxBeatDetector.h"
#include "audio_montage/krax/KraxEffectAnimated.h"
#include "audio_montage/krax/KraxEffectSound.h"
#include "audio_montage/krax/KraxLoopableSound.h"
#include "audio_montage/krax/KraxManager.h"
#include "audio_montage/krax/KraxTextEffects.h"
#include "audio_montage/krax/KraxWorldServices.h"
#include "content/montage/KraxMontageContent.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/FrameRenderer.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestFont.h"
#include "framework/FrameworkStartup.h"
#include "framework/pooling/PoolManager.h"
#include "framework/services/ServiceLocator.h"
#include "framework/utils/RandomHelper.h"
#include "gameplay/food/EatTargets.h"
#include "gameplay/food/EatTargetsController.h"
#include "gameplay/food/FoodServices.h"
#include "ui/RichTextMultiStyle.h"

namespace Content {
namespace {

// build/<preset>/app/assets, found from the test binary in build/<preset>/tests.
std::string AssetsDir() {
    // The link names the running binary, so the result does not depend on the working directory.
    // For /b/tests/t the two parent steps give /b, and the result is /b/app/assets.
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (exe.parent_path().parent_path() / "app" / "assets").string();
}

class KraxMontageTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        // Fonts and the UI material live for the process: made before the live objects are counted.
        ASSERT_NE(Engine::Testing::UseBuildFont(), nullptr);
        Engine::Render::FrameRenderer::DefaultUIMaterial();
        EngineFixture::SetUp();
        // A fixed seed makes the random choices of effects and spawns repeat from run to run.
        Framework::Utils::RandomHelper::SetSeed(33);
    }
    // Code that asks for the streaming assets folder gets the same generated assets that the tests
    // pass explicitly.
    void Configure(Engine::RuntimeOptions& options) override { options.streamingAssetsPath = AssetsDir(); }
    void Register(Engine::Runtime& runtime) override {
        Framework::RegisterStartupHooks(runtime);
        ::AudioMontage::RegisterStartupHooks(runtime);
        Framework::ObjectPooling::PoolManager::RegisterStartupHooks(runtime);
    }
    void TearDown() override {
        // This state is static and would otherwise carry a session from one test's world into the
        // next.
        Arena::TestGameMode::PrevSessionState().Clear();
        EngineFixture::TearDown();
    }
};

// Counts one of two things, depending on the flag: with zoom true the effects that animate their
// zoom, with false those that have at least one sound. An effect of another type counts in neither
// case.
int CountWithSound(const std::vector<Engine::Ref<Krax::KraxEffectBase>>& list, bool zoom) {
    int n = 0;
    for (const auto& e : list) {
        const auto* a = dynamic_cast<const Krax::KraxEffectAnimated*>(e.Get());
        if (a != nullptr && (zoom ? a->_animateZoom : !a->_sounds.empty())) ++n;
    }
    return n;
}

// Pins down the contents of the shipped description, so adding or removing an entry there means
// changing the numbers here.
TEST_F(KraxMontageTest, TheShippedDescriptionBuildsEveryStandIn) {
    // The pool manager is made before the montage and destroyed after it. The inner scope ends
    // first, so the montage's destructor still finds a manager through which to destroy its
    // templates' pools.
    auto* pools = Engine::SceneObject::Create("Pools");
    pools->AddComponent<Framework::ObjectPooling::PoolManagerEngine>();
    {
        KraxMontage montage(AssetsDir());
        // Each problem becomes a failure of its own with its text, so a missing file is named here
        // and not just seen as a null pointer further down.
        for (const std::string& p : montage.Problems()) ADD_FAILURE() << p;
        Krax::KraxManager* m = montage.Effects();
        ASSERT_NE(m, nullptr);
        for (Krax::KraxLoopableSound* music :
             {m->gameplayBackgroundMusicEpic.Get(), m->gameplayBackgroundMusicGFunk.Get(), m->boostEffects.Get(),
              m->mainMenuMusic.Get(), m->luckyWheelMusic.Get(), m->claimRewardMusic.Get(), m->dailyRewardMusic.Get()}) {
            ASSERT_NE(music, nullptr);
            for (const auto& track : music->_sounds) {
                // The clip is used without a check because the playlist builder leaves out tracks
                // that have none.
                const float length = track.clip->Length();
                EXPECT_GE(length, 7.9f) << music->Name();
                EXPECT_LE(length, 16.1f) << music->Name();
            }
        }
        EXPECT_EQ(m->gameplayBackgroundMusicEpic->_sounds.size(), 2u);
        EXPECT_EQ(m->gameplayBackgroundMusicGFunk->_sounds.size(), 2u);
        ASSERT_NE(m->killComboSounds.Get(), nullptr);
        EXPECT_EQ(m->killComboSounds->_sounds.size(), 3u);
        ASSERT_NE(m->eatComboSounds.Get(), nullptr);
        ASSERT_EQ(m->eatComboSounds->_sounds.size(), 3u);
        // Of the three eating sounds exactly one refers to a bundle. Its bundle need not be loaded
        // for the entry to be kept, which is why the size above is still 3.
        EXPECT_EQ(std::count_if(m->eatComboSounds->_sounds.begin(), m->eatComboSounds->_sounds.end(),
                                [](const Krax::KraxEffectSound& s) { return s._audioClipAsset != nullptr; }),
                  1);
        ASSERT_NE(m->instantGameOverSounds.Get(), nullptr);
        EXPECT_EQ(m->instantGameOverSounds->_sounds.size(), 2u);
        ASSERT_NE(m->violinEffect.Get(), nullptr);
        EXPECT_NEAR(m->violinEffect->_sound._audioClip->Length(), 4.0f, 0.05f);

        ASSERT_EQ(m->killSomeoneEffects.size(), 3u);
        ASSERT_EQ(m->eatComboVisualEffects.size(), 2u);
        // Summed over both lists, so it does not matter which list holds it: among the 3 + 2 = 5
        // effects, one has sounds and one animates its zoom.
        EXPECT_EQ(CountWithSound(m->killSomeoneEffects, false) + CountWithSound(m->eatComboVisualEffects, false), 1);
        EXPECT_EQ(CountWithSound(m->killSomeoneEffects, true) + CountWithSound(m->eatComboVisualEffects, true), 1);
        for (const auto* list : {&m->killSomeoneEffects, &m->eatComboVisualEffects}) {
            for (const auto& e : *list) {
                const auto* a = dynamic_cast<const Krax::KraxEffectAnimated*>(e.Get());
                ASSERT_NE(a, nullptr);
                // Eight frames at 12 a second make one pass last about 0.67 seconds.
                EXPECT_EQ(a->_sprites.size(), 8u);
                EXPECT_EQ(a->_fps, 12);
                EXPECT_NE(a->_spritesAnimationTemplate.Get(), nullptr);
            }
        }

        Krax::KraxBackgroundEffectManager* b = montage.Backgrounds();
        ASSERT_EQ(b->availableEffects.size(), 3u);
        ASSERT_EQ(b->killComboFullScreenEffects.size(), 2u);
        int additive = 0;
        for (const auto* list : {&b->availableEffects, &b->killComboFullScreenEffects}) {
            for (const auto& e : *list) {
                const auto* o = dynamic_cast<const Krax::KraxAnimatedBackgroundEffect*>(e.Get());
                ASSERT_NE(o, nullptr);
                // Twelve frames at 18 a second again come to about 0.67 seconds for one pass.
                EXPECT_EQ(o->_sprites.size(), 12u);
                EXPECT_EQ(o->_fps, 18);
                if (o->_blendMode == Krax::KraxAnimatedBackgroundEffect::EffectBlendMode::Add) ++additive;
            }
        }
        // Counted across both lists, so two of the 3 + 2 = 5 overlays blend additively and the
        // other three normally.
        EXPECT_EQ(additive, 2);

        // The meme text: bold font, four clips of 1 to 1.5 s ending in the completion
        // event, seven colours, four outline copies and the face drawn last.
        Engine::SceneObject* text = Engine::Templates::Get(KraxMemeTextTemplate);
        ASSERT_NE(text, nullptr);
        auto* effect = text->GetComponent<Krax::KraxTextEffect>();
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->_colors.NumColors(), 7);
        ASSERT_NE(effect->_text.Get(), nullptr);
        ASSERT_NE(effect->_text->GetFont(), nullptr);
        // Searched for as a part of the name, so a name that also carries the folder passes.
        EXPECT_NE(effect->_text->GetFont()->Name().find("DejaVuSans-Bold.ttf"), std::string::npos);
        auto* anim = text->GetComponent<Engine::Animation>();
        ASSERT_NE(anim, nullptr);
        int clips = 0;
        for (const auto& named : anim->Clips()) {
            const Engine::AnimationClip* clip = named.clip.get();
            ++clips;
            EXPECT_GE(clip->Length(), 1.0f) << clip->Name();
            EXPECT_LE(clip->Length(), 1.5f) << clip->Name();
            ASSERT_FALSE(clip->Events().empty()) << clip->Name();
            EXPECT_EQ(clip->Events().back().functionName, Krax::KraxTextEffect::kCompleteEvent) << clip->Name();
            // An event placed at the clip's own length comes when the clip has run to its end, so
            // a phrase is not reported complete while it is still moving.
            EXPECT_FLOAT_EQ(clip->Events().back().time, clip->Length()) << clip->Name();
        }
        EXPECT_EQ(clips, 4);
        auto* styles = text->GetComponent<Framework::UI::RichText::RichTextMultiStyle>();
        ASSERT_NE(styles, nullptr);
        // The order matters as well as the number: entries 0 to 3 are the outline copies and entry
        // 4 is the face, as the checks below assume.
        ASSERT_EQ(styles->ChildStyles().size(), 5u);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_TRUE(styles->ChildStyles()[i].offset.enabled) << i;
            EXPECT_FALSE(styles->ChildStyles()[i].copyProperties.color) << i;
        }
        EXPECT_TRUE(styles->ChildStyles()[4].copyProperties.color);
        // Never in the way of the controls under them.
        std::vector<Engine::Text*> labels;
        text->GetComponentsInChildren(labels, true);
        // Six labels are the one on the root, the four outline copies and the face. Inactive ones
        // are included in the search.
        EXPECT_EQ(labels.size(), 6u);
        for (const Engine::Text* label : labels) EXPECT_FALSE(label->raycastTarget) << label->GetSceneObject()->Name();
        EXPECT_FALSE(styles->ChildStyles()[4].offset.enabled);
    }
    Engine::DestroyImmediate(pools);
}

// With no description, each list is empty and each single asset is null. The montage must still be
// usable and answer requests with nothing.
TEST_F(KraxMontageTest, AMissingDescriptionLeavesAnEmptyMontageAndSaysSo) {
    auto* pools = Engine::SceneObject::Create("Pools");
    pools->AddComponent<Framework::ObjectPooling::PoolManagerEngine>();
    {
        const std::string empty = (std::filesystem::temp_directory_path() / "sa-krax-empty").string();
        // The folder exists but nothing is put into it, so what fails is the lookup of the files
        // and not that of the folder. An existing folder is no error for this call, so a repeated
        // run works too.
        std::filesystem::create_directories(empty);
        KraxMontage montage(empty);
        ASSERT_FALSE(montage.Problems().empty());
        // The description is the first thing read, so its absence has to be the first problem
        // reported.
        EXPECT_NE(montage.Problems().front().find("KraxMontage.json"), std::string::npos) << montage.Problems().front();
        Arena::IMontageEffectManager* world = &montage.World()->effects;
        EXPECT_EQ(world->PlayGameplayBackgroundMusic(), nullptr);
        EXPECT_EQ(world->PlayRandomEffect(Arena::IMontageEffectManager::RandomEffect::KillSomeone, 0, 0), nullptr);
        EXPECT_EQ(world->PlayEffectCenter(Arena::IMontageEffectManager::CenterEffect::KillComboSounds), nullptr);
        // These two calls return nothing to check. The test is that they and the two frames after
        // them run through with no template text or overlay to choose from.
        montage.World()->texts.SpawnKilledSomeone();
        montage.World()->backgrounds.PlayRandomKillComboEffect();
        Step(2);
    }
    Engine::DestroyImmediate(pools);
}

// The world as the simulation runs it: its kills, music and food reach the montage.
TEST_F(KraxMontageTest, ARunningWorldPlaysItsKillsMusicAndFoodPulseThroughTheMontage) {
    Arena::ArenaHarness arena;
    // Has to be set before Load, after which the montage is expected to exist.
    arena.withMontage = true;
    std::string error;
    ASSERT_TRUE(arena.Load(AssetsDir(), error)) << error;
    ASSERT_NE(arena.montage, nullptr);
    // Compares addresses: the service the world resolves must be this very montage's and not just
    // some montage's.
    EXPECT_EQ(::ServiceLocator::Resolve<Arena::IMontageEffectManager>(), &arena.montage->World()->effects);
    EXPECT_NE(::ServiceLocator::Resolve<Gameplay::IKraxBeatDetector>(), nullptr);
    arena.StartGame(true);
    Krax::KraxManager* effects = arena.montage->Effects();
    Krax::KraxLoopableSound* music = effects->gameplayBackgroundMusicEpic.Get();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->AudioSource().IsPlaying()) << "the world starts the gameplay music";

    // Three seconds of play: the music's beat reaches the food.
    float strongestPulse = 0.0f;
    // The 180 frames stand for three seconds at 60 a second. Each turn advances the engine and
    // then the arena. The highest value over all food and frames is kept, because a pulse fades
    // between beats and a look at one frame could miss it.
    for (int f = 0; f < 180; ++f) {
        Step(1);
        arena.Frame(kFrame);
        for (const Gameplay::EatTargetBase* food : arena.foods->Foods()) {
            strongestPulse = std::max(strongestPulse, food->MusicBeatValue());
        }
    }
    EXPECT_GT(strongestPulse, 0.0f) << "the food never pulsed to the music";

    // The player kills a bot: the kill effect plays and a kill phrase pops up.
    Arena::ISnake* player = arena.world->PlayerSnake();
    ASSERT_NE(player, nullptr);
    Arena::ISnake* victim = nullptr;
    for (Arena::ISnake* s : arena.world->Snakes()) {
        // There is no break, so the last snake that qualifies is taken. It must be alive and have
        // a body, and it must not be the player, who is the killer here.
        if (s != player && !s->IsDead() && s->NumBodyPoints() > 0) victim = s;
    }
    ASSERT_NE(victim, nullptr);
    // Taken before the kill, since other phrases may already be showing; the check afterwards
    // expects exactly one more.
    const std::size_t texts = arena.montage->Texts()->ActiveEffects().size();
    arena.world->KillSnake(victim, player, false, true, false);
    const auto& active = effects->ActiveEffects();
    // The active list can hold sounds and music as well, so the search goes by type to find an
    // animated effect among them.
    EXPECT_TRUE(std::any_of(active.begin(), active.end(), [&](const Engine::Ref<Krax::KraxEffectBase>& e) {
        return dynamic_cast<Krax::KraxEffectAnimated*>(e.Get()) != nullptr;
    })) << "no kill effect reached the montage manager";
    EXPECT_EQ(arena.montage->Texts()->ActiveEffects().size(), texts + 1);
    // Lets the freshly started effect and phrase run for a few frames before the combos are added
    // on top.
    for (int f = 0; f < 10; ++f) {
        Step(1);
        arena.Frame(kFrame);
    }

    // Combos: the combo sounds (one of the eating ones from a bundle the run has
    // not loaded, which the group then skips) and the overlays.
    for (int combo = 0; combo < 6; ++combo) {
        arena.montage->World()->effects.PlayEffectCenter(Arena::IMontageEffectManager::CenterEffect::EatComboSounds);
        arena.montage->World()->effects.PlayEffectCenter(Arena::IMontageEffectManager::CenterEffect::KillComboSounds);
        arena.montage->World()->backgrounds.PlayRandomKillComboEffect();
        Step(1);
        arena.Frame(kFrame);
    }
    EXPECT_FALSE(arena.montage->Backgrounds()->ActiveEffects().empty());

    // Switched off: the next kill shows nothing, the music plays on.
    ASSERT_NE(arena.montage->Switch(), nullptr);
    arena.montage->Switch()->SetEnabled(false);
    // Phrases and effects left from the first kill are removed, so whatever appears after the
    // second one must come from it.
    arena.montage->Texts()->CleanUp();
    effects->ClearAll();
    // Started again directly on the asset after ClearAll, so the last check begins with music that
    // is playing.
    music->Play();
    Arena::ISnake* second = nullptr;
    for (Arena::ISnake* s : arena.world->Snakes()) {
        if (s != player && !s->IsDead() && s->NumBodyPoints() > 0) second = s;
    }
    ASSERT_NE(second, nullptr);
    arena.world->KillSnake(second, player, false, true, false);
    Step(1);
    arena.Frame(kFrame);
    EXPECT_TRUE(arena.montage->Texts()->ActiveEffects().empty());
    // Other kinds of effect may be active here, the music among them; only animated ones would
    // show that the kill got through.
    for (const auto& e : effects->ActiveEffects()) EXPECT_EQ(dynamic_cast<Krax::KraxEffectAnimated*>(e.Get()), nullptr);
    EXPECT_TRUE(music->AudioSource().IsPlaying());
    arena.montage->Switch()->SetEnabled(true);  // the switch is the process's
}

// The menus' montage beside the worlds' ones: each world is served by its own
// montage, the menus keep theirs (and its music) through a world's coming and
// going, and a world made after the menus' montage is served as before.
TEST_F(KraxMontageTest, TheMenusMontageLivesBesideEachWorldsMontage) {
    // Start activates the object before returning, so the montage and its service can be checked
    // without stepping a frame.
    MenusMontage* menus = MenusMontage::Start(AssetsDir());
    ASSERT_NE(menus, nullptr);
    ASSERT_NE(menus->Montage(), nullptr);
    EXPECT_TRUE(menus->Montage()->Problems().empty());
    Krax::KraxManager* menuEffects = menus->Montage()->Effects();
    ASSERT_NE(menuEffects, nullptr);
    // The menus' montage leaves Register early and makes no world part, so neither the effect
    // interface nor the beat service may be resolvable below.
    EXPECT_EQ(menus->Montage()->World(), nullptr);
    EXPECT_EQ(::ServiceLocator::ResolveAny<Krax::KraxManager>(), menuEffects);
    EXPECT_EQ(::ServiceLocator::Resolve<Arena::IMontageEffectManager>(), nullptr);
    EXPECT_EQ(::ServiceLocator::Resolve<Gameplay::IKraxBeatDetector>(), nullptr);
    Krax::KraxLoopableSound* menuMusic = menuEffects->mainMenuMusic.Get();
    ASSERT_NE(menuMusic, nullptr);
    menuEffects->PlayEffectCenter(menuMusic);
    Step(1);
    EXPECT_TRUE(menuMusic->AudioSource().IsPlaying());

    // The second round repeats everything after a world has come and gone, which shows that the
    // first world's registrations were withdrawn and can be made anew.
    for (int game = 0; game < 2; ++game) {
        SCOPED_TRACE(game);
        {
            // The inner scope destroys the arena and its montage before the checks that follow it,
            // which look at the menus alone.
            Arena::ArenaHarness arena;
            arena.withMontage = true;
            std::string error;
            ASSERT_TRUE(arena.Load(AssetsDir(), error)) << error;
            ASSERT_NE(arena.montage, nullptr);
            EXPECT_EQ(::ServiceLocator::Resolve<Arena::IMontageEffectManager>(), &arena.montage->World()->effects);
            EXPECT_NE(::ServiceLocator::Resolve<Gameplay::IKraxBeatDetector>(), nullptr);
            // A montage gets a switch only if no montage settings are registered at that moment. A
            // non-null switch in the second round therefore also shows that the first round's was
            // withdrawn.
            EXPECT_NE(arena.montage->Switch(), nullptr) << "the world's montage registers the switch";
            // A world's montage does not register its manager under this type, so the lookup still
            // leads to the menus' one.
            EXPECT_EQ(::ServiceLocator::ResolveAny<Krax::KraxManager>(), menuEffects);
            // Empties the menus' manager before the game starts. Otherwise the menu music could
            // still be in its active list and upset the check after the kill.
            menuEffects->ClearAll();
            arena.StartGame(true);
            Krax::KraxLoopableSound* music = arena.montage->Effects()->gameplayBackgroundMusicEpic.Get();
            ASSERT_NE(music, nullptr);
            for (int f = 0; f < 30; ++f) {
                Step(1);
                arena.Frame(kFrame);
            }
            EXPECT_TRUE(music->AudioSource().IsPlaying()) << "the world's montage plays the gameplay music";
            Arena::ISnake* player = arena.world->PlayerSnake();
            ASSERT_NE(player, nullptr);
            Arena::ISnake* victim = nullptr;
            for (Arena::ISnake* s : arena.world->Snakes()) {
                if (s != player && !s->IsDead() && s->NumBodyPoints() > 0) victim = s;
            }
            ASSERT_NE(victim, nullptr);
            const std::size_t texts = arena.montage->Texts()->ActiveEffects().size();
            arena.world->KillSnake(victim, player, false, true, false);
            EXPECT_EQ(arena.montage->Texts()->ActiveEffects().size(), texts + 1) << "the kill phrase pops up";
            EXPECT_TRUE(menuEffects->ActiveEffects().empty()) << "the world's effects stay off the menus' montage";
            Step(2);
            arena.Frame(kFrame);
        }
        EXPECT_EQ(::ServiceLocator::Resolve<Arena::IMontageEffectManager>(), nullptr);
        // The menus' registration sits in a layer of its own, so the world's withdrawal leaves it
        // in place.
        EXPECT_EQ(::ServiceLocator::ResolveAny<Krax::KraxManager>(), menuEffects);
        menuEffects->PlayEffectCenter(menuMusic);
        Step(1);
        EXPECT_TRUE(menuMusic->AudioSource().IsPlaying()) << "the menus' music plays after the world's montage went";
        ASSERT_NE(menuEffects->violinEffect.Get(), nullptr);
        // A non-null result means the sound was accepted, so the menus' own assets are still
        // usable after the world's were freed.
        ASSERT_NE(menuEffects->PlayEffectCenter(menuEffects->violinEffect.Get()), nullptr);
        // Leaves nothing playing, so the next round starts from the same state as this one.
        menuEffects->ClearAll();
    }
    EXPECT_EQ(MenusMontage::Start(AssetsDir()), menus);
    // Destruction is immediate and runs OnDestroy, so the manager's registration must be gone by
    // the next line, without a frame in between.
    Engine::DestroyImmediate(menus->GetSceneObject());
    EXPECT_EQ(::ServiceLocator::ResolveAny<Krax::KraxManager>(), nullptr);
}

}  // namespace
}  // namespace Content
