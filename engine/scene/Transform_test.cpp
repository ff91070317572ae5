/*
 * Checks transforms on live scene objects: world values composed through parents, reparenting,
 * sibling order and path lookup, moves between scenes, and the anchored layout of RectTransform.
 * Expected values are worked out by hand from small numbers, and most checks build on the state
 * left by the lines before them, so changing a setup value or the order of steps shifts the later
 * expectations. Where an error is expected, it is announced before the call that logs it.
 */
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"

namespace Engine {
namespace {

// Compares per axis with an absolute tolerance, since rotations go through floating-point
// trigonometry; the label tells which check failed.
void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

class TransformTest : public Testing::EngineFixture {
protected:
    // Without a parent the object becomes a root.
    Transform* Make(const char* name, Transform* parent = nullptr) {
        return SceneObject::Create(name, parent)->GetTransform();
    }
};

TEST_F(TransformTest, WorldValuesComposeUpTheChain) {
    Transform* a = Make("A");
    a->SetLocalPosition({10.0f, 0.0f, 1.0f});
    a->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    a->SetLocalScale({2.0f, 2.0f, 1.0f});
    Transform* b = Make("B", a);
    b->SetLocalPosition({1.0f, 0.0f, 0.0f});
    b->SetLocalScale({3.0f, 1.0f, 1.0f});

    // B's local (1,0,0) is scaled by A to (2,0,0), turned 90 degrees to (0,2,0) and moved by
    // (10,0,1).
    ExpectNear(b->Position(), {10.0f, 2.0f, 1.0f}, "position");
    ExpectNear(b->LossyScale(), {6.0f, 2.0f, 1.0f}, "lossy scale");
    ExpectNear(b->EulerAngles(), {0.0f, 0.0f, 90.0f}, "euler");
    ExpectNear(b->Right(), {0.0f, 1.0f, 0.0f}, "right");
    ExpectNear(b->Forward(), {0.0f, 0.0f, 1.0f}, "forward");
    // The matrix must send the local origin to the same place as the recursive Position.
    ExpectNear(b->LocalToWorldMatrix().MultiplyPoint3x4({0.0f, 0.0f, 0.0f}), b->Position(), "matrix");
    ExpectNear(a->InverseTransformPoint(a->TransformPoint({0.3f, -2.0f, 5.0f})), {0.3f, -2.0f, 5.0f}, "round trip");
    b->SetPosition({0.0f, 0.0f, 0.0f});
    ExpectNear(b->Position(), {0.0f, 0.0f, 0.0f}, "set world position");
    // Relative to A the origin is (-10,0,-1); turning back by 90 degrees gives (0,10,-1), and
    // dividing by (2,2,1) gives (0,5,-1).
    ExpectNear(b->LocalPosition(), {0.0f, 5.0f, -1.0f}, "local after set world");
    a->SetLocalEulerAngles({0.0f, 0.0f, -90.0f});
    EXPECT_NEAR(a->LocalEulerAngles().z, 270.0f, 1e-3f);  // read back in [0, 360)
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocals) {
    Transform* p = Make("P");
    p->SetLocalPosition({5.0f, 0.0f, 0.0f});
    // The zero on y exercises the division by zero, for the position as well as for the scale.
    p->SetLocalScale({2.0f, 0.0f, 4.0f});
    Transform* c = Make("C");
    c->SetLocalPosition({7.0f, 0.0f, 0.0f});
    c->SetLocalScale({4.0f, 3.0f, 2.0f});
    // The world position stays, so local x is (7 - 5) / 2 = 1. The scale becomes 4/2 = 2 on x and
    // 2/4 = 0.5 on z, while 3/0 on y falls back to 1.
    c->SetParent(p);
    EXPECT_EQ(c->Parent(), p);
    ExpectNear(c->Position(), {7.0f, 0.0f, 0.0f}, "world kept");
    ExpectNear(c->LocalPosition(), {1.0f, 0.0f, 0.0f}, "local recomputed");
    // Divided by the parent's lossy scale; a non-finite result gives 1.
    ExpectNear(c->LocalScale(), {2.0f, 1.0f, 0.5f}, "scale");

    Transform* d = Make("D");
    d->SetLocalPosition({1.0f, 1.0f, 0.0f});
    // With the locals kept the object moves in the world, here from (1,1,0) to (7,0,0).
    d->SetParent(p, false);
    ExpectNear(d->LocalPosition(), {1.0f, 1.0f, 0.0f}, "locals kept");
    d->SetParent(nullptr);
    Scene* scene = SceneManager::ActiveScene();
    EXPECT_EQ(scene->RootAt(scene->RootCount() - 1), d->GetSceneObject());  // the last root
}

TEST_F(TransformTest, SiblingOrderFindAndPath) {
    Transform* root = Make("Root");
    Transform* a = Make("A", root);
    Transform* b = Make("B", root);
    Transform* c = Make("C", root);
    Make("Deep", b);
    // The order goes from A, B, C to C, A, B, which puts A at index 1.
    c->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), c);
    EXPECT_EQ(a->GetSiblingIndex(), 1u);
    c->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(2), c);
    // The order is A, B, C again before this call and B, A, C after it.
    b->SetSiblingIndex(0);
    EXPECT_EQ(root->GetChild(0), b);
    EXPECT_EQ(root->Find("B/Deep")->GetSceneObject()->Path(), "Root/B/Deep");
    EXPECT_EQ(root->FindChild("Deep"), nullptr);  // direct children only
    EXPECT_EQ(root->Find("B/Nope"), nullptr);
    EXPECT_TRUE(root->Find("B/Deep")->IsChildOf(root));

    ExpectError("Can't make 'Root' a child of its own subtree ('Root/B/Deep')");
    // A refused move must leave Root without a parent; accepting it would close the parent chain
    // into a loop.
    root->SetParent(root->Find("B/Deep"));
    EXPECT_EQ(root->Parent(), nullptr);

    Transform* lone = Make("Lone");
    lone->SetAsFirstSibling();  // roots too
    EXPECT_EQ(SceneManager::ActiveScene()->RootAt(0), lone->GetSceneObject());
}

