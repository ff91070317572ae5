// The behaviour lifecycle: waves, start points, per-frame passes, activation,
// destruction, and the start-up stages around the first scene.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "engine/time/Time.h"

namespace Engine {
namespace {

// Shared by all probes and by the start-up callbacks, so entries from different objects keep their
// true relative order.
std::vector<std::string> g_trace;

// Turns each lifecycle callback into a "label.hook" entry. The label is empty until a test sets
// it, so hooks that run inside AddComponent appear as ".Awake" and ".OnEnable".
class Probe : public Behaviour {
    SA_COMPONENT(Probe, "Engine.Tests.Probe", Behaviour)

public:
    std::string label;
    // Runs for every hook of this probe, so a callback has to check the name it is given before
    // acting.
    std::function<void(Probe&, const std::string&)> onHook;

protected:
    // The entry is pushed before the callback runs. Whatever the callback triggers therefore shows
    // up after its cause, and a callback that throws still leaves its own entry in the trace.
    void Hook(const char* name) {
        g_trace.push_back(label + "." + name);
        if (onHook) onHook(*this, name);
    }
    void Awake() override { Hook("Awake"); }
    void OnEnable() override { Hook("OnEnable"); }
    void Start() override { Hook("Start"); }
    void FixedUpdate() override { Hook("FixedUpdate"); }
    void Update() override { Hook("Update"); }
    void LateUpdate() override { Hook("LateUpdate"); }
    void OnDisable() override { Hook("OnDisable"); }
    void OnDestroy() override { Hook("OnDestroy"); }
    void OnApplicationPause(bool p) override { Hook(p ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationFocus(bool f) override { Hook(f ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationQuit() override { Hook("Quit"); }
};

class EarlyProbe : public Probe {
    SA_COMPONENT(EarlyProbe, "Engine.Tests.EarlyProbe", Probe)

public:
    // Lower values run first, so this one precedes -100, plain probes at 0, and 1000.
    static constexpr int ExecutionOrder = -9999999;
};
class PoolProbe : public Probe {
    SA_COMPONENT(PoolProbe, "Engine.Tests.PoolProbe", Probe)

public:
    static constexpr int ExecutionOrder = -100;
};
class LateProbe : public Probe {
    SA_COMPONENT(LateProbe, "Engine.Tests.LateProbe", Probe)

public:
    static constexpr int ExecutionOrder = 1000;
};
// Inherits LateProbe's order.
class LaterProbe : public LateProbe {
    SA_COMPONENT(LaterProbe, "Engine.Tests.LaterProbe", LateProbe)
};

// Sets the label after AddComponent has returned. On an active object outside a scene build, Awake
// and OnEnable have already been logged without it; on an inactive object no hook has run yet.
template <typename T>
T* AddProbe(SceneObject* o, std::string label) {
    T* p = o->AddComponent<T>();
    p->label = std::move(label);
    return p;
}

using Trace = std::vector<std::string>;

class LifecycleTest : public Testing::EngineFixture {
protected:
    // The trace is cleared before the base set-up, because that set-up can already run hooks:
    // SceneWaveTest reads their entries as its first step. Clearing afterwards would lose them.
    void SetUp() override {
        g_trace.clear();
        EngineFixture::SetUp();
    }
    // Clears last, so entries logged while the engine shuts down do not reach the next test.
    void TearDown() override {
        EngineFixture::TearDown();
        g_trace.clear();
    }
    // Returns the entries since the last call and starts afresh. A moved-from vector has no
    // guaranteed content, so the explicit clear is what makes the next trace start empty.
    Trace Take() {
        Trace t = std::move(g_trace);
        g_trace.clear();
        return t;
    }
};

// ------------------------------------------------------------ scene load wave

class SceneWaveTest : public LifecycleTest {
protected:
    // The path must match the one registered below, since that registration supplies the builder
    // for the first scene.
    void Configure(RuntimeOptions& o) override { o.firstScene = "Scenes/Mixed.scene"; }
    void Register(Runtime& rt) override {
        // Leaves a mark in the trace, which shows that this stage comes after the whole wave of
        // the first scene.
        rt.Startup().Add(StartupStage::AfterFirstScene, "probe", [] { g_trace.push_back("AfterFirstScene"); });
        rt.Startup().Add(StartupStage::EntryPoint, "entry", [] {
            // Created before the first scene is built: it lands in that scene.
            SceneObject* boot = SceneObject::Create("Boot");
            AddProbe<Probe>(boot, "boot");
        });
        SceneManager::Register("Scenes/Mixed.scene", [](Scene&) {
            // Components are added in an order that differs from their execution order: r1late
            // before r1, and r2later before r2early. A wave that merely followed creation order
            // would fail the test.
            SceneObject* root1 = SceneObject::Create("Root1");
            // Hooks are held while a scene builds: labels can be set after adding.
            root1->AddComponent<LateProbe>()->label = "r1late";
            root1->AddComponent<Probe>()->label = "r1";
            SceneObject* hidden = SceneObject::Create("Hidden", root1->GetTransform(), false);
            hidden->AddComponent<PoolProbe>()->label = "hidden";
            SceneObject* child = SceneObject::Create("Child", root1->GetTransform());
            child->AddComponent<PoolProbe>()->label = "child";
            SceneObject* root2 = SceneObject::Create("Root2");
            root2->AddComponent<LaterProbe>()->label = "r2later";
            root2->AddComponent<EarlyProbe>()->label = "r2early";
            Probe* off = root2->AddComponent<Probe>();
            off->label = "r2off";
            // Disabled before the wave reaches it, so it should get Awake without OnEnable.
            off->SetEnabled(false);
        });
    }
};

TEST_F(SceneWaveTest, WaveRunsByExecutionOrderThenTreeOrderAndSkipsInactiveObjects) {
    // boot's own Awake/OnEnable ran inside AddComponent, before the label was set.
    const Trace expected = {
        ".Awake", ".OnEnable",                    // boot, during the entry point
        "r2early.Awake", "r2early.OnEnable",      // -9999999
        "child.Awake", "child.OnEnable",          // -100 (the hidden one gets nothing)
        "r1.Awake", "r1.OnEnable",                // 0, tree order
        "r2off.Awake",                            // 0, disabled: Awake only
        "r1late.Awake", "r1late.OnEnable",        // 1000
        "r2later.Awake", "r2later.OnEnable",      // 1000, inherited
        "AfterFirstScene",
    };
    EXPECT_EQ(Take(), expected);
    EXPECT_EQ(SceneManager::ActiveScene()->Name(), "Mixed");
    // The roots are Boot, Root1 and Root2; Hidden and Child hang below Root1.
    EXPECT_EQ(SceneManager::ActiveScene()->RootCount(), 3u);

    // By now boot has its label. It precedes r1 because both have order 0 and boot was created
    // first. The hidden and r2off probes are absent, the first for its inactive object and the
    // second for being disabled.
    Step(1, kFrame);
    // Start, then one fixed step, Update and LateUpdate, each in (order, creation sequence).
    const char* order[] = {"r2early", "child", "boot", "r1", "r1late", "r2later"};
    Trace frame;
    // The hook is the outer loop because every probe finishes one pass before the next pass
    // begins.
    for (const char* hook : {"Start", "FixedUpdate", "Update", "LateUpdate"}) {
        for (const char* who : order) frame.push_back(std::string(who) + "." + hook);
    }
    EXPECT_EQ(Take(), frame);
}

TEST_F(SceneWaveTest, ActivationRunsTheWaveInsideTheCallAndStartBeforeTheFirstUpdate) {
    // Runs the pending Start calls and drops the start-up entries, so the rest of the test sees
    // only what activation causes.
    Step(1);
    Take();
    // Index 1 is Root1, because Boot was created during the entry point and holds index 0.
    SceneObject* hidden = SceneManager::ActiveScene()->RootAt(1)->GetTransform()->Find("Hidden")->GetSceneObject();
    hidden->SetActive(true);
    EXPECT_EQ(Take(), (Trace{"hidden.Awake", "hidden.OnEnable"}));
    hidden->SetActive(true);  // no change: nothing
    EXPECT_TRUE(Take().empty());
    // Awake runs once in a behaviour's life, so going off and on again gives just the OnDisable
    // and OnEnable pair.
    hidden->SetActive(false);
    hidden->SetActive(true);
    EXPECT_EQ(Take(), (Trace{"hidden.OnDisable", "hidden.OnEnable"}));
    Step(1, 0.001f);  // no fixed step this frame
    const Trace t = Take();
    ASSERT_GE(t.size(), 2u);
    // Start comes ahead of r2early's Update despite that probe's far lower order, because the
    // Start pass is finished before any Update begins.
    EXPECT_EQ(t[0], "hidden.Start");
    EXPECT_EQ(t[1], "r2early.Update");
}

// ------------------------------------------------------------ enabling rules

class EnableTest : public LifecycleTest {};

TEST_F(EnableTest, EnableDisableAlternateAndAToggleRunsAMissingAwake) {
    SceneObject* parent = SceneObject::Create("Parent", nullptr, false);
    SceneObject* o = SceneObject::Create("O", parent->GetTransform());
    Probe* p = AddProbe<Probe>(o, "p");
    EXPECT_TRUE(Take().empty());  // under an inactive parent: nothing yet
    p->SetEnabled(false);
    p->SetEnabled(true);  // only the flag under an inactive ancestor
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(p->IsActiveAndEnabled());
    p->SetEnabled(false);
    // Awake needs only an active object, while OnEnable also needs the enabled flag. With the flag
    // off, activating the parent gives Awake alone.
    parent->SetActive(true);
    EXPECT_EQ(Take(), (Trace{"p.Awake"}));
    EXPECT_FALSE(p->IsActiveAndEnabled());
    p->SetEnabled(true);
    EXPECT_EQ(Take(), (Trace{"p.OnEnable"}));
    EXPECT_TRUE(p->IsActiveAndEnabled());

    // A behaviour that never woke: the toggle on an active object runs Awake, then OnEnable.
    SceneObject* held = SceneObject::Create("Held", nullptr, false);
    Probe* q = AddProbe<Probe>(held, "q");
    q->SetEnabled(false);
    // Activating the object wakes q even though it is disabled, so enabling it afterwards adds
    // only OnEnable.
    held->SetActive(true);
    EXPECT_EQ(Take(), (Trace{"q.Awake"}));
    q->SetEnabled(true);
    EXPECT_EQ(Take(), (Trace{"q.OnEnable"}));
}

// All three probes have the same order, so each pass visits them as created: a, b, c. That lets a
// change both of the others before their turn.
TEST_F(EnableTest, EnabledMidPassWaitsDisabledMidPassIsSkipped) {
    SceneObject* o = SceneObject::Create("O");
    Probe* a = AddProbe<Probe>(o, "a");
    Probe* b = AddProbe<Probe>(o, "b");
    Probe* c = AddProbe<Probe>(o, "c");
    Step(1);
    Take();
    // Turned off up front so that a can enable it in the middle of the Update pass; the following
    // Take drops its OnDisable entry.
    c->SetEnabled(false);
    Take();
    a->onHook = [&](Probe&, const std::string& hook) {
        if (hook == "Update") {
            b->SetEnabled(false);
            c->SetEnabled(true);
        }
    };
    // The tiny step leaves out FixedUpdate. Both changes have settled when LateUpdate begins, so c
    // takes part in that pass and b does not. There is no c.Start, since c already started in the
    // first step.
    Step(1, 0.001f);
    const Trace t = Take();
    // b is skipped after its disable; c, enabled mid-pass, waits for the next pass.
    EXPECT_EQ(t, (Trace{"a.Update", "b.OnDisable", "c.OnEnable", "a.LateUpdate", "c.LateUpdate"}));
}

TEST_F(EnableTest, AddingAComponentRunsItsHooksInsideTheCall) {
    SceneObject* o = SceneObject::Create("O");
    Step(1);
    AddProbe<Probe>(o, "late");
    EXPECT_EQ(Take(), (Trace{".Awake", ".OnEnable"}));  // inside AddComponent, before the label
    // Start waits for the next frame, by which time the label is set, so these entries carry it.
    Step(1, 0.001f);
    EXPECT_EQ(Take(), (Trace{"late.Start", "late.Update", "late.LateUpdate"}));
}

// The first probe's order of -9999999 puts it ahead of the second's 0, so its Awake can deactivate
// the other object before that one's turn comes.
TEST_F(EnableTest, AHookDeactivatingALaterObjectOfTheWaveStopsItsTurn) {
    Templates::Register("Pair", [] {
        SceneObject* root = SceneObject::Create("Pair");
        auto* first = root->AddComponent<EarlyProbe>();
        first->label = "first";
        SceneObject* second = SceneObject::Create("Second", root->GetTransform());
        second->AddComponent<Probe>()->label = "second";
        // The callback captures nothing and finds the child through self. It therefore acts on the
        // copy's child, where a captured pointer would still lead to the template's.
        first->onHook = [](Probe& self, const std::string& hook) {
            if (hook == "Awake") self.GetTransform()->GetChild(0)->GetSceneObject()->SetActive(false);
        };
        return root;
    });
    Instantiate(Templates::Get("Pair"));
    EXPECT_EQ(Take(), (Trace{"first.Awake", "first.OnEnable"}));
}

// Pause and focus are compared from frame to frame, not from call to call. Setting focus to false
// a second time is no change either, so it adds no entry.
TEST_F(EnableTest, PauseAndFocusFireOnlyOnAChange) {
    SceneObject* o = SceneObject::Create("O");
    AddProbe<Probe>(o, "p");
    Step(1);
    Take();
    runtime().SetPaused(true);
    runtime().SetPaused(false);  // back before the frame: no change seen
    Step(1, 0.001f);
    runtime().SetPaused(true);
    runtime().SetFocused(false);
    Step(1, 0.001f);
    runtime().SetFocused(false);
    Step(1, 0.001f);
    Trace t = Take();
    // The suffix also matches FixedUpdate and LateUpdate, so only the pause and focus entries
    // remain to be compared.
    std::erase_if(t, [](const std::string& s) { return s.ends_with("Update"); });
    EXPECT_EQ(t, (Trace{"p.Pause(true)", "p.Focus(false)"}));
}

// The exception ends just that one call: b still gets its Update in the same pass, and a itself
// stays enabled and gets LateUpdate.
TEST_F(EnableTest, AThrowingHookIsLoggedAndTheFrameGoesOn) {
    SceneObject* o = SceneObject::Create("Thrower");
    Probe* a = AddProbe<Probe>(o, "a");
    AddProbe<Probe>(o, "b");
    a->onHook = [](Probe&, const std::string& hook) {
        if (hook == "Update") throw std::runtime_error("bad update");
    };
    // The message combines the class and hook name, the object's name and the exception's own
    // text.
    ExpectError("Exception in Probe.Update on 'Thrower': bad update");
    Step(1, 0.001f);
    const Trace t = Take();
    EXPECT_NE(std::find(t.begin(), t.end(), "b.Update"), t.end());
    EXPECT_NE(std::find(t.begin(), t.end(), "a.LateUpdate"), t.end());
    EXPECT_TRUE(log.Has(LogLevel::Error, "Exception in Probe.Update on 'Thrower': bad update"));
}

// ------------------------------------------------------------ destruction

class DestroyTest : public LifecycleTest {};

// Follows a three-object tree through a deferred destroy. The sleeper never woke, so it gets
// neither OnDisable nor OnDestroy, but its destroyed listener still runs.
TEST_F(DestroyTest, DeferredDestroyReadsAliveUntilTheFrameEndsThenRunsBothPassesParentFirst) {
    SceneObject* root = SceneObject::Create("Root");
    AddProbe<Probe>(root, "root");
    SceneObject* child = SceneObject::Create("Child", root->GetTransform());
    AddProbe<Probe>(child, "child");
    SceneObject* sleeper = SceneObject::Create("Sleeper", root->GetTransform(), false);
    AddProbe<Probe>(sleeper, "sleeper");  // never awoken
    bool listenerRan = false;
    sleeper->GetComponent<Probe>()->AddDestroyedListener([&](Object&) { listenerRan = true; });
    Step(1);
    Take();

    // These references turn false once their targets are gone, which a raw pointer could not show.
    Ref<SceneObject> rootRef = root;
    Ref<Probe> childProbe = child->GetComponent<Probe>();
    Destroy(root);
    Destroy(root);  // repeats do nothing
    EXPECT_TRUE(rootRef);
    EXPECT_TRUE(root->IsDestroyPending());
    // Children stay attached while the destroy is pending, the inactive one included.
    EXPECT_EQ(root->ChildCount(), 2u);
    EXPECT_EQ(FindObjectOfType<Probe>(), root->GetComponent<Probe>());  // pending destroys still match
    Step(1, 0.001f);
    // No per-frame hooks while pending; at the end of the frame OnDisable then OnDestroy, parent first.
    EXPECT_EQ(Take(), (Trace{"root.OnDisable", "child.OnDisable", "root.OnDestroy", "child.OnDestroy"}));
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childProbe);
    EXPECT_TRUE(listenerRan);
    EXPECT_EQ(SceneManager::ActiveScene()->RootCount(), 0u);
}

// Covers an immediate destroy from inside a running hook, then one of a single component called
// from outside.
TEST_F(DestroyTest, ImmediateDestroyRunsHooksInTheCallAndEmptiesRefsOnReturn) {
    SceneObject* root = SceneObject::Create("Root");
    AddProbe<Probe>(root, "root");
    Ref<Probe> probe = root->GetComponent<Probe>();
    Ref<SceneObject> ref = root;
    Take();
    // A hook destroying its own object: the memory waits until the hook returns.
    probe->onHook = [](Probe& self, const std::string& hook) {
        // The destroy calls OnDisable and OnDestroy on this same probe, which re-enter this
        // callback. The name check keeps them from destroying again, and their entries land before
        // the "still readable" one.
        if (hook == "Update") {
            DestroyImmediate(self.GetSceneObject());
            g_trace.push_back(self.label + " still readable");
        }
    };
    Step(1, 0.001f);
    EXPECT_EQ(Take(), (Trace{"root.Start", "root.Update", "root.OnDisable", "root.OnDestroy", "root still readable"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(probe);

    SceneObject* other = SceneObject::Create("Other");
    Probe* c = AddProbe<Probe>(other, "comp");
    Ref<Probe> cref = c;
    Take();
    DestroyImmediate(c);
    EXPECT_EQ(Take(), (Trace{"comp.OnDisable", "comp.OnDestroy"}));
    EXPECT_FALSE(cref);
    // Just the transform is left, so destroying a component leaves its object in place.
    EXPECT_EQ(other->ComponentCount(), 1u);
}

// Destroy(b) is called while the end-of-frame pass is already handling a. The single Step shows
// that b is destroyed in that same frame instead of waiting for the next.
TEST_F(DestroyTest, DestroysFromDestroyHooksJoinThePass) {
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B");
    AddProbe<Probe>(a, "a")->onHook = [b](Probe&, const std::string& hook) {
        if (hook == "OnDestroy") Destroy(b);
    };
    AddProbe<Probe>(b, "b");
    Ref<SceneObject> bref = b;
    Take();
    Destroy(a);
    Step(1, 0.001f);
    Trace t = Take();
    // Start is filtered too, because b had no earlier frame and still starts in this one before it
    // is destroyed.
    std::erase_if(t, [](const std::string& s) { return s.ends_with("Update") || s.ends_with("Start"); });
    EXPECT_EQ(t, (Trace{"a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy"}));
    EXPECT_FALSE(bref);
}

TEST_F(DestroyTest, TemplatesAndTransformsRefuseDestruction) {
    Templates::Register("T", [] { return SceneObject::Create("T"); });
    SceneObject* t = Templates::Get("T");
    // Declared before the calls that log it. Both the deferred and the immediate destroy of the
    // template give this same message.
    ExpectError("Destroying the template 'T' is not permitted");
    ExpectError("Destroying the transform of 'O' is not permitted; destroy the object instead");
    Destroy(t);
    DestroyImmediate(t);
    SceneObject* o = SceneObject::Create("O");
    Destroy(o->GetTransform());
    // Gives any deferred destroy a full frame to take effect before the objects are checked for
    // being alive.
    Step(1);
    EXPECT_TRUE(IsAlive(t));
    EXPECT_TRUE(IsAlive(o->GetTransform()));
}

TEST_F(DestroyTest, ComponentsOfTemplatesRefuseDestruction) {
    Templates::Register("T", [] {
        SceneObject* o = SceneObject::Create("T");
        AddProbe<Probe>(o, "t");
        return o;
    });
    Probe* probe = Templates::Get("T")->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    const std::string refusal = "Destroying a component of the template 'T' is not permitted";
    ExpectError(refusal);
    // Empties the trace, so the final empty comparison shows that neither the refused destroys nor
    // the frame ran a hook on the template's probe.
    Take();
    Destroy(probe);
    DestroyImmediate(probe);
    Step(1);
    EXPECT_TRUE(IsAlive(probe));
    // Two entries, one for each call: the immediate form is refused with the same message as the
    // deferred one.
    EXPECT_EQ(log.Count(LogLevel::Error, refusal), 2u);
    EXPECT_EQ(Take(), Trace{});
}

// The two orders differ. Quit hooks follow creation, so keep goes first, while destruction takes
// the active scene's objects before the persistent ones, so keep goes last.
TEST_F(DestroyTest, QuitSendsQuitHooksThenDestroysEverythingPersistentIncluded) {
    SceneObject* keep = SceneObject::Create("Keep");
    AddProbe<Probe>(keep, "keep");
    SceneManager::SurviveSceneLoads(keep);
    EXPECT_TRUE(keep->GetScene()->IsPersistent());
    SceneObject* o = SceneObject::Create("O");
    AddProbe<Probe>(o, "o");
    Step(1);
    Take();
    runtime().RequestQuit();
    Step(1, 0.001f);
    Trace t = Take();
    // Dropping the per-frame entries leaves the test independent of whether the quitting frame
    // still runs its updates.
    std::erase_if(t, [](const std::string& s) { return s.ends_with("Update"); });
    EXPECT_EQ(t, (Trace{"keep.Quit", "o.Quit", "o.OnDisable", "o.OnDestroy", "keep.OnDisable", "keep.OnDestroy"}));
    EXPECT_TRUE(runtime().HasQuit());
}

}  // namespace
}  // namespace Engine
