// Materials and meshes as data: properties, keywords, copies, blend ints,
// mesh channel checks.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/EngineTest.h"

namespace Engine {
namespace {

class MaterialTest : public Testing::EngineTest {};

TEST_F(MaterialTest, PropertiesByNameAndIdAreTheSameSlot) {
    // No property is written yet, so the first read by id below has to come from the shader's
    // default.
    Material m("Arena/Floor");
    const int id = Shader::PropertyToID("_LightPos");
    // A repeated lookup returns the id handed out first, which is what lets callers look a name up
    // once and keep the int.
    EXPECT_EQ(Shader::PropertyToID("_LightPos"), id);
    EXPECT_EQ(Shader::PropertyName(id), "_LightPos");
    EXPECT_EQ(m.GetVector(id), Vector4(0, 0, 300, 0));  // the shader's default
    m.SetVector("_LightPos", {1, 2, 300, 0});
    EXPECT_EQ(m.GetVector(id), Vector4(1, 2, 300, 0));
    EXPECT_TRUE(m.HasProperty("_MaterialProperties"));
    EXPECT_FALSE(m.HasProperty("_Nothing"));
    m.SetFloat("_Nothing", 3.0f);  // kept, ignored by the shader
    EXPECT_TRUE(m.HasProperty("_Nothing"));
    // A name the shader does not declare still reads back from the material, so a typo in a
    // property name shows no error here.
    EXPECT_EQ(m.GetFloat("_Nothing"), 3.0f);
}

TEST_F(MaterialTest, CopiesAreIndependentAndKeepKeywords) {
    Material base("Snake/Body", "body");
    Texture2D tex(4, 4);
    base.EnableKeyword("ETC1_EXTERNAL_ALPHA");
    base.SetTexture("_MainTex", &tex);
    Material copy(base);
    EXPECT_EQ(copy.Name(), "body");
    EXPECT_TRUE(copy.IsKeywordEnabled("ETC1_EXTERNAL_ALPHA"));
    EXPECT_EQ(copy.MainTexture(), &tex);
    // From here the copy is changed and the base is read: a keyword set or property table shared
    // between the two would fail the next checks.
    copy.DisableKeyword("ETC1_EXTERNAL_ALPHA");
    copy.SetFloat("_EnableExternalAlpha", 1.0f);
    EXPECT_TRUE(base.IsKeywordEnabled("ETC1_EXTERNAL_ALPHA"));
    EXPECT_EQ(base.GetFloat("_EnableExternalAlpha"), 0.0f);
    EXPECT_NE(copy.InstanceId(), base.InstanceId());
}

TEST_F(MaterialTest, StateFollowsWritesAndUnknownKeywordsAreIgnored) {
    Material m("UI/Default");
    m.EnableKeyword("SOMETHING_ELSE");
    const auto& s1 = m.State();
    // Checked before the next write, so the test does not rely on what s1 refers to once the
    // material changes again.
    EXPECT_EQ(s1.keywordMask, 0u);
    m.EnableKeyword("UI_HSL");
    // Alpha is 1, so a multiplication by alpha would leave the red value at 0.5 and does not
    // affect the check below.
    m.SetColor("_Color", Color(0.5f, 0.5f, 0.5f, 1.0f));
    const auto& s2 = m.State();
    // The expected bit is asked of the library for this state's own shader index, so the test does
    // not fix a bit position.
    EXPECT_EQ(s2.keywordMask, Render::ShaderLibrary::Instance().KeywordBit(s2.shaderIndex, "UI_HSL"));
    EXPECT_EQ(s2.uniforms[Render::kColorUniform][0], 0.5f);
}

// The floor writes its material every frame; the state rebuild that follows
// looks the uniforms up by name, long names too, without allocating.
TEST_F(MaterialTest, AStateRebuiltAfterAWriteAllocatesNothing) {
    Material m("Arena/Floor");
    const int id = Shader::PropertyToID("_MaterialProperties");
    // This write and the State call after it run before counting starts, so that first-time
    // allocations are not charged to the loop.
    m.SetVector(id, {1.0f, 2.0f, 3.0f, 4.0f});
    (void)m.State();
    // The x value goes 1, 0, 1, 2 from the warm-up on, so each pass writes something different
    // from what is stored and cannot pass merely because the value was unchanged.
    for (int i = 0; i < 3; ++i) {
        Testing::AllocationScope scope;
        m.SetVector(id, {static_cast<float>(i), 0.0f, 0.0f, 0.0f});
        (void)m.State();
        EXPECT_EQ(scope.Allocations(), 0u) << i;
    }
    // Looking the name up through a string_view must give the id that the literal gave.
    EXPECT_EQ(Shader::PropertyToID(std::string_view("_MaterialProperties")), id);
}

TEST_F(MaterialTest, BlendUniversalReadsTheBlendInts) {
    Material m("UI/Blend Universal");
    // With neither int written, the blend comes from the defaults: source One, destination
    // OneMinusSrcAlpha.
    EXPECT_EQ(m.State().blend, BlendState::Of(BlendFactor::One, BlendFactor::OneMinusSrcAlpha));
    // The ints are BlendFactor values, so 1 and 1 mean One and One. Of repeats the pair for alpha,
    // which makes this differ from BlendState::Additive, whose alpha factors are Zero and One.
    m.SetInt("_BlendSrc", 1);
    m.SetInt("_BlendDst", 1);
    EXPECT_EQ(m.State().blend, BlendState::Of(BlendFactor::One, BlendFactor::One));
    m.SetInt("_BlendDst", 42);  // out of range: the default
    // BlendFactor ends at 10, so 42 names no factor, and the destination returns to its default
    // instead of keeping the One set before.
    EXPECT_EQ(m.State().blend.dstColor, BlendFactor::OneMinusSrcAlpha);
    EXPECT_TRUE(m.HasProperty("_BlendSrc"));
}

TEST_F(MaterialTest, UnknownShaderFallsBackToSpritesDefaultWithOneError) {
    // The expectation is registered before the constructor that logs the error. Two materials ask
    // for the same absent shader, and the count below must still be one.
    ExpectError("[Material] Shader \"Legacy/Thing\" not found; using \"Sprites/Default\"");
    Material a("Legacy/Thing");
    Material b("Legacy/Thing");
    EXPECT_EQ(a.ShaderName(), "Sprites/Default");
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1u);
}

TEST_F(MaterialTest, DestroyedTextureReadsAsNone) {
    Material m;
    {
        Texture2D tex(2, 2);
        m.SetMainTexture(&tex);
        // Reading the state here matters: it has already held the texture's address once, so the
        // last check also covers a state built before the texture died.
        EXPECT_EQ(m.State().mainTexture, &tex);
    }
    EXPECT_EQ(m.MainTexture(), nullptr);
    EXPECT_EQ(m.State().mainTexture, nullptr);
}

class MeshTest : public Testing::EngineTest {};

TEST_F(MeshTest, TrianglesOutOfRangeAreRefusedAndTheOldListKept) {
    Mesh mesh("m");
    const std::vector<Vector3> v = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh.SetVertices(v);
    const std::vector<int> good = {0, 1, 2};
    mesh.SetTriangles(good);
    // Three vertices allow indices 0 to 2; the 3 sits at position 2 of the list, and those are the
    // numbers in the message.
    ExpectError("[Mesh] m: triangle index 3 at 2 is out of range for 3 vertices; list refused");
    const std::vector<int> bad = {0, 1, 3};
    mesh.SetTriangles(bad);
    EXPECT_EQ(std::vector<int>(mesh.Triangles().begin(), mesh.Triangles().end()), good);
    ExpectError("[Mesh] m: 2 indices refused; not a multiple of 3");
    // Both indices are in range, so only the length can cause the refusal.
    const std::vector<int> partial = {0, 1};
    mesh.SetTriangles(partial);
    EXPECT_EQ(mesh.Triangles().size(), 3u);
}

TEST_F(MeshTest, BoundsFromTrianglesUnlessToldAndLaterBoundsWin) {
    Mesh mesh;
    // Each corner mixes vertices: the minimum takes x and y from the first and z from the third,
    // the maximum takes x and z from the second and y from the third.
    const std::vector<Vector3> v = {{-1, -2, 0}, {3, 0, 1}, {0, 4, -1}};
    const std::vector<int> t = {0, 1, 2};
    mesh.SetVertices(v);
    mesh.SetTriangles(t);
    EXPECT_EQ(mesh.GetBounds().min(), Vector3(-1, -2, -1));
    EXPECT_EQ(mesh.GetBounds().max(), Vector3(3, 4, 1));
    mesh.SetBounds(Bounds({0, 0, 0}, {10, 10, 10}));
    // With false the box set by hand stays. A recalculation would give the size (4, 6, 2) instead
    // of (10, 10, 10).
    mesh.SetTriangles(t, 0, false);
    EXPECT_EQ(mesh.GetBounds().size(), Vector3(10, 10, 10));
}

TEST_F(MeshTest, TooManyVerticesAreRefused) {
    Mesh mesh("big");
    // One vertex over the limit: 65535 + 1 = 65536, the smallest count that is refused.
    std::vector<Vector3> v(Mesh::kMaxVertices + 1);
    ExpectError("[Mesh] big: 65536 vertices refused; at most 65535 per mesh");
    mesh.SetVertices(v);
    EXPECT_EQ(mesh.VertexCount(), 0);
}

TEST_F(MeshTest, ClearKeepsCapacityAndChannelsOfWrongLengthAreUnusable) {
    Mesh mesh;
    std::vector<Vector3> v(100);
    // One colour short of the 100 vertices: SetColors stores it without complaint, and the
    // mismatch shows only in ColorsUsable.
    std::vector<Color> c(99);
    mesh.SetVertices(v);
    mesh.SetColors(c);
    EXPECT_FALSE(mesh.ColorsUsable());
    const Vector3* before = mesh.Vertices().data();
    mesh.Clear();
    // The same 100 vertices fit the capacity left by Clear, so the buffer address must not change.
    mesh.SetVertices(v);
    EXPECT_EQ(mesh.Vertices().data(), before);  // no reallocation
    const std::vector<Vector2> uv2(100, Vector2(0.5f, 0.25f));
    mesh.SetUVs(0, uv2);
    EXPECT_TRUE(mesh.UVsUsable(0));
    EXPECT_EQ(mesh.UVDimension(0), 2);
    // Two-component uvs are widened on storing, with z and w zero, while UVDimension still reports
    // 2.
    EXPECT_EQ(mesh.UVs(0)[7], Vector4(0.5f, 0.25f, 0, 0));
}

}  // namespace
}  // namespace Engine
