/*
 * Runs the bundle system against real files in a temporary streaming-assets folder. A typical case
 * writes a description and some bundle files, starts initialisation or a load, steps the runtime
 * frame by frame until the handle completes, and then reads the handle's result or error and the
 * captured log. The tables and handles are static and shared by the whole process, so the fixture
 * resets them after each test. Expected errors are announced before the step that logs them, and
 * log lines are counted to tell a shared bundle request from a repeated one.
 */
#include "framework/bundles/BundleSystem.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/io/Folders.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleFormat.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TempFolder.h"
#include "engine/time/Routine.h"
#include "engine/runtime/Runtime.h"

namespace {

using BundlesSystem::AsyncOperationHandle;
using BundlesSystem::AsyncOperationHandlePtr;
using BundlesSystem::BundleAssetRefByLabel;
using BundlesSystem::BundleSystem;
using Engine::LogLevel;
using Engine::AssetBundleFormat::Asset;
using Engine::AssetBundleFormat::AssetKind;
using nlohmann::json;

class SpriteRef final : public BundlesSystem::BundleAssetRefT<Engine::Sprite> {
public:
    explicit SpriteRef(std::string guid) : BundleAssetRefT(std::move(guid)) {}
};

// Raw bytes: what most of these cases load, whatever the guid's name says.
class TextRef final : public BundlesSystem::BundleAssetRefT<Engine::TextAsset> {
public:
    explicit TextRef(std::string guid) : BundleAssetRefT(std::move(guid)) {}
};

// This is 2,097,152 + 524,288 = 2,621,440 bytes. It makes the sounds bundle too big for a single
// read, the kind of load whose part-way progress the first test looks for.
constexpr std::size_t kBigClipBytes = 2u * 1024u * 1024u + 512u * 1024u;  // three local-read chunks

// Fills a w by h image with the value 200 in all four channels; 8 by 4 gives 8 * 4 * 4 = 128 bytes
// before encoding. EXPECT is used because gtest's ASSERT macros need a function that returns void.
std::vector<std::uint8_t> Png(int w, int h) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4), 200);
    std::vector<std::uint8_t> png;
    std::string error;
    EXPECT_TRUE(Engine::EncodePng(w, h, rgba, false, png, error)) << error;
    return png;
}

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// The flag is held by reference across the suspension, so the caller's variable has to outlive the
// coroutine. It turns true only after the wait has ended, whether initialisation succeeded or
// failed.
Engine::Task AwaitInitialisation(bool& finished) {
    co_await BundleSystem::WaitUntilInitializedTask();
    finished = true;
}

// The routine form of the same probe. The flag is again a reference that must stay valid until the
// routine has resumed and finished.
Engine::Routine YieldUntilInitialised(bool& finished) {
    co_yield BundleSystem::WaitUntilInitializedYield();
    finished = true;
}

class BundleSystemTest : public Engine::Testing::EngineFixture {
protected:
    void Configure(Engine::RuntimeOptions& options) override { options.streamingAssetsPath = streaming.Path(); }
    void Register(Engine::Runtime& rt) override { BundleSystem::RegisterStartupHooks(rt); }
    // The bundle system is reset before the base teardown, so its static handles are dropped first
    // and the next test starts with no tables and no initialisation handle.
    void TearDown() override {
        BundleSystem::InitStatic();
        EngineFixture::TearDown();
    }

    std::string Folder() const { return streaming.Path() + "/bs/Android"; }
    std::string BundleFile(const std::string& name) const { return Folder() + "/" + name + "/" + name; }
    // Must match the logged text exactly, because tests count this line to learn how often a
    // bundle was really requested from disk.
    std::string LoadLine(const std::string& name) const {
        return "[BundleSystem] Load asset bundle from path: " + BundleFile(name);
    }

