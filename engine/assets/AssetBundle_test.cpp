/*
 * Tests bundles at two levels: the format functions on plain byte vectors, and AssetBundle with
 * its web request inside a running engine fixture. Input is built with the real Write, so the
 * damage cases start from a valid file and change a few bytes of it. The fixture tests put files
 * in a temporary folder, step until the request is done, then follow assets from first load to
 * unload. The bundle count of the ResourceStore shows whether the store holds a bundle.
 */
#include "engine/assets/AssetBundle.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/io/Files.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/assets/AssetBundleFormat.h"
#include "engine/testing/EngineFixture.h"

namespace Engine {
namespace {

using AssetBundleFormat::Asset;
using AssetBundleFormat::AssetKind;

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Every channel is 255, so an image differs from another by its size alone.
std::vector<std::uint8_t> Png(int w, int h) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4), 255);
    std::vector<std::uint8_t> png;
    std::string error;
    EXPECT_TRUE(EncodePng(w, h, rgba, false, png, error)) << error;
    return png;
}

// A refused asset is recorded as a failure here, but the test goes on, with an empty buffer.
std::vector<std::uint8_t> Written(const std::vector<Asset>& assets) {
    std::vector<std::uint8_t> out;
    std::string error;
    EXPECT_TRUE(AssetBundleFormat::Write(assets, out, error)) << error;
    return out;
}

// Overwrites four bytes in place, low byte first, where the writer's helper of the same name
// appends. The buffer must already reach past at + 3.
void PutU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The index takes 12 + 16 + 16 + 17 = 61 bytes, so "abc" starts at 61, "png" at 64, and the empty
// asset at 67, which is also the file size. That last entry shows that a zero length at the very
// end is accepted.
TEST(AssetBundleFormatTest, WrittenIndexReadsBackWithEveryRangeInsideTheFile) {
    const auto file = Written({{"clip", AssetKind::Bytes, Bytes("abc")}, {"star", AssetKind::Sprite, Bytes("png")},
                               {"empty", AssetKind::Bytes, {}}});
    std::vector<AssetBundleFormat::IndexEntry> index;
    std::string error;
    ASSERT_TRUE(AssetBundleFormat::ReadIndex(file, index, error)) << error;
    ASSERT_EQ(index.size(), 3u);
    EXPECT_EQ(index[0].name, "clip");
    // Offsets count from the start of the file, not from the end of the index, so they are added
    // to file.begin() directly.
    EXPECT_EQ(std::string(file.begin() + index[0].offset, file.begin() + index[0].offset + index[0].length), "abc");
    EXPECT_EQ(index[1].kind, AssetKind::Sprite);
    EXPECT_EQ(index[2].length, 0u);

    std::vector<std::uint8_t> none;
    EXPECT_FALSE(AssetBundleFormat::Write({{"a", AssetKind::Bytes, {}}, {"a", AssetKind::Bytes, {}}}, none, error));
    EXPECT_EQ(error, "Asset name 'a' is used twice");
    EXPECT_FALSE(AssetBundleFormat::Write({{"", AssetKind::Bytes, {}}}, none, error));
}

