// Playing clips by reference: one load per reference, queued plays started in
// call order, cancelled handles skipped, failures reported and forgotten.
#include "audio_montage/audio/AssetAudioPlayers.h"

#include <gtest/gtest.h>

#include "audio_montage/AudioMontageStartup.h"
#include "engine/audio/AudioDecode.h"
#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/AudioCapture.h"
#include "engine/testing/EngineFixture.h"
#include "engine/assets/AssetBundleFormat.h"
#include "engine/io/Files.h"
#include "engine/io/Folders.h"
#include "engine/testing/TempFolder.h"
#include "framework/FrameworkStartup.h"

namespace Framework::Audio {
namespace {

// Fixture for the catalogue variant: loads stay pending until a test completes or fails them by
// key, and the mix is captured so that volumes can be measured.
class AssetAudioTest : public Engine::Testing::EngineFixture {
protected:
    void Register(Engine::Runtime& rt) override {
        // The framework's hooks go first, since the module's pause hooks have to be set after the
        // framework's own resets.
        Framework::RegisterStartupHooks(rt);
        AudioMontage::RegisterStartupHooks(rt);
    }
    void SetUp() override {
        EngineFixture::SetUp();
        // Manual mode is switched on after the base set-up because AudioClipCatalog::Reset, part
        // of the start-up resets, switches it off.
        AudioClipCatalog::SetManualMode(true);
        Engine::Audio::StartCapture();
        player = AudioPlayer::Get();
        const auto pcm = Engine::Testing::ConstantPcm(0.5f, 0.5f);
        // Mono float samples of constant level 0.5, so the level of a mix is simply 0.5 times the
        // sum of the volumes playing.
        wav = Engine::Audio::EncodeWavFloat(1, 48000, pcm.samples);
    }
    AudioSourceExRef Play(const AssetReferenceAudioClip& ref, float volume = 1.0f) {
        return AssetCatalogAudioPlayerExtensions::PlayAudio(*player, ref, AudioGroupID::Sound(), volume);
    }
    AudioPlayer* player = nullptr;
    std::vector<std::uint8_t> wav;
};

// Four plays of one reference share a load: the first travels with the completion handler, the
// other three wait in the queue, and one of those is stopped before the clip arrives.
TEST_F(AssetAudioTest, PlaysDuringALoadQueueAndStartInCallOrder) {
    const AssetReferenceAudioClip ref("Sounds/eat.wav");
    std::vector<int> started;
    AudioSourceExRef a = Play(ref, 1.0f);
    AudioSourceExRef b = Play(ref, 0.5f);
    AudioSourceExRef c = Play(ref, 0.25f);
    AudioSourceExRef cancelled = Play(ref, 0.1f);
    EXPECT_EQ(AudioClipCatalog::PendingCount(), 1u);  // one load for the reference
    for (const AudioSourceExRef& h : {a, b, c, cancelled}) {
        EXPECT_TRUE(h.IsValid());
        EXPECT_TRUE(h.IsPlaying());
        EXPECT_EQ(h.Clip(), nullptr);
    }
    // The stopped request stays in the queue; it is skipped on arrival because its source no
    // longer counts as waiting.
    cancelled.Stop();
    EXPECT_FALSE(cancelled.IsValid());
    // This only marks the load as done. The sources start in the next frame, when the catalogue is
    // polled.
    AudioClipCatalog::CompleteManual("Sounds/eat.wav", wav);
    Step(1);
    for (const AudioSourceExRef& h : {a, b, c}) {
        ASSERT_NE(h.Clip(), nullptr);
        EXPECT_TRUE(h.Channel()->IsPlaying());
    }
    EXPECT_EQ(a.Volume(), 1.0f);
    EXPECT_EQ(b.Volume(), 0.5f);
    EXPECT_EQ(c.Volume(), 0.25f);
    EXPECT_LT(a.ID(), b.ID());
    // Loaded: a later play goes straight to the player.
    AudioSourceExRef later = Play(ref);
    // No frame is stepped between the play and this check, so the clip can only have come from the
    // finished load.
    ASSERT_NE(later.Clip(), nullptr);
    EXPECT_TRUE(later.Channel()->IsPlaying());
    Step(6);
    const auto mix = Engine::Audio::CapturedSamples();
    // The volumes 1, 0.5, 0.25 and the later play's 1 add up to 2.75, giving a level of 1.375. The
    // cancelled play at 0.1 would add 0.05, well outside the tolerance of 0.01. The last 800
    // frames are measured, when all four sources are playing.
    EXPECT_NEAR(Engine::Testing::BlockRms(mix, 0, mix.size() / 2 - 800, 800), 0.5f * 2.75f, 0.01f);
}

TEST_F(AssetAudioTest, AFailedLoadIsReportedAndItsWaitingSourcesFinish) {
    const AssetReferenceAudioClip ref("Sounds/missing.wav");
    AudioSourceExRef a = Play(ref);
    AudioSourceExRef b = Play(ref);
    int finished = 0;
    for (const AudioSourceExRef& h : {a, b}) {
        h.OnFinished()->Add(Engine::Delegate::Of(player, [&](AudioSourceEx*, bool manual) {
            // False marks an end that nobody asked for, as opposed to a call to Stop.
            EXPECT_FALSE(manual);
            ++finished;
        }, static_cast<std::uintptr_t>(h.ID())));
    }
    // The error is announced before the frame that logs it. The catalogue variant's message holds
    // only the key, so the reason "Missing" does not appear in it.
    ExpectError("Failed to load audio clip. Sounds/missing.wav");
    AudioClipCatalog::FailManual("Sounds/missing.wav", "Missing");
    Step(1);
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(a.IsValid());
    EXPECT_FALSE(b.IsValid());
    // The failed load has left the table, which is what lets the retry below start a new one.
    EXPECT_EQ(AssetCatalogAudioPlayerExtensions::LoadCount(), 0u);
    // The next play tries again.
    AudioSourceExRef retry = Play(ref);
    EXPECT_TRUE(retry.IsValid());
    EXPECT_EQ(AudioClipCatalog::PendingCount(), 1u);
    AudioClipCatalog::CompleteManual("Sounds/missing.wav", wav);
    Step(1);
    EXPECT_NE(retry.Clip(), nullptr);
}

TEST_F(AssetAudioTest, BytesThatDoNotDecodeFailTheLoad) {
    const AssetReferenceAudioClip ref("Sounds/broken.wav");
    AudioSourceExRef a = Play(ref);
    ExpectError("Failed to load audio clip. Sounds/broken.wav");
    // Four bytes that begin like a WAV file but hold nothing more. Decoding gives no data, so no
    // clip is made and the load ends as failed, just as if the file were missing.
    AudioClipCatalog::CompleteManual("Sounds/broken.wav", {'R', 'I', 'F', 'F'});
    Step(1);
    EXPECT_FALSE(a.IsValid());
}

TEST_F(AssetAudioTest, APendingSourceFadedToPauseIsPausedOnArrival) {
    const AssetReferenceAudioClip ref("Sounds/eat.wav");
    AudioSourceExRef a = Play(ref);
    // The fade is set while the source has no clip, so on arrival the source gets its clip, is not
    // passed to Play and is paused at once.
    a.Fade(10.0f, 1.0f, 0.0f, AudioFadeEffectCompleteAction::Pause);
    AudioClipCatalog::CompleteManual("Sounds/eat.wav", wav);
    Step(1);
    EXPECT_NE(a.Clip(), nullptr);
    EXPECT_TRUE(a.Paused());
}

TEST_F(AssetAudioTest, AQueuedPlayRefusedByTheThrottleFinishes) {
    AudioSourceDefaultParameters defaults;
    AudioClipsSettings intervals;
    // The player keeps pointers to these two locals, so they are set back to null before the test
    // returns. Only EXPECT checks stand in between, as an ASSERT could return early and skip that.
    player->audioSettings = &defaults;
    player->audioClipsPlayIntervals = &intervals;
    const AssetReferenceAudioClip ref("Sounds/eat.wav");
    AudioSourceExRef a = Play(ref);
    // Both requests start in the same completion, one directly after the other, so the second
    // falls within the play interval. Play returns false for it and the source is finished instead
    // of being left silent.
    AudioSourceExRef b = Play(ref);  // the same clip in the same frame: refused when it arrives
    bool finished = false;
    b.OnFinished()->Add(Engine::Delegate::Of(player, [&](AudioSourceEx*, bool manual) { finished = !manual; }));
    AudioClipCatalog::CompleteManual("Sounds/eat.wav", wav);
    Step(1);
    EXPECT_TRUE(a.Channel()->IsPlaying());
    EXPECT_TRUE(finished);
    EXPECT_FALSE(b.IsValid());
    player->audioSettings = nullptr;
    player->audioClipsPlayIntervals = nullptr;
}

// The bundle variant: the clip's bytes come from a bundle and are decoded once;
// bytes that do not decode fail the load with the reason on a second line.
class BundleAudioTest : public Engine::Testing::EngineFixture {
protected:
    void Configure(Engine::RuntimeOptions& options) override { options.streamingAssetsPath = streaming.Path(); }
    void Register(Engine::Runtime& rt) override {
        Framework::RegisterStartupHooks(rt);
        AudioMontage::RegisterStartupHooks(rt);
    }
    void SetUp() override {
        EngineFixture::SetUp();
        const std::string folder = streaming.Path() + "/bs/Android";
        // The guids must match those written to the bundle below and those used by the tests.
        // clip-bad is stored as a sound with bytes that are none, while cfg-text is stored as
        // plain bytes.
        const std::string info = R"({"bundles":[{"name":"sounds","deliveryMode":1,"assets":[)"
                                 R"({"guid":"clip-eat","path":"Assets/Sounds/eat.wav"},)"
                                 R"({"guid":"clip-bad","path":"Assets/Sounds/bad.wav"},)"
                                 R"({"guid":"cfg-text","path":"Assets/Settings/x.json"}]}]})";
        ASSERT_TRUE(Engine::Folders::CreateFolders(folder + "/sounds").Ok());
        ASSERT_TRUE(Engine::WriteFile(folder + "/BundlesInfo.json", std::vector<std::uint8_t>(info.begin(), info.end())).Ok());
        const auto pcm = Engine::Testing::ConstantPcm(0.5f, 0.5f);
        std::vector<std::uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(Engine::AssetBundleFormat::Write(
            {{"clip-eat", Engine::AssetBundleFormat::AssetKind::AudioClip, Engine::Audio::EncodeWavFloat(1, 48000, pcm.samples)},
             {"clip-bad", Engine::AssetBundleFormat::AssetKind::AudioClip, {'B', 'O', 'O', 'M'}},
             {"cfg-text", Engine::AssetBundleFormat::AssetKind::Bytes, {'{', '}'}}},
            bytes, error))
            << error;
        ASSERT_TRUE(Engine::WriteFile(folder + "/sounds/sounds", bytes).Ok());
        player = AudioPlayer::Get();
    }
    void TearDown() override {
        // The bundle system's statics are reset while the runtime is still up, because clips are
        // engine objects and must go before it does.
        BundlesSystem::BundleSystem::InitStatic();
        EngineFixture::TearDown();
    }
    AudioSourceExRef Play(const BundlesSystem::BundleAssetAudioClipRef& ref) {
        return BundlesSystemAudioPlayerExtensions::PlayAudio(*player, ref, AudioGroupID::Sound());
    }
    Engine::Testing::TempFolder streaming;
    AudioPlayer* player = nullptr;
};

TEST_F(BundleAudioTest, DecodesOnceAndReportsBytesThatAreNoSound) {
    const BundlesSystem::BundleAssetAudioClipRef eat("clip-eat");
    AudioSourceExRef first = Play(eat);
    AudioSourceExRef second = Play(eat);
    EXPECT_TRUE(first.IsPlaying());
    // The number of frames a bundle load takes is not fixed, so the test steps until the clip
    // arrives, up to a limit of 60.
    ASSERT_TRUE(StepUntil([&] { return first.Clip() != nullptr; }, 60));
    EXPECT_EQ(second.Clip(), first.Clip());  // one decode for the reference
    EXPECT_TRUE(first.Channel()->IsPlaying());
    EXPECT_TRUE(second.Channel()->IsPlaying());

    const BundlesSystem::BundleAssetAudioClipRef bad("clip-bad");
    AudioSourceExRef waiting = Play(bad);
    // Two errors are expected for one failure: the bundle's own and then the player's, with the
    // same reason on its second line.
    ExpectError("[AssetBundle] sounds/clip-bad: neither a WAV nor an Ogg Vorbis file");
    ExpectError("Failed to load audio clip. clip-bad\nneither a WAV nor an Ogg Vorbis file");
    ASSERT_TRUE(StepUntil([&] { return !waiting.IsValid(); }, 60));  // finished, back in the pool
    // Two references have been played; the good one stays cached and the failed one has been
    // erased, which leaves 1.
    EXPECT_EQ(BundlesSystemAudioPlayerExtensions::LoadCount(), 1u);

    // A guid of another kind of asset is no sound either.
    const BundlesSystem::BundleAssetAudioClipRef text("cfg-text");
    AudioSourceExRef onText = Play(text);
    // Here the load itself completes but yields no clip, so the reason comes from Load::Failed and
    // not from the bundle system.
    ExpectError("Failed to load audio clip. cfg-text\nthe bundle holds no sound under this guid");
    ASSERT_TRUE(StepUntil([&] { return !onText.IsValid(); }, 60));
}

}  // namespace
}  // namespace Framework::Audio
