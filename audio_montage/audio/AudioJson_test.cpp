// Sound settings from JSON: mixer groups by name, clips by path (kept inside
// assets/), audio events that play as written, and the player's shipped files.
#include "audio_montage/audio/AudioJson.h"

#include <gtest/gtest.h>

#include "audio_montage/AudioMontageStartup.h"
#include "audio_montage/audio/AudioEvent.h"
#include "engine/audio/AudioDecode.h"
#include "engine/io/Files.h"
#include "engine/io/Folders.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/AudioCapture.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TempFolder.h"
#include "framework/FrameworkStartup.h"

namespace Framework::Audio {
namespace {

// The smallest record with both kinds of reference, so the readers can be tested without the rest
// of an audio event.
struct Holder {
    Engine::Ref<Engine::AudioMixerGroup> audioMixer;
    Engine::Ref<Engine::AudioClip> clip;
    SA_JSON_FIELDS(Holder, audioMixer, clip)
};

class AudioJsonTest : public Engine::Testing::EngineFixture {
protected:
    // Points the assets folder at the temporary folder, so clips and settings load from the files
    // that SetUp writes.
    void Configure(Engine::RuntimeOptions& options) override { options.streamingAssetsPath = streaming.Path(); }
    void Register(Engine::Runtime& rt) override {
        Framework::RegisterStartupHooks(rt);
        AudioMontage::RegisterStartupHooks(rt);
    }
    // Writes the files but loads none of them; a test that needs the settings calls ShipMixer. The
    // mixer file lists Sounds twice with different volumes, 0.5 and 0.1, and gives group 3 a mixer
    // name that is not in its list, so both cases show up in the results.
    void SetUp() override {
        EngineFixture::SetUp();
        const auto pcm = Engine::Testing::ConstantPcm(0.5f, 0.5f);
        Write("sounds/eat.wav", Engine::Audio::EncodeWavFloat(1, 48000, pcm.samples));
        // Four bytes that carry no sound format, to reach the decode error and not the read error.
        Write("sounds/bad.wav", {'B', 'O', 'O', 'M'});
        Write("settings/AudioMixer.json",
              R"({"groups":[{"name":"Sounds","volume":0.5},{"name":"Music","mute":true},{"name":"Sounds","volume":0.1}],)"
              R"("groupMixers":[{"group":0,"mixer":"Sounds"},{"group":1,"mixer":"Music"},{"group":3,"mixer":"Jingles"}]})");
        Write("settings/AudioClipsSettings.json",
              R"({"_entries":[{"clip":"sounds/eat.wav","hasPlayInterval":true,"playInterval":0.5,"audioMixer":"Music"}]})");
        Write("settings/AudioSourceDefaultParameters.json", R"({"volumeRolloff":1,"defaultAudioMixer":"Sounds"})");
    }
    void Write(const std::string& path, std::string_view text) {
        Write(path, std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    void Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        const std::string full = streaming.Path() + "/" + path;
        // Cuts the path at its last slash to get the folder, which has to exist before the file
        // can be written. A failed ASSERT leaves Write alone, not the calling test.
        ASSERT_TRUE(Engine::Folders::CreateFolders(full.substr(0, full.rfind('/'))).Ok());
        ASSERT_TRUE(Engine::WriteFile(full, bytes).Ok());
    }
    // Loads the settings and checks that the duplicate Sounds entry was reported. Tests that
    // resolve mixer names call it first, since before it the mixer table has no entry for them.
    void ShipMixer() {
        AudioPlayer::Get()->LoadShippedSettings();
        EXPECT_TRUE(log.Has(Engine::LogLevel::Warning,
                            "[AudioMixerSettings] The mixer group Sounds is listed twice; the first entry holds"));
    }
    // A member, so the folder exists before SetUp runs and outlives the test body.
    Engine::Testing::TempFolder streaming;
};

TEST_F(AudioJsonTest, TheShippedMixerGivesGroupsTheirMixersAndTheOtherFilesNameThem) {
    ShipMixer();
    AudioPlayer* player = AudioPlayer::Get();
    Engine::AudioMixerGroup* sounds = AudioMixerGroups::Find("Sounds");
    Engine::AudioMixerGroup* music = AudioMixerGroups::Find("Music");
    ASSERT_NE(sounds, nullptr);
    ASSERT_NE(music, nullptr);
    // The repeated Sounds adds no second group, and looking up Jingles for group 3 does not create
    // one.
    EXPECT_EQ(AudioMixerGroups::Count(), 2u);
    EXPECT_EQ(sounds->Volume(), 0.5f);  // the first entry holds
    EXPECT_TRUE(music->Mute());
    EXPECT_EQ(player->GetGroup(AudioGroupID::Sound())->defaultAudioMixerGroup.Get(), sounds);
    EXPECT_EQ(player->GetGroup(AudioGroupID::Music())->defaultAudioMixerGroup.Get(), music);
    EXPECT_EQ(player->GetGroup(3)->defaultAudioMixerGroup.Get(), nullptr);  // "Jingles" is no mixer group
    ASSERT_NE(player->audioSettings.Get(), nullptr);
    // The reference in this file resolves because LoadShippedSettings applies the mixer settings
    // before reading it.
    EXPECT_EQ(player->audioSettings->defaultAudioMixer.Get(), sounds);
    ASSERT_NE(player->audioClipsPlayIntervals.Get(), nullptr);

    std::string error;
    Engine::AudioClip* eat = AudioClipFiles::Load("sounds/eat.wav", error);
    ASSERT_NE(eat, nullptr) << error;
    Engine::AudioMixerGroup* mixer = nullptr;
    // The settings entry is keyed by the path text and the lookup by the clip's name; this passes
    // because the two are equal.
    EXPECT_TRUE(player->audioClipsPlayIntervals->GetClipAudioMixer(eat, mixer));
    EXPECT_EQ(mixer, music);
    // The clip's own mixer group wins over its group's.
    AudioSourceExRef h = AudioPlayer2D::PlaySound(eat);
    ASSERT_TRUE(h.IsPlaying());
    // The sound plays in group 0, whose default mixer is Sounds, so getting Music proves that the
    // clip's entry came first.
    EXPECT_EQ(h.Channel()->OutputAudioMixerGroup(), music);
}

// Runs a table of small texts through the field readers. A bad reference has to leave its field
// empty and produce one mismatch that begins with the field's name, while a good or absent one
// reads without complaint.
TEST_F(AudioJsonTest, ReferencesResolveOrReportTheirField) {
    ShipMixer();
    struct Case {
        const char* what;
        std::string text;
        bool mixer, clip;  // resolved
        std::string mismatch;
    };
    const Case cases[] = {
        {"both named", R"({"audioMixer":"Sounds","clip":"sounds/eat.wav"})", true, true, ""},
        {"null and empty are none", R"({"audioMixer":null,"clip":null})", false, false, ""},
        {"empty mixer name", R"({"audioMixer":""})", false, false, ""},
        {"unknown mixer", R"({"audioMixer":"Nope"})", false, false, "audioMixer: no mixer group is named 'Nope'"},
        {"mixer of another kind", R"({"audioMixer":5})", false, false, "audioMixer: a mixer group is named by a string"},
        {"clip of another kind", R"({"clip":true})", false, false, "clip: a clip is named by its path under assets/"},
        {"missing clip file", R"({"clip":"sounds/none.wav"})", false, false, "clip: Missing"},
        {"clip that is no sound", R"({"clip":"sounds/bad.wav"})", false, false,
         "clip: the clip 'sounds/bad.wav' does not decode: neither a WAV nor an Ogg Vorbis file"},
    };
    for (const Case& c : cases) {
        // A fresh record for each case, so a reference resolved earlier cannot hide a failed read.
        Holder h;
        const Engine::Json::ReadResult r = Engine::Json::ReadOver(c.text, h);
        EXPECT_EQ(h.audioMixer.Get() != nullptr, c.mixer) << c.what;
        EXPECT_EQ(h.clip.Get() != nullptr, c.clip) << c.what;
        if (c.mismatch.empty()) {
            EXPECT_TRUE(r.Ok()) << c.what << ": " << r.Describe();
        } else {
            // Stops here on a wrong count, because the next line indexes the first mismatch.
            ASSERT_EQ(r.mismatches.size(), 1u) << c.what;
            // rfind from position 0 tests for a prefix, so "clip: Missing" matches whatever detail
            // the file error adds after it.
            EXPECT_EQ(r.mismatches[0].rfind(c.mismatch, 0), 0u) << c.what << ": " << r.mismatches[0];
        }
    }
    std::string error;
    // The same pointer twice shows that the second load comes from the table and does not decode
    // the file again.
    EXPECT_EQ(AudioClipFiles::Load("sounds/eat.wav", error), AudioClipFiles::Load("sounds/eat.wav", error));  // once
}

TEST_F(AudioJsonTest, ClipPathsStayInsideTheAssetsFolder) {
    // A file beside the assets folder that no path may reach.
    const std::string outside = streaming.Path() + "/../outside.wav";
    const auto pcm = Engine::Testing::ConstantPcm(0.5f, 0.1f);
    // The outside file is a valid sound that really exists, so a null result cannot be blamed on a
    // missing or broken file.
    ASSERT_TRUE(Engine::WriteFile(outside, Engine::Audio::EncodeWavFloat(1, 48000, pcm.samples)).Ok());
    // Parent steps, an absolute path, a backslash, an empty part, a dot part and a trailing slash
    // each break a different condition of the path check.
    const char* refused[] = {"../outside.wav", "sounds/../../outside.wav", "/etc/passwd", "sounds\\eat.wav",
                             "sounds//eat.wav", "./sounds/eat.wav", "sounds/", "", "sounds/..", "sounds/.\0x"};
    for (const char* path : refused) {
        std::string error;
        EXPECT_EQ(AudioClipFiles::Load(path, error), nullptr) << path;
        // Checks the reason as well as the null: a read or decode error would mean that the path
        // had been let through.
        EXPECT_NE(error.find("is not a path inside assets/"), std::string::npos) << path << ": " << error;
    }
    std::error_code ec;
    // The file lies outside the temporary folder and has to be removed by hand. The error_code
    // form does not throw if that fails.
    std::filesystem::remove(outside, ec);
}

// Follows one event from text to playing sources and back to text. Both items use the same clip,
// so the sources differ by volume alone.
TEST_F(AudioJsonTest, AnEventReadFromJsonPlaysAsWritten) {
    ShipMixer();
    SequenceAudioEvent event;
    const Engine::Json::ReadResult r = Engine::Json::ReadOver(
        R"({"clips":[{"clip":"sounds/eat.wav","volume":{"enabled":true,"value":{"singleValue":true,"_firstValue":0.25}}},)"
        R"({"clip":"sounds/eat.wav","weight":3}],)"
        R"("volume":{"singleValue":true,"_firstValue":0.5},"pitch":{"singleValue":true,"_firstValue":1},)"
        R"("loops":{"singleValue":true,"minValue":1,"maxValue":1},)"
        R"("playInterval":{"enabled":true,"value":0},"audioGroup":{"id":1},"audioMixerGroup":"Sounds",)"
        R"("volumeMode":1,"selectClipMode":0,"tryToSkipPreviousClip":true})",
        event);
    ASSERT_TRUE(r.Ok()) << r.Describe();
    ASSERT_EQ(event.clips.size(), 2u);
    EXPECT_EQ(event.clips[1].weight, 3.0f);
    EXPECT_TRUE(event.clips[0].volume.enabled);
    EXPECT_EQ(event.SelectClipMode(), AudioEventSelectClipMode::Sequence);
    EXPECT_TRUE(event.tryToSkipPreviousClip);
    EXPECT_EQ(event.audioGroup.id, 1);
    event.ResetInternalState();

    // A sequence starts at its second item: the event's own volume.
    AudioSourceExRef second = event.Play();
    ASSERT_TRUE(second.IsPlaying());
    EXPECT_EQ(second.Volume(), 0.5f);
    // The event's own mixer wins here over Music, which the clip's settings entry names and which
    // is also the default of the event's group.
    EXPECT_EQ(second.Channel()->OutputAudioMixerGroup(), AudioMixerGroups::Find("Sounds"));
    // Group and mixer are chosen separately: audioGroup id 1 places the source in Music although
    // its output goes to Sounds.
    EXPECT_EQ(second.Source()->Group(), AudioPlayer::Get()->GetGroup(AudioGroupID::Music()));
    // Then the first: its own volume times the event's (Multiply).
    AudioSourceExRef first = event.Play();
    ASSERT_TRUE(first.IsPlaying());
    // 0.25 from the clip times 0.5 from the event. These values are exact in binary, so comparing
    // floats for equality holds.
    EXPECT_EQ(first.Volume(), 0.125f);

    // Writing turns the references back into the path and the name that were read.
    const std::string written = Engine::Json::ToText(event).text;
    EXPECT_NE(written.find(R"("clip":"sounds/eat.wav")"), std::string::npos) << written;
    EXPECT_NE(written.find(R"("audioMixerGroup":"Sounds")"), std::string::npos) << written;
}

}  // namespace
}  // namespace Framework::Audio