// Checks the exact reason as well as the refusal, so a case cannot pass because some earlier check
// happened to catch it.
TEST(AssetBundleFormatTest, DamagedFilesAreRefusedWithTheirReason) {
    const auto good = Written({{"clip", AssetKind::Bytes, Bytes("abcdef")}, {"clop", AssetKind::Bytes, Bytes("xy")}});
    // Layout: header 12, entry "clip" at 12 (fixed 12 + 4), entry "clop" at 28, data at 44.
    struct Case {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        std::string error;
    };
    // The good file has 52 bytes. A count of 3 passes the first bound, (52 - 12) / 12 = 3, and
    // fails later with 8 bytes left at 44. A length of 0xFFFFFFF0 from offset 44 would wrap to 28
    // in 32-bit arithmetic and look valid. A file cut to 46 still has its whole index, but the
    // data of "clip" ends at 50.
    const std::vector<Case> cases = {
        {"short", [](auto& b) { b.resize(8); }, "File is too short for a bundle header"},
        {"magic", [](auto& b) { b[0] = 'X'; }, "Not a bundle file (bad magic)"},
        {"version", [](auto& b) { PutU32(b, 4, 2); }, "Unsupported bundle version 2"},
        {"count past the file", [](auto& b) { PutU32(b, 8, 0xFFFFFFFFu); }, "Entry count 4294967295 does not fit the file"},
        {"count one too many", [](auto& b) { PutU32(b, 8, 3); }, "Index entry 2 is cut off"},
        {"kind", [](auto& b) { b[12 + 8] = 9; }, "Index entry 0 has an unknown kind"},
        {"name length", [](auto& b) { b[12 + 10] = 0xFF; b[12 + 11] = 0x7F; }, "Index entry 0 has a bad name length"},
        {"empty name", [](auto& b) { b[12 + 10] = 0; }, "Index entry 0 has a bad name length"},
        {"length past the end", [](auto& b) { PutU32(b, 12 + 4, 0xFFFFFFF0u); }, "Asset 'clip' lies outside the file"},
        {"offset inside the index", [](auto& b) { PutU32(b, 12, 3); }, "Asset 'clip' lies outside the file"},
        {"offset past the end", [](auto& b) { PutU32(b, 28, 0xFFFFFFFFu); }, "Asset 'clop' lies outside the file"},
        {"repeated name", [](auto& b) { std::memcpy(b.data() + 28 + 12, "clip", 4); },
         "Asset name 'clip' is listed twice"},
        {"cut off", [](auto& b) { b.resize(46); }, "Asset 'clip' lies outside the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so damage does not add up from one to the next.
        auto bytes = good;
        c.damage(bytes);
        std::vector<AssetBundleFormat::IndexEntry> index;
        std::string error;
        EXPECT_FALSE(AssetBundleFormat::ReadIndex(bytes, index, error));
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(index.empty());
    }
}

class AssetBundleTest : public Testing::EngineFixture {
protected:
    std::string Path(const std::string& name) { return TempDir() + "/assets/" + name; }
    // ASSERT_TRUE needs a function returning void and leaves only this helper when it fails; the
    // calling test carries on.
    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        ASSERT_TRUE(WriteFile(Path(name), bytes).Ok());
    }
    // Returns the finished request without judging its result, so tests of failing fetches can use
    // it too.
    AssetBundleWebRequest Fetch(const std::string& url) {
        AssetBundleWebRequest r = AssetBundleWebRequest::Get(url);
        StepUntil([&] { return r.IsDone(); }, 10);
        return r;
    }
};

// Follows one bundle through its life: fetched, adopted by the store, loaded from both ways, then
// unloaded together with its sprite and texture.
TEST_F(AssetBundleTest, AFetchedBundleHandsOutItsAssetsOnceAndUnloadDestroysThem) {
    Write("art", Written({{"star", AssetKind::Sprite, Png(6, 2)}, {"clip", AssetKind::Bytes, Bytes("raw")},
                          {"broken", AssetKind::Sprite, Bytes("not a png")}}));
    AssetBundleWebRequest request = Fetch("file://" + Path("art"));
    ASSERT_EQ(request.Result(), WebRequestResult::Success) << request.Error();
    AssetBundle* bundle = request.Bundle();
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->Name(), "art");
    EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"star", "clip", "broken"}));
    // Released this early on purpose: everything below uses the raw bundle pointer, which must
    // outlive the request.
    request.Release();
    EXPECT_EQ(ResourceStore::Get().BundleCount(), 1u);  // the store keeps it

    // The request is not done in the frame that made it, even though the bytes are already in
    // memory; one step later it is.
    ResourceRequestPtr async = bundle->LoadAssetAsync("star");
    EXPECT_FALSE(async->IsDone());
    Step();
    ASSERT_TRUE(async->IsDone());
    auto* sprite = async->AssetAs<Sprite>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetRect().width, 6.0f);
    // The pivot is in pixels here: the centre of an image 6 wide is 3.
    EXPECT_EQ(sprite->Pivot().x, 3.0f);
    EXPECT_EQ(bundle->LoadAsset("star"), sprite);
    auto* clip = dynamic_cast<TextAsset*>(bundle->LoadAsset("clip"));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Bytes(), "raw");
    EXPECT_EQ(bundle->LoadAsset("nothing"), nullptr);

    ExpectError("[AssetBundle] art/broken: unknown image type");
    EXPECT_EQ(bundle->LoadAsset("broken"), nullptr);
    EXPECT_EQ(bundle->LoadAsset("broken"), nullptr);  // reported once

    // The refs are taken while the objects still live. After the unload the raw pointers dangle,
    // whereas a Ref to a destroyed object compares equal to null.
    Ref<Sprite> spriteRef(sprite);
    Ref<Texture2D> textureRef(sprite->GetTexture());
    Ref<AssetBundle> bundleRef(bundle);
    bundle->Unload();
    EXPECT_EQ(bundleRef, nullptr);
    EXPECT_EQ(spriteRef, nullptr);
    EXPECT_EQ(textureRef, nullptr);
    EXPECT_EQ(ResourceStore::Get().BundleCount(), 0u);
}

