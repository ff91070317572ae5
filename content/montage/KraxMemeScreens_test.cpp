// The nine meme screens as shipped, drawn headless: each template shows its
// picture (read back from the frame and written as a screenshot), and finishes
// once, at the time its rule gives, with the generated sounds.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "audio_montage/AudioMontageStartup.h"
#include "audio_montage/audio/AudioPlayer.h"
#include "audio_montage/memes/FewMomentsLaterMeme.h"
#include "audio_montage/memes/MemeScreens.h"
#include "content/montage/KraxMemeScreens.h"
#include "engine/core/Delegate.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/DrawingFixture.h"
#include "engine/testing/TestFont.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "framework/FrameworkStartup.h"
#include "framework/utils/RandomHelper.h"
#include "shared_data/variables/SharedVars.h"

namespace Content {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;

// Goes two levels up from the running binary, then into app/assets: a binary at /out/tests/run
// gives /out/app/assets. If the link cannot be read, the result is the relative path app/assets.
std::string AssetsDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (exe.parent_path().parent_path() / "app" / "assets").string();
}

// Gives each test a canvas to show screens on and counts their finishes. The counters belong to
// the fixture, so Show is meant for one screen at a time.
class KraxMemeScreensTest : public Engine::Testing::DrawingFixture {
protected:
    // The size is set in the constructor because the test framework runs that before SetUp.
    KraxMemeScreensTest() {
        screenWidth = kWidth;
        screenHeight = kHeight;
    }
    void Configure(Engine::RuntimeOptions& options) override { options.streamingAssetsPath = AssetsDir(); }
    void Register(Engine::Runtime& runtime) override {
        DrawingFixture::Register(runtime);
        Framework::RegisterStartupHooks(runtime);
        ::AudioMontage::RegisterStartupHooks(runtime);
    }
    void BeforeEngine() override {
        ASSERT_NE(Engine::Testing::UseBuildFont(), nullptr);
        Engine::Render::FrameRenderer::DefaultUIMaterial();
    }
    void SetUp() override {
        DrawingFixture::SetUp();
        // A fixed seed makes the random choices the same on every run.
        Framework::Utils::RandomHelper::SetSeed(33);
        Krax::FewMomentsLaterMeme::ReInitStatic();
        canvas = Engine::SceneObject::Create("Canvas", nullptr, true, true);
        canvas->AddComponent<Engine::Canvas>();
        Framework::Audio::AudioPlayer::Get();
    }
    void TearDown() override {
        // GamesPlayed is not owned by the fixture, so a value set by one test would otherwise
        // carry over into the next.
        SharedDataSystem::Variables::Generated::SharedVars::Persistent::GamesPlayed.SetValue(0, false);
        Engine::DestroyImmediate(canvas);
        DrawingFixture::TearDown();
    }

    // The screen's copy under the canvas, shown for `duration`; finishes counted.
    Krax::MemeScreenBase* Show(const KraxMemeScreens& screens, const char* name, float duration) {
        // Returns null after a failed expectation, since the fatal ASSERT macros work only in
        // functions returning void. Callers must therefore assert the result before using it.
        Engine::SceneObject* tmpl = screens.Template(name);
        EXPECT_NE(tmpl, nullptr) << name;
        if (tmpl == nullptr) return nullptr;
        // Works on a copy, so destroying it after a check leaves the registered template usable
        // for the next call.
        Engine::SceneObject* copy = Engine::Instantiate(tmpl, canvas->GetTransform());
        auto* meme = copy->GetComponent<Krax::MemeScreenBase>();
        EXPECT_NE(meme, nullptr) << name;
        if (meme == nullptr) return nullptr;
        finishes = 0;
        finishedAt = -1.0f;
        // Subscribed before Show is called, so that a screen finishing at once would still be
        // counted. The handler also checks that the screen already reports itself finished when it
        // notifies.
        meme->OnFinished().Add(Engine::Delegate::Of(this, [this, meme] {
            ++finishes;
            EXPECT_TRUE(meme->Finished());
            finishedAt = Engine::Time::ScaledTime();
        }));
        meme->Show(duration);
        return meme;
    }

