// Component searches on an object, in its subtree and parents, and across scenes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"

namespace Engine {
namespace {

// An interface that is not itself a component but is registered by name, so GetComponent can look
// it up. Its virtual destructor makes it polymorphic, which the dynamic_cast back to Tag needs.
class ITagged {
    SA_INTERFACE(ITagged, "Engine.Tests.ITagged")

public:
    virtual ~ITagged() = default;
};

// A probe component: its id turns search results into comparable strings, and its hooks log
// hierarchy changes.
class Tag : public Behaviour, public ITagged {
    SA_COMPONENT(Tag, "Engine.Tests.Tag", Behaviour, ITagged)

public:
    std::string id;
    // Not owned. While it is null the hooks do nothing, so a test that ignores hierarchy events
    // can leave it unset.
    std::vector<std::string>* events = nullptr;

protected:
    void OnTransformParentChanged() override {
        if (events != nullptr) events->push_back(id + ".parent");
    }
    void OnTransformChildrenChanged() override {
        if (events != nullptr) events->push_back(id + ".children");
    }
};
// Differs from Tag by type alone: a search for Tag returns both, a search for SubTag skips plain
// Tags.
class SubTag : public Tag {
    SA_COMPONENT(SubTag, "Engine.Tests.SubTag", Tag)
};
class Single : public Behaviour {
    SA_COMPONENT(Single, "Engine.Tests.Single", Behaviour)

public:
    // With this set on the type, a second AddComponent on the same object logs an error and
    // returns null.
    static constexpr bool DisallowMultiple = true;
};
class NeedsSingle : public Behaviour {
    SA_COMPONENT(NeedsSingle, "Engine.Tests.NeedsSingle", Behaviour)

public:
    using RequiredComponents = Requires<Single>;
    // Turns true only if Awake ran and found the companion, so a missed Awake fails the test too.
    bool sawCompanion = false;

protected:
    void Awake() override { sawCompanion = GetComponent<Single>() != nullptr; }
};

class SearchTest : public Testing::EngineFixture {
protected:
    // The id is assigned after AddComponent returns, so anything that runs during the add still
    // sees an empty id.
    Tag* Add(SceneObject* o, const char* id, bool sub = false) {
        Tag* t = sub ? o->AddComponent<SubTag>() : o->AddComponent<Tag>();
        t->id = id;
        return t;
    }
    // Keeps the input order, so comparisons check the order of a search as well as its matches.
    static std::vector<std::string> Ids(const std::vector<Tag*>& tags) {
        std::vector<std::string> ids;
        for (Tag* t : tags) ids.push_back(t->id);
        return ids;
    }
};

// Expected results are depth first: an object's components in the order added, then its children
// by index, and earlier roots before later ones. Parent searches start at the object and go up.
TEST_F(SearchTest, SubtreeParentAndGlobalOrders) {
    // root(r1, r2*) ─ a(a1) ─ a/x(x1)
    //              └ b [inactive](b1) ─ b/y(y1)
    //              └ c(c1*, disabled)
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* a = SceneObject::Create("A", root->GetTransform());
    SceneObject* x = SceneObject::Create("X", a->GetTransform());
    // The false makes B itself inactive. Y is created active below it but still counts as
    // inactive, because the state of the parent chain matters.
    SceneObject* b = SceneObject::Create("B", root->GetTransform(), false);
    SceneObject* y = SceneObject::Create("Y", b->GetTransform());
    SceneObject* c = SceneObject::Create("C", root->GetTransform());
    Add(root, "r1");
    Add(root, "r2", true);
    Add(a, "a1");
    Add(x, "x1");
    Add(b, "b1");
    Add(y, "y1");
    Add(c, "c1", true)->SetEnabled(false);  // the enabled flag never filters
    SceneObject* later = SceneObject::Create("Later");
    Add(later, "l1");

    std::vector<Tag*> out;
    struct Case {
        const char* what;
        std::function<void()> run;
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        {"own components", [&] { root->GetComponents(out); }, {"r1", "r2"}},
        {"children, active", [&] { root->GetComponentsInChildren(out); }, {"r1", "r2", "a1", "x1", "c1"}},
        {"children, all", [&] { root->GetComponentsInChildren(out, true); }, {"r1", "r2", "a1", "x1", "b1", "y1", "c1"}},
        {"from an inactive object", [&] { b->GetComponentsInChildren(out); }, {}},
        {"parents", [&] { x->GetComponentsInParent(out); }, {"x1", "a1", "r1", "r2"}},
        {"parents of an inactive object, all", [&] { y->GetComponentsInParent(out, true); }, {"y1", "b1", "r1", "r2"}},
        {"global, active", [&] { FindObjectsOfType(out); }, {"r1", "r2", "a1", "x1", "c1", "l1"}},
        {"global, all", [&] { FindObjectsOfType(out, true); }, {"r1", "r2", "a1", "x1", "b1", "y1", "c1", "l1"}},
    };
    for (const Case& k : cases) {
        // The cases share one vector; emptying it here keeps a previous result out of the case
        // that expects nothing.
        out.clear();
        k.run();
        EXPECT_EQ(Ids(out), k.ids) << k.what;
    }
    EXPECT_EQ(root->GetComponent<SubTag>()->id, "r2");
    EXPECT_EQ(static_cast<Tag*>(root->GetComponent(SubTag::StaticType()))->id, "r2");
    EXPECT_EQ(dynamic_cast<Tag*>(root->GetComponent<ITagged>())->id, "r1");  // interfaces too
    EXPECT_EQ(y->GetComponentInParent<Tag>()->id, "r1");  // inactive ones are passed over
    EXPECT_EQ(FindObjectOfType<SubTag>()->id, "r2");
    // These are r2 and c1; c1 counts although it is disabled.
    EXPECT_EQ(CountObjectsOfType<SubTag>(), 2u);
    Templates::Register("T", [this] {
        SceneObject* t = SceneObject::Create("T");
        Add(t, "template");
        return t;
    });
    Templates::Get("T");
    // The six are r1, r2, a1, x1, c1 and l1; b1 and y1 drop out as inactive, so a matching
    // template would make it seven.
    EXPECT_EQ(CountObjectsOfType<Tag>(), 6u);  // templates never match
}

TEST_F(SearchTest, RequiredCompanionsOnePerObjectAndHierarchyHooks) {
    SceneObject* o = SceneObject::Create("O");
    NeedsSingle* n = o->AddComponent<NeedsSingle>();
    EXPECT_TRUE(n->sawCompanion);  // added before the type's Awake
    // The transform counts as a component: Transform, Single and NeedsSingle.
    EXPECT_EQ(o->ComponentCount(), 3u);
    ExpectError("Can't add Single to 'O': the object already has one and allows only one");
    EXPECT_EQ(o->AddComponent<Single>(), nullptr);
    EXPECT_EQ(o->GetOrAddComponent<Single>(), o->GetComponent<Single>());

    std::vector<std::string> events;
    SceneObject* p1 = SceneObject::Create("P1");
    SceneObject* p2 = SceneObject::Create("P2");
    SceneObject* kid = SceneObject::Create("Kid", p1->GetTransform());
    // The log is attached after Kid was created under P1, so building the hierarchy leaves no
    // entries. All three tags share one vector, which records the order of hooks across objects.
    for (auto [obj, id] : {std::pair{p1, "p1"}, std::pair{p2, "p2"}, std::pair{kid, "kid"}}) {
        Add(obj, id)->events = &events;
    }
    kid->GetTransform()->SetParent(p2->GetTransform());
    // The moved object hears first, then the parent it left, then the one it joined.
    EXPECT_EQ(events, (std::vector<std::string>{"kid.parent", "p1.children", "p2.children"}));
}

}  // namespace
}  // namespace Engine
