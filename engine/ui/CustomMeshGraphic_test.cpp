// A graphic whose owner hands over its mesh, material and texture: drawn as
// handed over, untouched by the engine's rebuilds, modifiers applied once,
// and a warm push allocates nothing.
#include "engine/ui/CustomMeshGraphic.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "engine/render/FrameRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/DrawingFixture.h"
#include "engine/ui/Canvas.h"

namespace Engine {
namespace {

using Px = std::array<int, 4>;

// Moves every vertex right by `dx`.
class ShiftRight : public Behaviour, public IMeshModifier {
    SA_COMPONENT(ShiftRight, "Engine.Tests.ShiftRight", Behaviour, IMeshModifier)

public:
    ShiftRight() = default;
    ShiftRight(const ShiftRight&) = default;
    float dx = 16.0f;
    int calls = 0;
    void ModifyMesh(VertexHelper& vh) override {
        // Counted once per call, not per vertex, so a test can tell whether the modifiers ran once
        // or twice over a mesh.
        ++calls;
        for (int i = 0; i < vh.CurrentVertCount(); ++i) {
            UIVertex v;
            vh.PopulateUIVertex(v, i);
            v.position.x += dx;
            vh.SetUIVertex(v, i);
        }
    }
};

class SwapMaterial : public Behaviour, public IMaterialModifier {
    SA_COMPONENT(SwapMaterial, "Engine.Tests.SwapMaterial", Behaviour, IMaterialModifier)

public:
    SwapMaterial() = default;
    SwapMaterial(const SwapMaterial&) = default;
    // Not owned. It stays null until a test sets it, and GetModifiedMaterial returns it whatever
    // material comes in.
    Material* replacement = nullptr;
    Material* GetModifiedMaterial(Material*) override { return replacement; }
};

class CustomMeshGraphicTest : public Testing::DrawingFixture {
protected:
    void SetUp() override {
        DrawingFixture::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so this one must
        // check for it before it builds a scene.
        if (HasFatalFailure()) return;
        canvasObject = SceneObject::Create("Canvas", nullptr, true, true);
        canvasObject->AddComponent<Canvas>();
        SceneObject* o = SceneObject::Create("Custom", canvasObject->GetTransform(), true, true);
        // The rect starts at the screen's lower-left, so rect-local mesh coordinates are also
        // pixel coordinates.
        PlaceLowerLeft(*o->GetRectTransform(), {0, 0}, {64, 64});
        graphic = o->AddComponent<CustomMeshGraphic>();
    }
    void TearDown() override {
        // The scene goes first, because its components point at the textures and materials freed
        // below.
        DestroyImmediate(canvasObject);
        textures.clear();
        materials.clear();
        DrawingFixture::TearDown();
    }