    // Scales fractions of the frame to whole pixels, rounding down: (0.05, 0.5) reads pixel (16,
    // 90). Both fractions must stay below 1, as u = 1 would give column 320 in a frame whose last
    // column is 319.
    static std::array<int, 4> At(float u, float v) {
        return PixelAt(static_cast<int>(u * kWidth), static_cast<int>(v * kHeight));
    }

    Engine::SceneObject* canvas = nullptr;
    int finishes = 0;
    float finishedAt = -1.0f;
};


// Where each screen's picture must show, and what it looks like there (u, v from the lower-left).
struct Look {
    const char* screen;
    float u, v;
    // Null means that no single point is reliable, and the whole frame is searched for bright
    // pixels instead; u and v then have no effect.
    bool (*check)(const std::array<int, 4>& p);
    const char* what;
    float finishFrom, finishTo;  // seconds after Show(1)
};

// The thresholds are loose on purpose of matching a hue rather than an exact shade; green is not
// looked at here.
bool Blue(const std::array<int, 4>& p) { return p[2] > 150 && p[0] < 60; }
bool Red(const std::array<int, 4>& p) { return p[0] > 150 && p[1] < 80 && p[2] < 80; }
bool Black(const std::array<int, 4>& p) { return p[0] < 30 && p[1] < 30 && p[2] < 30; }
bool Grey(const std::array<int, 4>& p) { return p[0] > 150 && std::abs(p[0] - p[2]) < 30 && std::abs(p[0] - p[1]) < 30; }
// Measures the gap between the strongest and weakest channel, so any clear hue passes and greys
// fail. An orange of (255, 140, 38) has a gap of 217.
bool Coloured(const std::array<int, 4>& p) {
    return std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 60;
}
// Compares channels with each other rather than with a fixed level, so a dim light still counts:
// (70, 0, 0) passes here but fails Red.
bool Reddish(const std::array<int, 4>& p) { return p[0] > p[2] + 60; }
bool Bluish(const std::array<int, 4>& p) { return p[2] > p[0] + 60; }
bool Cream(const std::array<int, 4>& p) { return p[0] > 200 && p[1] > 180 && p[2] > 140; }
bool NotClear(const std::array<int, 4>& p) { return p[0] + p[1] + p[2] > 60; }
bool Bright(const std::array<int, 4>& p) { return p[0] > 180 && p[1] > 180 && p[2] > 180; }

