// The same seeded sequence of steps gives the same state twice, in two fresh runtimes.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineTest.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"

namespace Engine {
namespace {

struct Lcg {
    std::uint64_t state;
    std::uint32_t Next(std::uint32_t bound) {
        // Unsigned arithmetic wraps modulo 2^64, so the sequence depends only on the seed. The
        // shift keeps the upper 31 bits, and a bound of 6 then gives 0 to 5. The bound must not be
        // zero.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<std::uint32_t>(state >> 33) % bound;
    }
};

class Mover : public Behaviour {
    SA_COMPONENT(Mover, "Engine.Tests.Mover", Behaviour)

public:
    // Empty in the template; Director assigns it right after Instantiate, because OnDestroy writes
    // through it.
    std::shared_ptr<std::string> journal;
    float speed = 1.0f;

protected:
    void FixedUpdate() override {
        GetTransform()->Translate(Vector3(speed * Time::DeltaTime(), 0.0f, 0.0f), true);
    }
    void OnDestroy() override { *journal += Format("x{0}@{1};", GetSceneObject()->Name(), Time::FrameCount()); }
};

class Director : public Behaviour {
    SA_COMPONENT(Director, "Engine.Tests.Director", Behaviour)

public:
    std::shared_ptr<std::string> journal;
    Lcg rng{0};

protected:
    // Holds a Ref because the target may be destroyed during the wait. The journal entry is
    // written in either case, so the timing of the wake-up is always recorded.
    Routine Pulse(Ref<SceneObject> target, float wait) {
        co_yield WaitSeconds{wait};
        if (SceneObject* o = target.Get()) o->SetActive(!o->ActiveSelf());
        *journal += Format("p@{0};", Time::FrameCount());
    }
    void Update() override {
        std::vector<Mover*> movers;
        // Inactive movers are included, so one that a pulse switched off can still be destroyed or
        // switched on again.
        FindObjectsOfType(movers, true);
        // One draw picks the frame's action: 0 and 1 spawn, 2 destroys, 3 starts a pulse, 4
        // changes the time scale and 5 does nothing. Further draws depend on the action and on
        // whether movers exist, so a single divergence shifts all later choices.
        switch (rng.Next(6)) {
            case 0:
            case 1: {
                SceneObject* o = Instantiate(Templates::Get("Mover"), Vector3(static_cast<float>(rng.Next(10)), 0.0f, 0.0f),
                                             Quaternion::Identity());
                o->SetName(Format("m{0}", Time::FrameCount()));
                o->GetComponent<Mover>()->journal = journal;
                o->GetComponent<Mover>()->speed = 0.5f + static_cast<float>(rng.Next(4));
                break;
            }
            case 2:
                if (!movers.empty()) Destroy(movers[rng.Next(static_cast<std::uint32_t>(movers.size()))]->GetSceneObject());
                break;
            case 3:
                if (!movers.empty()) {
                    StartRoutine(Pulse(movers[rng.Next(static_cast<std::uint32_t>(movers.size()))]->GetSceneObject(),
                                       0.01f * static_cast<float>(rng.Next(20))));
                }
                break;
            case 4:
                // Gives 0, 0.5, 1 or 1.5. At 0 the scaled waits freeze, but Update still runs, so
                // a later draw can restore time.
                Time::SetTimeScale(0.5f * static_cast<float>(rng.Next(4)));
                break;
            default:
                break;
        }
    }
};

std::string RunScenario(std::uint64_t seed) {
    // Declared first and so destroyed last, at the end of the call. Only one runtime may exist at
    // a time, so each run must finish before the next begins.
    Runtime rt;
    auto journal = std::make_shared<std::string>();
    Templates::Register("Mover", [] {
        SceneObject* o = SceneObject::Create("Mover");
        o->AddComponent<Mover>();
        return o;
    });
    rt.Start();
    SceneObject* d = SceneObject::Create("Director");
    Director* director = d->AddComponent<Director>();
    // The journal and seed are in place before the first Step, so the first Update already uses
    // them.
    director->journal = journal;
    director->rng.state = seed;
    // Frame lengths come from their own generator, so they do not depend on how many draws
    // Director makes. Deltas range from 0.005 to 0.034 seconds.
    Lcg dts{seed ^ 0x9e3779b97f4a7c15ull};
    for (int frame = 0; frame < 300; ++frame) rt.Step(0.005f + 0.001f * static_cast<float>(dts.Next(30)));

    std::string state = Format("frames={0} t={1} fixed={2};", Time::FrameCount(), Time::ScaledTimeAsDouble(),
                               Time::FixedTimeAsDouble());
    std::vector<Mover*> movers;
    FindObjectsOfType(movers, true);
    for (Mover* m : movers) {
        const Vector3 p = m->GetTransform()->Position();
        state += Format("{0}:{1},{2},{3};", m->GetSceneObject()->Name(), p.x, m->GetSceneObject()->ActiveSelf(),
                        m->IsActiveAndEnabled());
    }
    // The text is built while the runtime is still alive, so journal entries written during its
    // teardown are not part of the result.
    return state + *journal;
}

TEST(DeterminismTest, TheSameSeededStepsGiveTheSameStateTwice) {
    Testing::LogCapture log;
    const std::string first = RunScenario(42);
    const std::string second = RunScenario(42);
    EXPECT_EQ(first, second);
    // A different seed must give a different text; otherwise a constant result would pass the
    // comparison above.
    EXPECT_NE(first, RunScenario(7));
    // The scenario really did something.
    EXPECT_NE(first.find("x"), std::string::npos);
    EXPECT_NE(first.find("p@"), std::string::npos);
    // The capture spans all three runs, so an error logged in any of them fails the test.
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace Engine
