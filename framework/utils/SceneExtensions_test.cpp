/*
 * Checks the transform, scene-object, renderer-bounds and sorting-layer helpers by their visible
 * results. The fixture builds the same five-object tree for its tests, with Markers on three
 * objects and one inactive branch, so that depth, activity and component filters each change the
 * expected counts. Tests add further components or move objects on top of that tree as they need.
 * The sorting-layer test stands outside the fixture and resets the project layers itself.
 */
#include "framework/utils/SceneExtensions.h"

#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/testing/EngineFixture.h"
#include "framework/utils/SortingLayerAndOrderField.h"

namespace {

using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector3;

// Carries no data or behaviour; it exists so that lookups by component type have something to
// find.
class Marker : public Engine::Behaviour {
    SA_COMPONENT(Marker, "Tests.Framework.Marker", Engine::Behaviour)
public:
    Marker() = default;
    Marker(const Marker&) = default;
};

class SceneExtensionsTest : public Engine::Testing::EngineFixture {
protected:
    // root
    //   Alpha (Marker)
    //     Deep (Marker)
    //   hidden Beta (inactive, Marker)
    //   Gamma
    void SetUp() override {
        EngineFixture::SetUp();
        root = SceneObject::Create("Root");
        alpha = SceneObject::Create("Alpha", root->GetTransform());
        deep = SceneObject::Create("Deep", alpha->GetTransform());
        beta = SceneObject::Create("Beta", root->GetTransform(), false);
        gamma = SceneObject::Create("Gamma", root->GetTransform());
        alpha->AddComponent<Marker>();
        deep->AddComponent<Marker>();
        beta->AddComponent<Marker>();
    }
    SceneObject* root = nullptr;
    SceneObject* alpha = nullptr;
    SceneObject* deep = nullptr;
    SceneObject* beta = nullptr;
    SceneObject* gamma = nullptr;
};

// Compares axis by axis with a small tolerance, for results whose float arithmetic may not land
// exactly on the wanted value.
void ExpectNear(const Vector3& got, const Vector3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

TEST_F(SceneExtensionsTest, ComponentWritesKeepTheOthers) {
    Transform& t = *alpha->GetTransform();
    t.SetPosition({1, 2, 3});
    TransformExtensions::PositionXY(t, 5, 6);
    EXPECT_EQ(t.Position(), Vector3(5, 6, 3));
    // Adds to x and y, so (5, 6, 3) becomes (6, 7, 3); the next call then replaces only z.
    TransformExtensions::TranslateXY(t, 1, 1);
    TransformExtensions::PositionZ(t, -1);
    EXPECT_EQ(t.Position(), Vector3(6, 7, -1));
    // Takes x and y only; z stays at the 1 it had before.
    TransformExtensions::Scale(t, 2, 3);
    EXPECT_EQ(t.LocalScale(), Vector3(2, 3, 1));
    t.SetLocalEulerAngles({10, 20, 0});
    TransformExtensions::LocalRotationZ(t, 30);
    ExpectNear(t.LocalEulerAngles(), {10, 20, 30});
    // Adds to the current angle where the call above replaced it: 30 + 15 = 45.
    TransformExtensions::AddLocalRotationZ(t, 15);
    EXPECT_NEAR(TransformExtensions::LocalRotationZ(t), 45.0f, 1e-3f);
}

TEST_F(SceneExtensionsTest, RectComponentWritesKeepTheOthers) {
    // The last argument asks for an object with a rect transform; the panel has no parent and
    // stands apart from the fixture's tree.
    Engine::RectTransform& r = *Engine::SceneObject::Create("Panel", nullptr, true, true)->GetRectTransform();
    r.SetSizeDelta({10, 20});
    TransformExtensions::SizeDeltaX(r, 30);
    TransformExtensions::SizeDeltaY(r, 40);
    EXPECT_EQ(r.SizeDelta(), Engine::Vector2(30, 40));
    TransformExtensions::AnchoredPositionX(r, 5);
    TransformExtensions::AnchoredPositionY(r, -5);
    EXPECT_EQ(r.AnchoredPosition(), Engine::Vector2(5, -5));
    // Taken before the min edge moves, as the reference for the check that the opposite corner
    // stayed put.
    const Engine::Vector2 maxBefore = r.OffsetMax();
    TransformExtensions::OffsetMinX(r, -50);
    EXPECT_EQ(r.OffsetMin().x, -50.0f);
    EXPECT_EQ(r.OffsetMax(), maxBefore);  // moving one edge keeps the other
    TransformExtensions::OffsetMaxY(r, 60);
    EXPECT_EQ(r.OffsetMax().y, 60.0f);
    TransformExtensions::OffsetMinY(r, -10);
    TransformExtensions::OffsetMaxX(r, 70);
    // By now each of the four edges has been written once. Checking both corners together shows
    // that no later write disturbed an earlier one, such as the -50 set first.
    EXPECT_EQ(r.OffsetMin(), Engine::Vector2(-50, -10));
    EXPECT_EQ(r.OffsetMax(), Engine::Vector2(70, 60));
}

// The local scale is the wanted global scale divided by the parent's, per axis. A quotient that is
// not finite becomes 1, while a plain zero such as 0/4 is kept.
TEST_F(SceneExtensionsTest, SetGlobalScaleUnderAZeroScaleParent) {
    root->GetTransform()->SetLocalScale({2, 0, 4});
    Transform& t = *alpha->GetTransform();
    TransformExtensions::SetGlobalScale(t, {4, 5, 0});
    // x/2, 5/0 (infinite) and 0/4.
    EXPECT_EQ(t.LocalScale(), Vector3(2, 1, 0));
    TransformExtensions::SetGlobalScale(t, {4, 0, 2});
    EXPECT_EQ(t.LocalScale().y, 1.0f);  // 0/0 is not finite either
    // The z axis still divides normally beside the replaced y: 2/4 = 0.5.
    EXPECT_EQ(t.LocalScale().z, 0.5f);
    TransformExtensions::SetGlobalScale(*root->GetTransform(), {3, 3, 3});  // no parent
    EXPECT_EQ(root->GetTransform()->LocalScale(), Vector3(3, 3, 3));
}

// After the name, the optional flags choose searching below direct children, matching case, and
// including inactive objects. The calls that leave them out show that all three are on by default.
TEST_F(SceneExtensionsTest, ChildLookups) {
    const Transform& r = *root->GetTransform();
    EXPECT_EQ(TransformExtensions::GetChildByName(r, "Deep"), deep->GetTransform());
    EXPECT_EQ(TransformExtensions::GetChildByName(r, "deep"), nullptr);
    EXPECT_EQ(TransformExtensions::GetChildByName(r, "dEEp", true, false), deep->GetTransform());
    EXPECT_EQ(TransformExtensions::GetChildByName(r, "Deep", false), nullptr);  // not a direct child
    // Beta is inactive but is a direct child, so it is found until the last flag is turned off.
    EXPECT_EQ(TransformExtensions::GetChildByName(r, "Beta", false), beta->GetTransform());
    EXPECT_EQ(TransformExtensions::GetChildByName(r, "Beta", false, true, false), nullptr);
    EXPECT_EQ(TransformExtensions::GetChildByName(r, "Beta", true, true, false), nullptr);
    EXPECT_EQ(TransformExtensions::GetChildByName<Marker>(r, "Gamma"), nullptr);  // no Marker there
    EXPECT_EQ(TransformExtensions::GetChildByName<Marker>(r, "Alpha"), alpha->GetComponent<Marker>());

    // Direct children come in child order and include the inactive Beta: Alpha, Beta, Gamma.
    // Asking for Marker drops Gamma, which leaves two.
    const auto top = TransformExtensions::GetTopLevelChildren(r);
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[1], beta->GetTransform());
    EXPECT_EQ(TransformExtensions::GetTopLevelChildren<Marker>(r).size(), 2u);

    const auto named = TransformExtensions::GetChildrenByNames(r, {"root", "deep", "beta"}, true);
    // ASSERT rather than EXPECT, because the indexing below would run past the end of a shorter
    // list.
    ASSERT_EQ(named.size(), 2u);  // the inactive Beta is not searched
    // The object the search starts from is itself a candidate, and the lower-case names match
    // here.
    EXPECT_EQ(named[0], root->GetTransform());
    EXPECT_EQ(named[1], deep->GetTransform());
}

TEST_F(SceneExtensionsTest, ComponentsOnlyInChildrenAndLayers) {
    // Gives the starting object a Marker of its own, so that four exist in the tree and leaving
    // out the root's is what makes the count three. Without inactive objects Beta's goes too,
    // leaving two.
    root->AddComponent<Marker>();
    const auto found = EngineExtensions::GetComponentsOnlyInChildren<Marker>(*root->GetTransform());
    ASSERT_EQ(found.size(), 3u);
    for (Marker* m : found) EXPECT_NE(m->GetSceneObject(), root);
    EXPECT_EQ(EngineExtensions::GetComponentsOnlyInChildren<Marker>(*root->GetTransform(), false).size(), 2u);

    // The bit index wraps at 32: 33 tests bit 1, which is set in 0b10, and 32 tests bit 0, which
    // is not.
    EXPECT_TRUE(EngineExtensions::Contains(0b10, 33));
    EXPECT_FALSE(EngineExtensions::Contains(0b10, 32));
    // Bit 31 is the sign bit, so this covers a negative mask.
    EXPECT_TRUE(EngineExtensions::Contains(static_cast<std::int32_t>(0x80000000u), 31));

    SceneObjectExtensions::SetLayerRecursively(*root, 5);
    // Beta is inactive, so this also shows that the recursion does not skip inactive children.
    EXPECT_EQ(beta->Layer(), 5);
    SceneObjectExtensions::SetActiveIfNot(*beta, true);
    EXPECT_TRUE(beta->ActiveSelf());
    // Gamma starts without a Marker and gets one; Alpha below already has one, and that one is
    // returned.
    Marker* added = SceneObjectExtensions::GetOrAddComponent<Marker>(*gamma);
    EXPECT_NE(added, nullptr);
    EXPECT_EQ(added, gamma->GetComponent<Marker>());
    EXPECT_EQ(SceneObjectExtensions::GetOrAddComponent<Marker>(*alpha), alpha->GetComponent<Marker>());
}

TEST_F(SceneExtensionsTest, RendererBoundsUnionCountingRenderers) {
    // Starts at a value no expected result has, so a pivot that was never written would fail the
    // check below.
    Vector3 pivot(9, 9, 9);
    EXPECT_EQ(SceneObjectExtensions::GetRendererBounds(*root), Engine::Bounds());  // none: the zero box
    // Renderers without a sprite are empty boxes at their positions.
    root->GetTransform()->SetPosition({1, 1, 0});
    // Parents are placed before their children, since moving a parent later would carry the
    // children away from the world positions set here.
    alpha->GetTransform()->SetPosition({0, 0, 0});
    deep->GetTransform()->SetPosition({4, 2, 0});
    beta->GetTransform()->SetPosition({-10, 0, 0});
    gamma->GetTransform()->SetPosition({100, 0, 0});
    alpha->AddComponent<Engine::SpriteRenderer>();
    deep->AddComponent<Engine::SpriteRenderer>();
    beta->AddComponent<Engine::SpriteRenderer>();
    // Disabled on an active object, whereas Beta's renderer is enabled on an inactive one; the two
    // cases are skipped for different reasons.
    gamma->AddComponent<Engine::SpriteRenderer>()->SetEnabled(false);

    // Only Alpha and Deep count, so the box runs from (0, 0, 0) to (4, 2, 0) with its centre at
    // (2, 1, 0). The pivot is the root's position minus that centre: (-1, 0, 0).
    const Engine::Bounds box = SceneObjectExtensions::GetRendererBounds(*root, pivot);
    EXPECT_EQ(box.min(), Vector3(0, 0, 0));
    EXPECT_EQ(box.max(), Vector3(4, 2, 0));
    ExpectNear(pivot, Vector3(1, 1, 0) - Vector3(2, 1, 0));
    // With true, Beta stretches the box to x = -10 and Gamma to x = 100; Deep still sets the top
    // at y = 2.
    const Engine::Bounds all = SceneObjectExtensions::GetRendererBounds(*root, true);
    EXPECT_EQ(all.min(), Vector3(-10, 0, 0));
    EXPECT_EQ(all.max(), Vector3(100, 2, 0));
}

TEST(SortingLayerAndOrderField, LayerIdsFromNames) {
    Engine::SortingLayer::ResetToProjectLayers();
    const Framework::SortingLayerAndOrderField food("Food", 3);
    EXPECT_EQ(food.LayerID(), Engine::SortingLayer::NameToID("Food"));
    // Zero is the id a default field has, so this shows that "Food" was really resolved.
    EXPECT_NE(food.LayerID(), 0);
    EXPECT_EQ(food.LayerName(), "Food");
    EXPECT_EQ(food.order, 3);
    // No fixed id is expected for an unknown name; the field only has to agree with what
    // SortingLayer itself answers in both directions.
    const Framework::SortingLayerAndOrderField unknown("NoSuchLayer");
    EXPECT_EQ(unknown.LayerID(), Engine::SortingLayer::NameToID("NoSuchLayer"));
    EXPECT_EQ(unknown.LayerName(), Engine::SortingLayer::IDToName(unknown.LayerID()));
    const Framework::SortingLayerAndOrderField defaults;
    EXPECT_EQ(defaults.LayerID(), 0);
    EXPECT_EQ(defaults.layer, "Default");
}

}  // namespace