    // A failed ASSERT here leaves only this helper, not the calling test. For a path ending in
    // "/sounds/sounds" the folder created is the one ending in "/sounds".
    void WriteRaw(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        const std::string folder = path.substr(0, path.find_last_of('/'));
        ASSERT_TRUE(Engine::Folders::CreateFolders(folder).Ok());
        ASSERT_TRUE(Engine::WriteFile(path, bytes).Ok());
    }
    void WriteInfo(const std::string& text) { WriteRaw(Folder() + "/BundlesInfo.json", Bytes(text)); }
    // Goes through the format's own writer, so the file is a valid bundle. Tests that need a
    // broken one call WriteRaw instead.
    void WriteBundle(const std::string& name, const std::vector<Asset>& assets) {
        std::vector<std::uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(Engine::AssetBundleFormat::Write(assets, bytes, error)) << error;
        WriteRaw(BundleFile(name), bytes);
    }

    // Two install-time bundles, one of them never shipped; a labelled clip;
    // an on-demand sprite bundle and a fast-follow one.
    void WriteStandardFolder() {
        // nlohmann::json turns a brace list into an object only when each element is a pair
        // starting with a string; other lists become arrays, so the nesting depth matters. An
        // empty brace list would not give an array, hence json::array() for "late". The empty
        // label of clip-music and the absent one of cfg-food both mean no label, which leaves
        // "boom" as the only label in sounds.
        const json info = {
            {"bundles",
             {{{"name", "sounds"},
               {"deliveryMode", 1},
               {"addToAssetPack", true},
               {"assets",
                {{{"guid", "clip-boom"}, {"label", "boom"}, {"path", "Assets/Sounds/boom.ogg"}},
                 {{"guid", "clip-music"}, {"label", ""}, {"path", "Assets/Sounds/music.ogg"}},
                 {{"guid", "cfg-food"}, {"path", "Assets/Settings/Food.json"}}}}},
              {{"name", "missing_pack"}, {"deliveryMode", 1}, {"assets", {{{"guid", "lost"}, {"path", "x"}}}}},
              {{"name", "effects"},
               {"deliveryMode", 3},
               {"assets", {{{"guid", "spr-star"}, {"path", "Assets/Art/star.png"}},
                           {{"guid", "spr-ghost"}, {"path", "Assets/Art/ghost.png"}}}}},
              {{"name", "late"}, {"deliveryMode", 2}, {"assets", json::array()}}}}};
        WriteInfo(info.dump(2));
        // The assets are stored as plain bytes, so they load as TextAsset even where the guid
        // speaks of a clip. Nothing is written for missing_pack, which is what makes its load
        // fail.
        WriteBundle("sounds", {{"clip-boom", AssetKind::Bytes, Bytes("BOOM")},
                               {"clip-music", AssetKind::Bytes, std::vector<std::uint8_t>(kBigClipBytes, 7)},
                               {"cfg-food", AssetKind::Bytes, Bytes(R"({"count":3})")}});
        // spr-ghost is listed but not shipped inside the bundle.
        WriteBundle("effects", {{"spr-star", AssetKind::Sprite, Png(8, 4)}});
        WriteBundle("late", {});
    }

    // Waits for completion, not success, so callers check IsSuccess or Error themselves. The
    // default limit of 30 frames turns a load that never ends into a test failure.
    bool Finish(const std::shared_ptr<AsyncOperationHandle<>>& handle, int frames = 30) {
        return StepUntil([&] { return handle->IsCompleted(); }, frames);
    }

    // The one expected error comes from missing_pack. Clearing the log at the end removes the load
    // lines of the preload, so later counts cover only what the test itself requests.
    void InitializeStandard() {
        WriteStandardFolder();
        ExpectError("[BundleSystem] Failed to load AssetBundle: No such file or directory");
        ASSERT_TRUE(Finish(BundleSystem::Initialize()));
        ASSERT_TRUE(BundleSystem::IsInitialized());
        log.Clear();
    }

    Engine::Testing::TempFolder streaming;
};