// This bundle comes straight from FromBytes, so the local unique_ptr owns it and the store is not
// involved.
TEST_F(AssetBundleTest, SoundAssetsDecodeOnceIntoClipsAndKeepTheReasonWhenTheyCannot) {
    const std::vector<float> samples(4800, 0.25f);
    std::string error;
    std::unique_ptr<AssetBundle> bundle = AssetBundle::FromBytes(
        "sounds",
        Written({{"eat", AssetKind::AudioClip, Audio::EncodeWavFloat(1, 48000, samples)},
                 {"bad", AssetKind::AudioClip, Bytes("BOOM")},
                 {"raw", AssetKind::Bytes, Bytes("BOOM")}}),
        error);
    ASSERT_NE(bundle, nullptr) << error;
    auto* clip = dynamic_cast<AudioClip*>(bundle->LoadAsset("eat"));
    ASSERT_NE(clip, nullptr);
    // With one channel the sample count equals the length of the vector, 4800, or a tenth of a
    // second at 48000 Hz.
    EXPECT_EQ(clip->Samples(), 4800);
    EXPECT_EQ(clip->Frequency(), 48000);
    EXPECT_EQ(bundle->LoadAsset("eat"), clip);  // one decode
    EXPECT_EQ(bundle->LoadError("eat"), "");

    ExpectError("[AssetBundle] sounds/bad: neither a WAV nor an Ogg Vorbis file");
    EXPECT_EQ(bundle->LoadAsset("bad"), nullptr);
    EXPECT_EQ(bundle->LoadAsset("bad"), nullptr);  // reported once
    EXPECT_EQ(bundle->LoadError("bad"), "neither a WAV nor an Ogg Vorbis file");
    // The same bytes as "bad", stored under another kind: the kind in the index decides what is
    // made, not the content.
    EXPECT_EQ(dynamic_cast<AudioClip*>(bundle->LoadAsset("raw")), nullptr);  // bytes stay bytes
}

// Separates two failures: bytes that arrive but do not open as a bundle, and a file that does not
// arrive at all. Neither leaves a bundle in the store.
TEST_F(AssetBundleTest, AFileThatIsNotABundleFailsAsDataProcessing) {
    Write("junk", Bytes("definitely not"));
    AssetBundleWebRequest junk = Fetch(Path("junk"));
    EXPECT_EQ(junk.Result(), WebRequestResult::DataProcessingError);
    // The text is 14 bytes long, enough for the 12-byte header, so it gets past the length check
    // and fails on the magic. The reason from ReadIndex ends the message.
    EXPECT_EQ(junk.Error(), "Bundle file 'junk' is corrupt: Not a bundle file (bad magic)");
    EXPECT_EQ(junk.Bundle(), nullptr);

    AssetBundleWebRequest missing = Fetch(Path("missing"));
    EXPECT_EQ(missing.Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(missing.Error(), "No such file or directory");
    EXPECT_EQ(ResourceStore::Get().BundleCount(), 0u);
}

}  // namespace
}  // namespace Engine
