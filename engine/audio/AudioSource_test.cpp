// Audio sources on scene objects, heard through the frame-driven null device.
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/AudioCapture.h"
#include "engine/testing/EngineFixture.h"

namespace Engine {
namespace {

// Gives each test a mono-level source of known size: the clip holds the constant 0.5 for one
// second, so a captured level reads directly as 0.5 times the gains in play.
class AudioSourceTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Audio::StartCapture();
        clip = AudioClip::FromPcm("Sounds/dc", Testing::ConstantPcm(0.5f, 1.0f));
        object = SceneObject::Create("speaker");
    }
    void TearDown() override {
        // The object goes first, so that its source is gone before the clip it refers to is freed.
        DestroyImmediate(object);
        clip.reset();
        EngineFixture::TearDown();
    }
    std::unique_ptr<AudioClip> clip;
    SceneObject* object = nullptr;
};

TEST_F(AudioSourceTest, EachFrameMixesItsDeltaAndTheClockFollows) {
    auto* source = object->AddComponent<AudioSource>();
    source->SetClip(clip.get());
    source->SetVolume(0.5f);
    source->Play();
    // Thirty steps of 1/60 s make 0.5 s, which is 24000 frames at 48 kHz and 48000 interleaved
    // samples.
    Step(30);
    EXPECT_NEAR(Audio::GetMixer().DspTime(), 0.5, 1e-9);
    EXPECT_NEAR(source->Time(), 0.5f, 0.001f);
    const auto mix = Audio::CapturedSamples();
    ASSERT_EQ(mix.size(), 2u * 24000u);
    // The RMS of a constant is its level: sample 0.5 times volume 0.5 gives 0.25.
    EXPECT_NEAR(Testing::BlockRms(mix, 0, 800, 23000), 0.25f, 0.0025f);

    // Seventy steps in all reach about 1.17 s, beyond the one-second clip.
    Step(40);  // past the clip's end
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0f);
}

TEST_F(AudioSourceTest, PlayOnAwakeCopiesAndDestruction) {
    // Inactive during set-up, so that Awake finds clip, loop and pitch already in place when the
    // object is activated.
    object->SetActive(false);
    auto* source = object->AddComponent<AudioSource>();
    source->SetClip(clip.get());
    source->SetLoop(true);
    source->SetPitch(0.5f);
    object->SetActive(true);  // Awake with play-on-awake
    EXPECT_TRUE(source->IsPlaying());

    SceneObject* copy = Instantiate(object);
    auto* copied = copy->GetComponent<AudioSource>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied->Voice(), source->Voice());
    EXPECT_EQ(copied->Clip(), clip.get());
    EXPECT_TRUE(copied->Loop());
    EXPECT_EQ(copied->Pitch(), 0.5f);
    EXPECT_TRUE(copied->IsPlaying());

    // Taken before the destruction, since `copied` cannot be read afterwards.
    const Audio::VoiceId voice = copied->Voice();
    DestroyImmediate(copy);
    EXPECT_FALSE(Audio::GetMixer().IsValid(voice));
    object->SetActive(false);  // a disabled source stops
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, GroupsPauseAndSpatialSources) {
    AudioMixerGroup group("Sfx");
    auto* source = object->AddComponent<AudioSource>();
    source->SetClip(clip.get());
    source->SetLoop(true);
    source->SetOutputAudioMixerGroup(&group);
    group.SetVolume(0.5f);
    source->Play();
    Step(6);
    // Level of the newest 800 frames on channel 0, one 60 Hz step; the size is halved because the
    // samples are interleaved stereo.
    auto level = [] {
        const auto mix = Audio::CapturedSamples();
        return Testing::BlockRms(mix, 0, mix.size() / 2 - 800, 800);
    };
    EXPECT_NEAR(level(), 0.25f, 0.001f);

    AudioListener::SetPause(true);
    const float frozen = source->Time();
    Step(6);
    // The capture keeps growing while paused, so its newest frames are silence and not the last
    // sound heard.
    EXPECT_EQ(level(), 0.0f);
    EXPECT_EQ(source->Time(), frozen);
    AudioListener::SetPause(false);

    // With the bus back at 1, the halving comes from distance instead: 5 of 10 gives 1 - 5/10 =
    // 0.5, times the 0.5 sample.
    group.SetVolume(1.0f);
    source->SetSpatialBlend(1.0f);
    source->SetMinDistance(0.0f);
    source->SetMaxDistance(10.0f);
    source->SetRolloffMode(AudioRolloffMode::Linear);
    object->GetTransform()->SetPosition(Vector3{0.0f, 5.0f, 0.0f});  // ahead: centred
    Step(3);  // the position is taken up after the frame's updates
    EXPECT_NEAR(level(), 0.25f, 0.001f);
    object->GetTransform()->SetPosition(Vector3{5.0f, 0.0f, 0.0f});  // to the right: silent on the left
    Step(3);
    // The whole offset lies on x, so the direction is 5/5 = 1 and the left gain 1 - 1 = 0.
    EXPECT_NEAR(level(), 0.0f, 0.001f);
}

}  // namespace
}  // namespace Engine