TEST_F(BundleSystemTest, InitialisationProgressRisesToOneAndCompletesWithAWarningNamingTheFailedBundle) {
    WriteStandardFolder();
    ExpectError("[BundleSystem] Failed to load AssetBundle: No such file or directory");
    bool waited = false;
    // The wait is created before any initialisation handle exists, so it has to follow the one
    // that Initialize creates on the next line.
    Engine::Task wait = AwaitInitialisation(waited);
    auto init = BundleSystem::Initialize();
    EXPECT_EQ(BundleSystem::Initialize(), init);
    EXPECT_FALSE(BundleSystem::IsInitialized());
    // The first sample is taken before any frame has run, which is why the front value is expected
    // to be exactly 0.
    std::vector<float> progress{init->Progress()};
    for (int i = 0; i < 30 && !init->IsCompleted(); ++i) {
        Step();
        progress.push_back(init->Progress());
    }
    ASSERT_TRUE(init->IsCompleted());
    EXPECT_TRUE(init->IsSuccess());
    EXPECT_TRUE(BundleSystem::IsInitialized());
    // Gives the waiting coroutine one more frame to resume after initialisation has completed.
    Step();
    EXPECT_TRUE(waited);
    EXPECT_TRUE(BundleSystem::WaitUntilInitializedTask().IsCompleted());
    EXPECT_EQ(progress.front(), 0.0f);
    EXPECT_EQ(progress.back(), 1.0f);
    bool between = false;
    for (std::size_t i = 1; i < progress.size(); ++i) {
        EXPECT_GE(progress[i], progress[i - 1]) << "frame " << i;
        // Only values strictly between 0.1 and 1 count, so a progress that goes from 0 to 0.1 and
        // then jumps to 1 would fail the test.
        between = between || (progress[i] > 0.1f && progress[i] < 1.0f);
    }
    EXPECT_TRUE(between) << "the install-time loads show in the progress";

    EXPECT_TRUE(log.Has(LogLevel::Warning,
                        "[BundleSystem] Initialization completed, but install-time bundles failed to load: missing_pack"));
    EXPECT_EQ(BundleSystem::FailedInstallTimeBundles(), std::vector<std::string>{"missing_pack"});
    EXPECT_TRUE(log.Has(LogLevel::Info, LoadLine("sounds")));
    EXPECT_TRUE(log.Has(LogLevel::Info, LoadLine("missing_pack")));
    EXPECT_FALSE(log.HasContaining(LogLevel::Info, "effects"));  // on demand: not preloaded
    ASSERT_NE(BundleSystem::FastFollowBundles(), nullptr);
    EXPECT_EQ(*BundleSystem::FastFollowBundles(), std::vector<std::string>{"late"});
    EXPECT_TRUE(BundleSystem::HasBundle("effects"));
    EXPECT_FALSE(BundleSystem::HasBundle("nothing"));

    // The preloaded bundle is shared, not requested again.
    auto sounds = BundleSystem::LoadAssetBundle("sounds");
    EXPECT_TRUE(sounds->IsSuccess());
    ASSERT_NE(sounds->Result(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Info, LoadLine("sounds")), 1u);
}

