// The video player stand-in: prepared on the frame after the ask when its
// file is readable, never when it is not; the installed-apps stand-in: its
// settings file's list, or a test's.
#include "sdk/standins/VideoPlayerStandIn.h"

#include <gtest/gtest.h>

#include "engine/io/Crypto.h"
#include "engine/io/Files.h"
#include "engine/io/Folders.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TempFolder.h"
#include "sdk/standins/InstalledAppsStandIn.h"

namespace ZentiqSDK::StandIns {
namespace {

// The temporary folder is a member, so it already exists when the fixture asks Configure for the
// path.
class VideoPlayerStandInTest : public Engine::Testing::EngineFixture {
protected:
    void Configure(Engine::RuntimeOptions& options) override { options.streamingAssetsPath = streaming.Path(); }
    Engine::Testing::TempFolder streaming;
};

TEST_F(VideoPlayerStandInTest, PreparedTheFrameAfterTheAskOnlyWhenTheFileIsReadable) {
    const std::string file = TempDir() + "/cache/promo.mp4";
    const std::string body = "frames of a promotional video";
    ASSERT_TRUE(Engine::WriteText(file, body).Ok());
    // The player sits on a scene object because its work happens in Update, which runs only as
    // frames are stepped.
    auto* player = Engine::SceneObject::Create("Video")->AddComponent<VideoPlayer>();

    player->url = file;
    player->Prepare();
    // Prepare only records the ask. The file is read in the next frame, so the player cannot be
    // prepared yet.
    EXPECT_FALSE(player->IsPrepared());
    Step();
    ASSERT_TRUE(player->IsPrepared());
    const auto digest = Engine::Crypto::Sha256(
        std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
    const Engine::Color32 c = player->PlaceholderColor();
    // Compared as ints so that a mismatch prints numbers instead of raw characters. Alpha is fixed
    // at 255 and not taken from the digest.
    EXPECT_EQ((std::array<int, 4>{c.r, c.g, c.b, c.a}), (std::array<int, 4>{digest[0], digest[1], digest[2], 255}));
    player->Play();
    EXPECT_TRUE(player->IsPlaying());
    player->Stop();
    EXPECT_FALSE(player->IsPlaying());

    // The same player is used again, so this also proves that an earlier success does not survive
    // a failed Prepare.
    player->url = TempDir() + "/cache/missing.mp4";
    player->Prepare();
    // Three frames instead of one, so that a late preparation would be caught too.
    Step(3);
    EXPECT_FALSE(player->IsPrepared());
    EXPECT_TRUE(log.HasContaining(Engine::LogLevel::Warning, "[VideoPlayer] Cannot open missing.mp4"));
    player->Play();
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(VideoPlayerStandInTest, InstalledAppsComeFromTheSettingsFileUnlessATestSetsThem) {
    ASSERT_TRUE(Engine::Folders::CreateFolders(streaming.Path() + "/settings").Ok());
    ASSERT_TRUE(Engine::WriteText(streaming.Path() + "/settings/InstalledAppsStandIn.json",
                                  R"({"packages":["com.makers.one"]})")
                    .Ok());
    EXPECT_TRUE(InstalledApps::HasLaunchEntry("com.makers.one"));
    EXPECT_FALSE(InstalledApps::HasLaunchEntry("com.makers.two"));
    // A test's list replaces the file's list and is not added to it, so the first package is no
    // longer found.
    InstalledApps::Set(std::vector<std::string>{"com.makers.two"});
    EXPECT_FALSE(InstalledApps::HasLaunchEntry("com.makers.one"));
    EXPECT_TRUE(InstalledApps::HasLaunchEntry("com.makers.two"));
    // An empty optional drops the test's list, and the file's list answers again.
    InstalledApps::Set(std::nullopt);
    EXPECT_TRUE(InstalledApps::HasLaunchEntry("com.makers.one"));
}

}  // namespace
}  // namespace ZentiqSDK::StandIns