    // A quad over [x0, x1) x [y0, y1) in rect-local units, uvs 0..1.
    static void Quad(VertexHelper& vh, float x0, float y0, float x1, float y1, Color32 c) {
        UIVertex q[4];
        // Corners run lower-left, upper-left, upper-right, lower-right. The uv table must keep the
        // same order, or the texture would be turned or mirrored.
        const Vector2 p[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
        const Vector2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (int i = 0; i < 4; ++i) {
            q[i].position = {p[i].x, p[i].y, 0.0f};
            q[i].color = c;
            q[i].uv0 = {uv[i].x, uv[i].y, 0.0f, 0.0f};
        }
        vh.AddUIVertexQuad(q);
    }

    // A texture: left half blue, right half green.
    Texture2D* TwoColours() {
        // Each texture is held by its own pointer, so the address returned stays valid when the
        // vector grows.
        textures.push_back(std::make_unique<Texture2D>(2, 1, TextureFormat::RGBA32, "two"));
        Texture2D& t = *textures.back();
        t.SetPixel(0, 0, Color32{0, 0, 255, 255});
        t.SetPixel(1, 0, Color32{0, 255, 0, 255});
        t.SetFilterMode(FilterMode::Point);
        t.Apply();
        return &t;
    }

    SceneObject* canvasObject = nullptr;
    CustomMeshGraphic* graphic = nullptr;
    std::vector<std::unique_ptr<Texture2D>> textures;
    std::vector<std::unique_ptr<Material>> materials;
};

TEST_F(CustomMeshGraphicTest, DrawsTheMeshHandedOverAndKeepsItThroughEngineRebuilds) {
    Step();
    // Kept as the reference for undrawn pixels, so the test does not depend on a particular clear
    // colour.
    const Px empty = PixelAt(8, 8);  // nothing handed over yet: nothing drawn
    VertexHelper vh;
    Quad(vh, 0, 0, 16, 16, Color32{255, 0, 0, 255});
    graphic->SetMesh(vh);
    Step();
    EXPECT_EQ(PixelAt(8, 8), (Px{255, 0, 0, 255}));
    // Inside the 64 x 64 rect but outside the 16 x 16 mesh: it would change if the graphic filled
    // its rect.
    EXPECT_EQ(PixelAt(40, 40), empty);

    // What would make an ordinary graphic rebuild its own quad changes nothing here.
    graphic->SetColor(Color(0, 0, 1, 1));
    graphic->SetVerticesDirty();
    graphic->GetRectTransform().SetSizeDelta({32, 32});
    // Rebuilds at once, in addition to whatever the next frame does.
    graphic->Rebuild();
    Step();
    EXPECT_EQ(PixelAt(8, 8), (Px{255, 0, 0, 255}));
    // Pixel 24 lies inside the resized 32 x 32 rect but outside the mesh, so it stays undrawn only
    // if no rect quad was built.
    EXPECT_EQ(PixelAt(24, 24), empty);
    ASSERT_EQ(graphic->Mesh().CurrentVertCount(), 4);

    graphic->ClearMesh();
    Step();
    EXPECT_EQ(PixelAt(8, 8), empty);
}

TEST_F(CustomMeshGraphicTest, DrawsWithTheMaterialAndTextureHandedOver) {
    VertexHelper vh;
    // Two texels over 32 pixels put the colour change at x = 16, so the samples at 8 and 24 fall
    // in the middle of each half. White vertices leave the texture's colours unchanged.
    Quad(vh, 0, 0, 32, 16, Color32{255, 255, 255, 255});
    graphic->SetMesh(vh);
    graphic->SetRendererTexture(TwoColours());
    Step();
    EXPECT_EQ(PixelAt(8, 8), (Px{0, 0, 255, 255}));
    EXPECT_EQ(PixelAt(24, 8), (Px{0, 255, 0, 255}));

    // The material: the one handed over, through the material modifiers; none: the graphic's own.
    EXPECT_EQ(graphic->MaterialForRendering(), graphic->GetMaterial());
    // Copies of the default material, so that the pointer comparisons below can tell them apart
    // from the graphic's own.
    materials.push_back(std::make_unique<Material>(*Render::FrameRenderer::DefaultUIMaterial()));
    Material* own = materials.back().get();
    graphic->SetRendererMaterial(own);
    EXPECT_EQ(graphic->MaterialForRendering(), own);
    materials.push_back(std::make_unique<Material>(*Render::FrameRenderer::DefaultUIMaterial()));
    auto* swap = graphic->GetSceneObject()->AddComponent<SwapMaterial>();
    swap->replacement = materials.back().get();
    // The modifier has the last word over the material handed over. Disabling it brings that one
    // back.
    EXPECT_EQ(graphic->MaterialForRendering(), materials.back().get());
    swap->SetEnabled(false);
    EXPECT_EQ(graphic->MaterialForRendering(), own);
    graphic->SetRendererMaterial(nullptr);
    EXPECT_EQ(graphic->MaterialForRendering(), graphic->GetMaterial());
    Step();
    // Switching materials leaves the handed-over texture in place.
    EXPECT_EQ(PixelAt(8, 8), (Px{0, 0, 255, 255}));

    // A texture destroyed after the hand-over reads as none: the material's white.
    textures.clear();
    EXPECT_EQ(graphic->MainTexture(), nullptr);
    Step();
    EXPECT_EQ(PixelAt(8, 8), (Px{255, 255, 255, 255}));
}

TEST_F(CustomMeshGraphicTest, MeshModifiersRunOnlyWhenTheOwnerAppliesThem) {
    auto* shift = graphic->GetSceneObject()->AddComponent<ShiftRight>();
    VertexHelper vh;
    Quad(vh, 0, 0, 16, 16, Color32{255, 0, 0, 255});
    // Shifts the quad from x 0..16 to 16..32. A second run would move it on to 32..48 and leave
    // pixel 24 undrawn.
    graphic->ApplyModifiers(vh);
    graphic->SetMesh(vh);
    // Marks the graphic dirty and runs two frames, giving the engine its chance to run the
    // modifier again. The count must stay at 1.
    graphic->SetVerticesDirty();
    Step();
    Step();
    EXPECT_EQ(shift->calls, 1);
    EXPECT_EQ(PixelAt(24, 8), (Px{255, 0, 0, 255}));
    EXPECT_NE(PixelAt(8, 8), (Px{255, 0, 0, 255}));
    // A disabled modifier is skipped.
    shift->SetEnabled(false);
    // Without this the new quad would be added to the one already shifted.
    vh.Clear();
    Quad(vh, 0, 0, 16, 16, Color32{255, 0, 0, 255});
    graphic->ApplyModifiers(vh);
    EXPECT_EQ(shift->calls, 1);
}

TEST_F(CustomMeshGraphicTest, AWarmHandOverAllocatesNothing) {
    VertexHelper vh;
    // The whole owner-side sequence, using one builder again and again so that its storage is
    // reused as well.
    auto Build = [&](int quads) {
        vh.Clear();
        for (int i = 0; i < quads; ++i) Quad(vh, 2.0f * i, 0, 2.0f * i + 2.0f, 2, Color32{255, 0, 0, 255});
        graphic->ApplyModifiers(vh);
        graphic->SetMesh(vh);
    };
    Texture2D* t = TwoColours();
    // Warms up with 20 quads, or 80 vertices. The measured build needs only 48, which fit in the
    // storage already held by the builder and by the graphic.
    Build(20);
    Step();
    Testing::AllocationScope scope;
    Build(12);  // no larger than before
    // Inside the measured scope too: handing over a texture must not allocate either.
    graphic->SetRendererTexture(t);
    EXPECT_EQ(scope.Allocations(), 0u);
}

}  // namespace
}  // namespace Engine