TEST_F(BundleSystemTest, TwoLoadsOfOneGuidInOneFrameShareOneHandleAndOneBundleRequest) {
    InitializeStandard();
    const SpriteRef star("spr-star");
    auto first = BundleSystem::LoadAsset(star);
    // A second reference object with the same guid shows that sharing depends on the guid, not on
    // which reference asked for it.
    auto second = BundleSystem::LoadAsset(SpriteRef("spr-star"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_FALSE(first->IsCompleted());
    ASSERT_TRUE(Finish(first));
    EXPECT_EQ(log.Count(LogLevel::Info, LoadLine("effects")), 1u);
    ASSERT_TRUE(first->IsSuccess());
    ASSERT_NE(first->Result(), nullptr);
    EXPECT_EQ(first->Result()->GetRect().width, 8.0f);
    EXPECT_EQ(first->Result()->GetTexture()->Height(), 4);
    EXPECT_EQ(first->Progress(), 1.0f);

    // Later requests get the ended handle back.
    EXPECT_EQ(BundleSystem::LoadAsset(star), first);
}

TEST_F(BundleSystemTest, UnknownGuidFailsEveryTimeWithAFreshHandle) {
    InitializeStandard();
    const TextRef unknown("no-such-guid");
    const std::string message = "[BundleSystem] Asset with guid no-such-guid not found in any bundle";
    // The log line carries the "[BundleSystem] " tag while the handle's error does not. The count
    // at the end of the test checks that both requests logged.
    ExpectError(message);
    auto a = BundleSystem::LoadAsset(unknown);
    auto b = BundleSystem::LoadAsset(unknown);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // A failed lookup is not remembered: each call gets its own handle, already failed without a
    // single frame.
    EXPECT_NE(a, b);
    for (const auto& h : {a, b}) {
        EXPECT_TRUE(h->IsFail());
        EXPECT_EQ(h->Error(), "Asset with guid no-such-guid not found in any bundle");
    }
    EXPECT_EQ(log.Count(LogLevel::Error, message), 2u);
}

TEST_F(BundleSystemTest, LabelRequestsFindTheirAssetAndShareTheGuidsHandle) {
    InitializeStandard();
    // All three requests lead to the guid clip-boom, the label being looked up in the tables that
    // initialisation built, so they return one and the same handle.
    auto byLabel = BundleSystem::LoadAsset<Engine::TextAsset>("sounds", "boom");
    auto byRef = BundleSystem::LoadAsset<Engine::TextAsset>(BundleAssetRefByLabel("sounds", "boom"));
    auto byGuid = BundleSystem::LoadAsset(TextRef("clip-boom"));
    EXPECT_EQ(byLabel, byRef);
    EXPECT_EQ(byLabel, byGuid);
    ASSERT_TRUE(Finish(byLabel));
    ASSERT_TRUE(byLabel->IsSuccess());
    ASSERT_NE(byLabel->Result(), nullptr);
    EXPECT_EQ(byLabel->Result()->Bytes(), "BOOM");

    // Settings JSON comes as text for its reader.
    auto settings = BundleSystem::LoadAsset<Engine::TextAsset>(TextRef("cfg-food"));
    ASSERT_TRUE(Finish(settings));
    EXPECT_EQ(settings->Result()->Text(), R"({"count":3})");

    // Two different misses: sounds has a label but not this one, while effects has no labelled
    // assets at all. Both fail during the call, before any step.
    const std::vector<std::pair<std::pair<std::string, std::string>, std::string>> misses = {
        {{"sounds", "bang"}, "Bundle sounds does not contain asset with label bang"},
        {{"effects", "star"}, "Bundle 'effects' does not contain any assets with labels"},
    };
    for (const auto& [request, message] : misses) {
        ExpectError("[BundleSystem] " + message);
        auto h = BundleSystem::LoadAsset<Engine::TextAsset>(request.first, request.second);
        ASSERT_NE(h, nullptr);
        EXPECT_TRUE(h->IsFail());
        EXPECT_EQ(h->Error(), message);
    }
}

TEST_F(BundleSystemTest, LoadsEndCleanlyWhenTheirBundleOrAssetIsBad) {
    InitializeStandard();
    // Listed, but not inside the shipped bundle.
    auto ghost = BundleSystem::LoadAsset(SpriteRef("spr-ghost"));
    // The install-time bundle that failed.
    auto lost = BundleSystem::LoadAsset(TextRef("lost"));
    ASSERT_TRUE(Finish(ghost));
    ASSERT_TRUE(Finish(lost));
    EXPECT_EQ(ghost->Error(), "spr-ghost not found in bundle");
    EXPECT_EQ(lost->Error(), "Asset Guid: lost. Failed to load asset bundle");

    // An asset of another type than asked completes with no result.
    auto wrongKind = BundleSystem::LoadAsset<Engine::Sprite>("sounds", "boom");
    ASSERT_TRUE(Finish(wrongKind));
    EXPECT_TRUE(wrongKind->IsSuccess());
    EXPECT_EQ(wrongKind->Result(), nullptr);
}

TEST_F(BundleSystemTest, ASecondRequestAsAnotherTypeFailsWithATypeMismatch) {
    InitializeStandard();
    auto clip = BundleSystem::LoadAsset(TextRef("clip-boom"));
    const std::string message = "Asset with guid clip-boom is already being loaded as Engine.TextAsset, not as Engine.Sprite";
    ExpectError("[BundleSystem] " + message);
    // The first load is still running as a TextAsset. Its handle could not be returned as a Sprite
    // handle, so this request gets a fresh one that has already failed.
    auto asSprite = BundleSystem::LoadAsset(SpriteRef("clip-boom"));
    ASSERT_NE(asSprite, nullptr);
    EXPECT_TRUE(asSprite->IsFail());
    EXPECT_EQ(asSprite->Error(), message);
    ASSERT_TRUE(Finish(clip));
    EXPECT_TRUE(clip->IsSuccess());  // the first load is untouched
}

TEST_F(BundleSystemTest, LoadBeforeInitializeStartsItAndWaits) {
    WriteStandardFolder();
    ExpectError("[BundleSystem] Failed to load AssetBundle: No such file or directory");
    EXPECT_FALSE(BundleSystem::IsInitialized());
    // Nothing has called Initialize yet; this load starts it and then waits. Its handle is
    // registered under the guid at once, so the second request already shares it.
    auto clip = BundleSystem::LoadAsset(TextRef("clip-boom"));
    auto again = BundleSystem::LoadAsset(TextRef("clip-boom"));
    auto label = BundleSystem::LoadAsset<Engine::TextAsset>("sounds", "boom");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip, again);
    EXPECT_FALSE(clip->IsCompleted());
    ASSERT_TRUE(Finish(clip));
    ASSERT_TRUE(Finish(label));
    EXPECT_TRUE(BundleSystem::IsInitialized());
    ASSERT_TRUE(clip->IsSuccess());
    EXPECT_EQ(clip->Result()->Bytes(), "BOOM");
    ASSERT_TRUE(label->IsSuccess());
    // Results are compared here rather than handles: when the label was requested there were no
    // tables to turn it into a guid. Both requests still end with the same asset object.
    EXPECT_EQ(label->Result(), clip->Result());
    EXPECT_EQ(BundleSystem::LoadAsset(TextRef("clip-boom")), clip);
}

TEST_F(BundleSystemTest, FailedInitialisationEndsTheWaitsAndFailsWaitingLoads) {
    // No description file at all.
    bool taskDone = false;
    bool routineDone = false;
    Engine::Task task = AwaitInitialisation(taskDone);
    runtime().Routines().Start(nullptr, YieldUntilInitialised(routineDone));
    // No test code has called Initialize so far, so this load is what starts the initialisation
    // that both waits above depend on.
    auto waiting = BundleSystem::LoadAsset(TextRef("clip-boom"));
    const std::string initError =
        "BundleSubsystem initialization failed while loading bundles info file BundlesInfo.json. No such file or directory";
    // The load's message ends with the whole initialisation error, so a caller that holds only the
    // asset handle can still see the root cause.
    const std::string loadError = "Asset with guid clip-boom cannot load: bundle system initialization failed. " + initError;
    ExpectError("[BundleSystem] " + initError);
    ExpectError("[BundleSystem] " + loadError);
    ASSERT_TRUE(Finish(waiting));
    // Two more frames let the task and the routine resume after the failure, before their flags
    // are read.
    Step(2);
    auto init = BundleSystem::Initialize();
    EXPECT_TRUE(init->IsFail());
    EXPECT_EQ(init->Error(), initError);
    EXPECT_EQ(init->Progress(), 0.0f);
    EXPECT_FALSE(BundleSystem::IsInitialized());
    EXPECT_TRUE(taskDone);
    EXPECT_TRUE(routineDone);
    EXPECT_EQ(waiting->Error(), loadError);
    // Never retried.
    EXPECT_EQ(BundleSystem::Initialize(), init);
}

TEST_F(BundleSystemTest, BrokenDescriptionsFailOrSkipButInitialisationAlwaysEnds) {
    struct Case {
        const char* name;
        std::string text;
        bool succeeds;
        // Left empty where the parser's own wording is not pinned down; the check on the start of
        // the message still covers those cases.
        std::vector<std::string> errors;  // after the tag
    };
    const std::string parse = "BundleSubsystem initialization failed while parsing bundles info file BundlesInfo.json. ";
    const std::vector<Case> cases = {
        {"syntax", "{\"bundles\": [", false, {}},
        {"no bundles list", R"({"other": 1})", false, {parse + "The \"bundles\" list is missing"}},
        {"wrong type", R"({"bundles": [{"name": 5, "deliveryMode": 1, "assets": []}]})", false, {}},
        {"repeats and bad names",
         R"({"bundles": [
              {"name": "a", "deliveryMode": 3, "assets": [{"guid": "g1", "label": "x"}, {"guid": "g2", "label": "x"}]},
              {"name": "a", "deliveryMode": 3, "assets": [{"guid": "g3", "label": "y"}]},
              {"name": "../up", "deliveryMode": 1, "assets": []},
              {"name": "b", "deliveryMode": 3}
            ]})",
         true,
         {"Label 'x' is used twice in bundle 'a'; asset g2 keeps no label",
          "Bundle 'a' is listed twice in BundlesInfo.json; the later entry is skipped",
          "Bundle name '../up' in BundlesInfo.json is not a plain file name; the bundle is skipped",
          "Bundle 'b' in BundlesInfo.json has no \"assets\" list; the bundle is skipped"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own initialisation, since Initialize would otherwise return the
        // ended handle of the case before. The log is cleared as well, so an error from an earlier
        // case cannot satisfy this one.
        BundleSystem::InitStatic();
        log.Clear();
        WriteInfo(c.text);
        AllowErrors();
        auto init = BundleSystem::Initialize();
        ASSERT_TRUE(Finish(init));
        EXPECT_EQ(init->IsSuccess(), c.succeeds);
        // Text that cannot be read as a description fails the whole initialisation, while a bad
        // entry in a readable one is logged and skipped, and the rest still loads.
        if (!c.succeeds) {
            EXPECT_TRUE(init->Error().starts_with(parse)) << init->Error();
            EXPECT_TRUE(log.Has(LogLevel::Error, "[BundleSystem] " + init->Error()));
        }
        for (const std::string& e : c.errors) EXPECT_TRUE(log.Has(LogLevel::Error, "[BundleSystem] " + e)) << e;
    }
    // The last case: the first entries won.
    EXPECT_TRUE(BundleSystem::HasBundle("a"));
    EXPECT_FALSE(BundleSystem::HasBundle("../up"));
    EXPECT_FALSE(BundleSystem::HasBundle("b"));
    // Label x was claimed first by g1, so g2 lost it and the label request shares g1's handle. No
    // file exists for bundle a; only the handles are compared, and neither load is run to its end.
    auto label = BundleSystem::LoadAsset<Engine::TextAsset>("a", "x");
    auto other = BundleSystem::LoadAsset(TextRef("g1"));
    EXPECT_EQ(label, other);
    // g3 was listed only under the repeated entry for a, which was skipped whole, so its guid is
    // unknown and the request fails at once.
    auto skipped = BundleSystem::LoadAsset(TextRef("g3"));
    EXPECT_TRUE(skipped->IsFail());
}