TEST_F(KraxMemeScreensTest, EveryScreenShowsItsPictureAndFinishesOnceOnTime) {
    KraxMemeScreens screens(AssetsDir());
    // Any recorded problem fails the test, which catches an asset that is missing from the shipped
    // folder even if no pixel check would notice.
    for (const std::string& p : screens.Problems()) ADD_FAILURE() << p;
    // The points sit where the layout puts the picture. For NoSignalMeme, 0.5 / 7 is the middle of
    // the first of seven equal columns, pixel 22. Most screens should last the 1 s given to Show,
    // but BustedMeme follows its own clip, so its window lies around 1.5 s.
    const Look looks[] = {
        {"BSODMeme", 0.05f, 0.5f, Blue, "blue", 0.95f, 1.1f},
        {"BustedMeme", 0.2f, 0.5f, Red, "the red stamp's edge", 1.45f, 1.6f},
        {"DirectedByMeme", 0.02f, 0.02f, Black, "black", 2.7f, 2.9f},
        {"FewMomentsLaterMeme", 0.1f, 0.9f, Coloured, "a coloured background", 1.0f, 2.3f},
        {"NoSignalMeme", 0.5f / 7.0f, 0.6f, Grey, "the grey bar", 0.95f, 1.1f},
        {"NoSignalNoise", 0.5f, 0.5f, NotClear, "static", 0.95f, 1.1f},
        {"PoliceLightsMeme", 0.25f, 0.5f, Reddish, "the red light on the left", 0.95f, 1.1f},
        {"ScreenCrackMeme", 0.0f, 0.0f, nullptr, "white cracks", 0.95f, 1.1f},
        {"ToBeContinuedMeme", 0.25f, 0.15f, Cream, "the arrow's label, slid in", 0.95f, 1.1f},
    };
    const std::string shots = (std::filesystem::temp_directory_path() / "sa-krax-memes").string();
    std::filesystem::create_directories(shots);
    for (const Look& look : looks) {
        SCOPED_TRACE(look.screen);
        Krax::MemeScreenBase* meme = Show(screens, look.screen, 1.0f);
        ASSERT_NE(meme, nullptr);
        const float shownAt = Engine::Time::ScaledTime();
        // 0.9 s in: the busted zoom has settled, the arrow has slid in, the credits have begun.
        Step(54);
        const std::string shot = shots + "/" + look.screen + ".png";
        // Removes the shot of an earlier run; otherwise the existence check below could pass on an
        // old file.
        std::filesystem::remove(shot);
        Engine::Graphics::Screenshot(shot);
        // The file is looked for only after one more frame. That makes 55 steps, about 0.92 s, so
        // the pixels are still read before the earliest finish allowed, 0.95 s.
        Step(1);
        EXPECT_TRUE(std::filesystem::exists(shot)) << shot;
        if (look.check == nullptr) {
            // Thin lines anywhere: a share of the frame is bright.
            int bright = 0;
            // Every second row is enough: 90 rows of 320 pixels give 28,800 samples, of which more
            // than 100 must be bright.
            for (int y = 0; y < kHeight; y += 2) {
                for (int x = 0; x < kWidth; ++x) bright += Bright(PixelAt(x, y)) ? 1 : 0;
            }
            EXPECT_GT(bright, 100) << "expected " << look.what;
        }
        const std::array<int, 4> p = At(look.u, look.v);
        if (look.check != nullptr) {
            EXPECT_TRUE(look.check(p)) << "expected " << look.what << " at (" << look.u << ", " << look.v << "), got "
                                   << p[0] << "," << p[1] << "," << p[2];
        }
        if (std::string_view(look.screen) == "PoliceLightsMeme") {
            // The middle of the right half, pixel column 240, which belongs to the second light.
            const std::array<int, 4> right = At(0.75f, 0.5f);
            EXPECT_TRUE(Bluish(right)) << right[0] << "," << right[1] << "," << right[2];
        }
        if (std::string_view(look.screen) == "NoSignalMeme") {
            // The middle of the sixth of the seven columns, pixel column 251. Checking a second
            // bar shows that the picture spans the width and is not one flat grey.
            const std::array<int, 4> red = At(5.5f / 7.0f, 0.6f);
            EXPECT_TRUE(Red(red)) << red[0] << "," << red[1] << "," << red[2];
        }
        // The cap of 360 steps, about 6 s, turns a screen that never finishes into a failed count
        // instead of a hang.
        for (int f = 0; f < 6 * 60 && !meme->Finished(); ++f) Step(1);
        // Half a second more, so that a second finish would be counted and break the expectation
        // of exactly one.
        Step(30);
        EXPECT_EQ(finishes, 1);
        EXPECT_GE(finishedAt - shownAt, look.finishFrom);
        EXPECT_LE(finishedAt - shownAt, look.finishTo);
        // Removed before the next round, or this screen would still be on the canvas when the next
        // one is drawn and sampled.
        Engine::DestroyImmediate(meme->GetSceneObject());
        Step(1);
    }
}

// Checks the fixed phrases for zero and one game played, then the random choice for later games.
// The expected texts come from the shipped description, so rewording them there means changing
// them here.
TEST_F(KraxMemeScreensTest, FewMomentsLaterTakesItsPhraseFromTheGamesPlayed) {
    KraxMemeScreens screens(AssetsDir());
    auto& GamesPlayed = SharedDataSystem::Variables::Generated::SharedVars::Persistent::GamesPlayed;
    struct Case {
        int games;
        const char* text;
    };
    const Case cases[] = {{0, "A FEW MOMENTS LATER"}, {1, "ONE GAME LATER"}};
    for (const Case& c : cases) {
        // Set before Show, so that the count is in place by the time the screen picks its phrase.
        GamesPlayed.SetValue(c.games, false);
        auto* meme = dynamic_cast<Krax::FewMomentsLaterMeme*>(Show(screens, "FewMomentsLaterMeme", 1.0f));
        ASSERT_NE(meme, nullptr);
        ASSERT_NE(meme->ShownVariation(), nullptr);
        EXPECT_EQ(meme->ShownVariation()->text, c.text) << c.games;
        // Both sources are checked, as the text alone would also be right for a phrase whose clip
        // had failed to load.
        EXPECT_TRUE(meme->PhraseSource().IsValid()) << c.games;
        EXPECT_TRUE(meme->MusicSource().IsValid()) << c.games;
        for (int f = 0; f < 6 * 60 && !meme->Finished(); ++f) Step(1);
        EXPECT_EQ(finishes, 1) << c.games;
        Engine::DestroyImmediate(meme->GetSceneObject());
    }
    // Later games: one of the two variations.
    GamesPlayed.SetValue(5, false);
    auto* meme = dynamic_cast<Krax::FewMomentsLaterMeme*>(Show(screens, "FewMomentsLaterMeme", 1.0f));
    ASSERT_NE(meme, nullptr);
    const std::string text = meme->ShownVariation()->text;
    // The pick among the variations is random, so either text is accepted and the test does not
    // depend on the seed.
    EXPECT_TRUE(text == "A FEW MOMENTS LATER" || text == "SOME TIME LATER") << text;
    Engine::DestroyImmediate(meme->GetSceneObject());
}

