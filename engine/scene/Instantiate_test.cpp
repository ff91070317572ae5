/*
 * Checks that copying an object tree gives an independent tree whose internal references point at
 * the copy's own parts. The fixture registers a builder for the "Unit" template, and each test
 * creates the outside object, fetches the template (which runs the builder) and then instantiates
 * it. Marker supplies reference targets and counts its Awake calls, while Holder keeps references
 * in several storage forms. The tests then compare the copy with the template, with the requested
 * placement, or with a live object that was copied in turn.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"

namespace Engine {
namespace {

class IMarker {
    SA_INTERFACE(IMarker, "Engine.Tests.IMarker")

public:
    virtual ~IMarker() = default;
    virtual int Mark() const = 0;
};

class Marker : public Behaviour, public IMarker {
    SA_COMPONENT(Marker, "Engine.Tests.Marker", Behaviour, IMarker)

public:
    int value = 0;
    // Stays 0 in a template, so a count of 1 in a copy means Awake ran exactly once there.
    int awakes = 0;
    int Mark() const override { return value; }

protected:
    void Awake() override { ++awakes; }
};

// Mixes a reference with plain data, so a copy has to redirect marker while carrying weight over
// unchanged.
struct Links {
    Ref<Marker> marker;
    int weight = 0;
};

// Each field is a different way to hold a reference, and all but outside point into the template's
// own tree.
class Holder : public Behaviour {
    SA_COMPONENT(Holder, "Engine.Tests.Holder", Behaviour)

public:
    Ref<SceneObject> root;          // the template root itself
    Ref<Marker> childMarker;        // inside the template
    Ref<IMarker> asInterface;       // inside, through an interface
    Ref<Transform> outside;         // a live object outside the template
    Links nested;                   // a record kept by value
    std::optional<Ref<Holder>> self;
    std::vector<Ref<Marker>> list;  // heap: reported through VisitRefs
    std::vector<std::string> names{"a", "b"};

    // Reports just the vector, whose elements live outside the object's own memory. The references
    // held inline are not listed here, yet the test expects them to move to the copy as well.
    void VisitRefs(RefRemapper& r) override {
        Behaviour::VisitRefs(r);
        r.Remap(list);
    }
};

class InstantiateTest : public Testing::EngineFixture {
protected:
    void Register(Runtime&) override {
        // The lambda reads _outside when the template is built, not when it is registered, so a
        // null _outside would be dereferenced at the first Get("Unit").
        Templates::Register("Unit", [this] {
            SceneObject* root = SceneObject::Create("Unit");
            root->SetTag("Player");
            root->SetLayer(5);
            root->GetTransform()->SetLocalPosition({1.0f, 2.0f, 3.0f});
            root->GetTransform()->SetLocalScale({2.0f, 2.0f, 2.0f});
            SceneObject* child = SceneObject::Create("Child", root->GetTransform());
            child->GetTransform()->SetLocalPosition({0.5f, 0.0f, 0.0f});
            Marker* m = child->AddComponent<Marker>();
            m->value = 7;
            // The false argument creates the object inactive, which should keep its Marker from
            // waking in a copy.
            SceneObject* off = SceneObject::Create("Off", root->GetTransform(), false);
            Marker* offMarker = off->AddComponent<Marker>();
            Holder* h = root->AddComponent<Holder>();
            h->root = root;
            h->childMarker = m;
            h->asInterface = Ref<IMarker>(m);
            h->outside = _outside->GetTransform();
            h->nested.marker = offMarker;
            h->nested.weight = 3;
            h->self = Ref<Holder>(h);
            // Both targets are also held by other fields, so references to one object through
            // different fields must end at the same copied object.
            h->list = {m, offMarker};
            return root;
        });
    }
    // Created by each test before the template is first built.
    SceneObject* _outside = nullptr;
};

TEST_F(InstantiateTest, RefsIntoTheTemplateMoveToTheCopyOthersStay) {
    _outside = SceneObject::Create("World");
    SceneObject* t = Templates::Get("Unit");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Templates::Get("Unit"), t);  // built once
    EXPECT_TRUE(t->IsTemplate());
    // The root has no Marker of its own, so the search goes down and finds the one on Child.
    EXPECT_EQ(t->GetComponent<Holder>()->GetComponentInChildren<Marker>()->value, 7);  // template data readable

    SceneObject* copy = Instantiate(t);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Unit");
    EXPECT_EQ(copy->Tag(), "Player");
    EXPECT_EQ(copy->Layer(), 5);
    EXPECT_EQ(copy->GetScene(), SceneManager::ActiveScene());
    EXPECT_FALSE(copy->IsTemplate());

    auto* h = copy->GetComponent<Holder>();
    // The expected targets are looked up by name in the copy's tree, independently of the
    // references under test.
    SceneObject* child = copy->GetTransform()->FindChild("Child")->GetSceneObject();
    SceneObject* off = copy->GetTransform()->FindChild("Off")->GetSceneObject();
    Marker* m = child->GetComponent<Marker>();
    Marker* offMarker = off->GetComponent<Marker>();
    struct Case {
        const char* what;
        const void* got;
        const void* want;
    };
    // Addresses are compared as void pointers. Marker has IMarker as its second base, so the
    // interface row needs the cast to get the address of that base part rather than of the whole
    // Marker.
    const Case cases[] = {
        {"root", h->root.Get(), copy},
        {"child marker", h->childMarker.Get(), m},
        {"interface", h->asInterface.Get(), static_cast<IMarker*>(m)},
        {"outside", h->outside.Get(), _outside->GetTransform()},
        {"nested record", h->nested.marker.Get(), offMarker},
        {"optional self", h->self->Get(), h},
        {"list[0]", h->list[0].Get(), m},
        {"list[1]", h->list[1].Get(), offMarker},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
    EXPECT_EQ(h->nested.weight, 3);
    EXPECT_EQ(h->names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(h->asInterface->Mark(), 7);

    // The template is untouched; the copy got its wave inside the call.
    auto* th = t->GetComponent<Holder>();
    EXPECT_EQ(th->root.Get(), t);
    EXPECT_EQ(th->list[0].Get(), t->GetTransform()->FindChild("Child")->GetSceneObject()->GetComponent<Marker>());
    EXPECT_EQ(m->awakes, 1);
    EXPECT_EQ(offMarker->awakes, 0);  // its object is inactive, as authored
    EXPECT_FALSE(th->HasAwoken());
    EXPECT_TRUE(h->IsActiveAndEnabled());
}

// The parent sits at (10, 0, 0). Keeping the template's local position gives world x 10 + 1 = 11,
// while keeping its world position gives local x 1 - 10 = -9. An explicit position with a parent
// is taken as local, so x 5 becomes world x 15.
TEST_F(InstantiateTest, PlacementFormsAndComponentCopies) {
    _outside = SceneObject::Create("World");
    _outside->GetTransform()->SetPosition({10.0f, 0.0f, 0.0f});
    SceneObject* t = Templates::Get("Unit");
    Transform* parent = _outside->GetTransform();

    struct Case {
        const char* form;
        SceneObject* copy;
        Vector3 local;
        Vector3 world;
        bool underParent;
    };
    const Vector3 p{5.0f, 6.0f, 0.0f};
    const Case cases[] = {
        {"no parent", Instantiate(t), {1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.0f}, false},
        {"parent", Instantiate(t, parent), {1.0f, 2.0f, 3.0f}, {11.0f, 2.0f, 3.0f}, true},
        {"parent, world space", Instantiate(t, parent, true), {-9.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.0f}, true},
        {"pos rot", Instantiate(t, p, Quaternion::Identity()), p, p, false},
        {"pos rot parent", Instantiate(t, p, Quaternion::Identity(), parent), p, {15.0f, 6.0f, 0.0f}, true},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.copy, nullptr) << c.form;
        EXPECT_EQ(c.copy->GetTransform()->LocalPosition(), c.local) << c.form;
        EXPECT_EQ(c.copy->GetTransform()->Position(), c.world) << c.form;
        EXPECT_EQ(c.copy->GetTransform()->LocalScale(), Vector3(2.0f, 2.0f, 2.0f)) << c.form;
        EXPECT_EQ(c.copy->Parent() == _outside, c.underParent) << c.form;
    }

    // A component of a template: the copied component comes back.
    Marker* tm = t->GetComponentInChildren<Marker>();
    // Returns the Marker on the copied Child, matching the component passed in rather than its
    // object.
    Marker* cm = Instantiate(tm);
    ASSERT_NE(cm, nullptr);
    EXPECT_NE(cm, tm);
    EXPECT_EQ(cm->value, 7);
    // The component's own object (with its subtree) is copied, as a root.
    EXPECT_EQ(cm->GetSceneObject()->Name(), "Child");
    EXPECT_EQ(cm->GetSceneObject()->Parent(), nullptr);
    EXPECT_EQ(cm->awakes, 1);
}

TEST_F(InstantiateTest, CopyingALiveObjectAndBadInput) {
    _outside = SceneObject::Create("World");
    SceneObject* live = Instantiate(Templates::Get("Unit"));
    // Differs from the template's 3, so finding 9 in the second copy shows that the data came from
    // the live object.
    live->GetComponent<Holder>()->nested.weight = 9;
    SceneObject* second = Instantiate(live);
    auto* h = second->GetComponent<Holder>();
    EXPECT_EQ(h->nested.weight, 9);
    EXPECT_EQ(h->root.Get(), second);
    EXPECT_NE(h->childMarker.Get(), live->GetComponent<Holder>()->childMarker.Get());
    // The cast gives the null argument a type, which a bare nullptr would not settle between the
    // object and component forms.
    EXPECT_THROW(Instantiate(static_cast<SceneObject*>(nullptr)), ArgumentNullError);
    EXPECT_EQ(Templates::Get("Missing"), nullptr);
}

}  // namespace
}  // namespace Engine