TEST_F(BundleSystemTest, ACorruptBundleFileFailsItsLoads) {
    WriteInfo(R"({"bundles": [{"name": "junk", "deliveryMode": 3, "assets": [{"guid": "g"}]}]})");
    WriteRaw(BundleFile("junk"), Bytes("not really a bundle"));
    // Delivery mode 3 is on demand, so initialisation does not open junk. Its corruption shows up
    // only with the load below, and the error is therefore expected after this line.
    ASSERT_TRUE(Finish(BundleSystem::Initialize()));
    ExpectError("[BundleSystem] Failed to load AssetBundle: Bundle file 'junk' is corrupt: Not a bundle file (bad magic)");
    auto asset = BundleSystem::LoadAsset(TextRef("g"));
    ASSERT_TRUE(Finish(asset));
    EXPECT_EQ(asset->Error(), "Asset Guid: g. Failed to load asset bundle");
    // The failed bundle handle comes back already ended, with no step needed. It carries the
    // detailed reason, whereas the asset's error only says that its bundle failed.
    auto bundle = BundleSystem::LoadAssetBundle("junk");
    EXPECT_TRUE(bundle->IsFail());
    EXPECT_EQ(bundle->Error(), "Bundle file 'junk' is corrupt: Not a bundle file (bad magic)");
}