// The shipped music of 5 s outlasts every phrase and fades out half a second
// after the phrase ends; the music of 1 s is shorter, so the phrase ends the screen.
TEST_F(KraxMemeScreensTest, FewMomentsLaterEndsOnTheLongerOfItsPhraseAndMusic) {
    KraxMemeScreens screens(AssetsDir());
    SharedDataSystem::Variables::Generated::SharedVars::Persistent::GamesPlayed.SetValue(0, false);
    bool sawLong = false, sawShort = false;
    // The seed steers which music is picked, so seeds from 1 to 39 are tried until both a longer
    // and a shorter one have turned up. Each attempt is repeatable, and the loop usually needs no
    // more than it takes to see both.
    for (std::uint32_t seed = 1; seed < 40 && !(sawLong && sawShort); ++seed) {
        Framework::Utils::RandomHelper::SetSeed(seed);
        auto* meme = dynamic_cast<Krax::FewMomentsLaterMeme*>(Show(screens, "FewMomentsLaterMeme", 1.0f));
        ASSERT_NE(meme, nullptr);
        // Both lengths are read right after Show, before the screen has run to its end.
        const float phrase = meme->PhraseSource().Duration();
        const float music = meme->MusicSource().Duration();
        const float shownAt = Engine::Time::ScaledTime();
        for (int f = 0; f < 8 * 60 && !meme->Finished(); ++f) Step(1);
        ASSERT_EQ(finishes, 1) << seed;
        const float took = finishedAt - shownAt;
        if (music > phrase) {
            sawLong = true;
            // The tolerance of 0.2 s allows about 12 frames at 60 steps a second.
            EXPECT_NEAR(took, phrase + meme->fadeDuration, 0.2f) << "the long music fades after the phrase";
        } else {
            sawShort = true;
            EXPECT_NEAR(took, phrase + Krax::FewMomentsLaterMeme::kPhraseDelay, 0.2f) << "the phrase ends it";
        }
        Engine::DestroyImmediate(meme->GetSceneObject());
    }
    // Without these two checks the test would pass even if every seed had picked music of the same
    // kind, leaving one of the rules untried.
    EXPECT_TRUE(sawLong);
    EXPECT_TRUE(sawShort);
}

// The first object registers its builders and is destroyed at once; the second registers the same
// names over a folder expected not to exist. Its screens are thus built from an empty description,
// with no atlas and no clips.
TEST_F(KraxMemeScreensTest, ScreensBuiltAfterTheArtHasGoneStillFinish) {
    { KraxMemeScreens screens(AssetsDir()); }
    KraxMemeScreens bare((std::filesystem::temp_directory_path() / "sa-krax-no-memes").string());
    // An unreadable description alone records a problem, and the absent atlas and each undescribed
    // screen add more.
    EXPECT_FALSE(bare.Problems().empty());
    for (const char* name : KraxMemeScreens::kScreens) {
        SCOPED_TRACE(name);
        Krax::MemeScreenBase* meme = Show(bare, name, 0.5f);
        ASSERT_NE(meme, nullptr);
        // Allows about 5 s, which leaves room for BustedMeme: with no description its clip lasts
        // the fallback of 1.5 s, longer than the 0.5 s asked for.
        for (int f = 0; f < 5 * 60 && !meme->Finished(); ++f) Step(1);
        EXPECT_EQ(finishes, 1);
        Engine::DestroyImmediate(meme->GetSceneObject());
    }
}

}  // namespace
}  // namespace Content