TEST_F(TransformTest, SetParentIntoAnotherSceneMovesTheSubtree) {
    SceneManager::Register("Other", [](Scene&) { SceneObject::Create("OtherRoot"); });
    // Additive loading keeps the scene that is already open, so Mover starts there and not in
    // "Other". The ASSERT stops the test before the lookup below dereferences a scene that didn't
    // load.
    ASSERT_TRUE(SceneManager::LoadScene("Other", LoadSceneMode::Additive));
    Transform* mover = Make("Mover");
    Transform* child = Make("Child", mover);
    Transform* target = SceneManager::GetSceneByName("Other")->RootAt(0)->GetTransform();
    mover->SetParent(target);
    // Checks the child, which was never reparented itself, to show that the whole subtree changed
    // scene.
    EXPECT_EQ(child->GetSceneObject()->GetScene()->Name(), "Other");
    mover->SetParent(nullptr);  // detaching keeps the scene
    EXPECT_EQ(mover->GetSceneObject()->GetScene()->Name(), "Other");
}

TEST_F(TransformTest, LayersAndRectTransformData) {
    SceneObject* o = SceneObject::Create("O");
    SceneObject* hidden = SceneObject::Create("H", o->GetTransform(), false);
    // The inactive child must get the layer too.
    o->SetLayerRecursively(9);
    EXPECT_EQ(hidden->Layer(), 9);
    ExpectError("A layer must be in 0..31: 32 given for 'O'");
    // A rejected layer leaves the old one in place.
    o->SetLayer(32);
    EXPECT_EQ(o->Layer(), 9);

    // The last argument asks for a RectTransform; O was created without it and has none.
    SceneObject* canvas = SceneObject::Create("Canvas", nullptr, true, true);
    auto* parent = canvas->GetRectTransform();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(o->GetRectTransform(), nullptr);
    parent->SetSizeDelta({200.0f, 100.0f});  // rect (-100,-50, 200,100)
    auto* r = SceneObject::Create("Panel", parent, true, true)->GetRectTransform();
    r->SetAnchorMin({0.0f, 0.0f});
    r->SetAnchorMax({1.0f, 0.5f});
    r->SetPivot({0.0f, 1.0f});
    r->SetSizeDelta({-20.0f, 10.0f});
    r->SetAnchoredPosition({5.0f, 0.0f});
    // A0 = (-100,-50), A1 = (100,0): size = (200,50) + sD = (180,60).
    const Rect rect = r->GetRect();
    // The rect is relative to the pivot, so its corner is -pivot * size: -0 * 180 = 0 on x and -1
    // * 60 = -60 on y.
    EXPECT_FLOAT_EQ(rect.x, 0.0f);
    EXPECT_FLOAT_EQ(rect.y, -60.0f);
    EXPECT_FLOAT_EQ(rect.width, 180.0f);
    EXPECT_FLOAT_EQ(rect.height, 60.0f);
    // localPosition = A0 + (A1 - A0)*pivot + aP = (-100+0+5, -50+50+0).
    ExpectNear(r->LocalPosition(), {-95.0f, 0.0f, 0.0f}, "local position");
    // Anchored position minus pivot * size delta: 5 - 0 * -20 = 5 and 0 - 1 * 10 = -10.
    EXPECT_EQ(r->OffsetMin(), Vector2(5.0f, -10.0f));
    // Anchored position plus (1 - pivot) * size delta: 5 + 1 * -20 = -15 and 0 + 0 * 10 = 0.
    EXPECT_EQ(r->OffsetMax(), Vector2(-15.0f, 0.0f));
    // Moves the left edge alone: the right offset is still 15 - 30 = -15.
    r->SetOffsetMin({15.0f, -10.0f});  // delta (10, 0): sD -= delta, aP += delta*(1-pivot)
    EXPECT_EQ(r->SizeDelta(), Vector2(-30.0f, 10.0f));
    EXPECT_EQ(r->AnchoredPosition(), Vector2(15.0f, 0.0f));
    // Moves the top edge alone: the bottom offset is still 4 - 14 = -10.
    r->SetOffsetMax({-15.0f, 4.0f});  // delta (0, 4): sD += delta, aP += delta*pivot
    EXPECT_EQ(r->SizeDelta(), Vector2(-30.0f, 14.0f));
    EXPECT_EQ(r->AnchoredPosition(), Vector2(15.0f, 4.0f));
    r->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 50.0f);
    // The anchors span the parent's full width of 200, so a width of 50 needs a size delta of
    // -150.
    EXPECT_FLOAT_EQ(r->SizeDelta().x, 50.0f - 200.0f);
    r->SetLocalPosition({0.0f, 0.0f, 3.0f});  // moves the anchored position
    // The anchor reference point is (-100, 0), so a local position of 0 lies 100 to its right; z
    // has no part in anchoring.
    EXPECT_EQ(r->AnchoredPosition(), Vector2(100.0f, 0.0f));
    // The child follows its parent's rect.
    parent->SetSizeDelta({400.0f, 100.0f});
    // The left anchor is now at -200, and the anchored 100 puts x at -100; z keeps its 3.
    ExpectNear(r->LocalPosition(), {-100.0f, 0.0f, 3.0f}, "follows the parent");
    const auto corners = r->GetWorldCorners();
    // Read again because the size has changed since the first rect: the width is now 400 - 150 =
    // 250 and the height 50 + 14 = 64.
    const Rect now = r->GetRect();
    // The corners run clockwise from the bottom left; code that indexes them depends on this
    // order.
    ExpectNear(corners[0], r->TransformPoint({now.xMin(), now.yMin(), 0.0f}), "bottom-left");
    ExpectNear(corners[1], r->TransformPoint({now.xMin(), now.yMax(), 0.0f}), "top-left");
    ExpectNear(corners[2], r->TransformPoint({now.xMax(), now.yMax(), 0.0f}), "top-right");
    ExpectNear(corners[3], r->TransformPoint({now.xMax(), now.yMin(), 0.0f}), "bottom-right");
}

}  // namespace
}  // namespace Engine