TEST_F(BundleSystemTest, ABundleUnloadedElsewhereIsForgottenAndLoadedAfresh) {
    InitializeStandard();
    auto effects = BundleSystem::LoadAssetBundle("effects");
    ASSERT_TRUE(Finish(effects));
    ASSERT_NE(effects->Result(), nullptr);
    // Unloading the bundle directly bypasses the bundle system, and the old handle now yields null
    // although its load had succeeded.
    effects->Result()->Unload();
    EXPECT_EQ(effects->Result(), nullptr);

    // This load still meets the unloaded bundle and fails instead of loading it again. The bundle
    // request after it gets a new handle and reads the file a second time, hence two load lines in
    // the log.
    auto star = BundleSystem::LoadAsset(SpriteRef("spr-star"));
    ASSERT_TRUE(Finish(star));
    EXPECT_EQ(star->Error(), "Bundle is null, asset guid: spr-star");
    auto fresh = BundleSystem::LoadAssetBundle("effects");
    EXPECT_NE(fresh, effects);
    ASSERT_TRUE(Finish(fresh));
    EXPECT_NE(fresh->Result(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Info, LoadLine("effects")), 2u);
}

TEST_F(BundleSystemTest, AProcessResetDuringInitialisationLeavesTheOldRoutineHarmless) {
    WriteStandardFolder();
    AllowErrors();  // the missing install-time bundle
    auto old = BundleSystem::Initialize();
    // Drops the handle while the initialisation routine is still under way; the test's own pointer
    // keeps the old handle alive. In the three frames that follow, the old routine must neither
    // complete that handle nor mark the system as initialised.
    BundleSystem::InitStatic();
    Step(3);
    EXPECT_FALSE(old->IsCompleted());
    EXPECT_FALSE(BundleSystem::IsInitialized());
    auto fresh = BundleSystem::Initialize();
    EXPECT_NE(fresh, old);
    // The new initialisation runs to its end on its own handle, unaffected by the abandoned one.
    ASSERT_TRUE(Finish(fresh));
    EXPECT_TRUE(fresh->IsSuccess());
}

TEST_F(BundleSystemTest, PreloadAndPathHelpers) {
    // An empty list has nothing to wait for, so the handle is complete on return, with progress 1
    // and no frame stepped.
    auto none = BundleSystem::PreloadAssetBundles({});
    EXPECT_TRUE(none->IsSuccess());
    EXPECT_EQ(none->Progress(), 1.0f);
    EXPECT_EQ(BundleSystem::ResolvePath(R"(Assets\Bundles\a\b)"), "Assets/Bundles/a/b");
    EXPECT_EQ(BundleSystem::PlayerBuildDataPath(), streaming.Path() + "/bs");
    EXPECT_EQ(BundleSystem::PlatformName(BundleSystem::CurrentPlatform()), "Android");
    // Null means the tables do not exist yet, which differs from an empty list after
    // initialisation. HasBundle answers false in the same state.
    EXPECT_EQ(BundleSystem::FastFollowBundles(), nullptr);
    EXPECT_FALSE(BundleSystem::HasBundle("sounds"));
}

}  // namespace
