/*
 * Plays a small hand-built controller on one object and checks which state is current, how far it
 * has run and what scale it wrote. CellController supplies the states and transitions, ScaleClip
 * the motion, and Build hangs both on a fresh cell. Time moves either through the fixture's Step
 * or by calling Update directly, where Update(0) evaluates without letting time pass. The pose is
 * read back from the cell's x scale, so each clip is a straight line whose value can be worked out
 * by hand.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineFixture.h"

namespace Engine {
namespace {

// The curve runs from its first to its last key in 0.5 s, so normalized time is seconds divided by
// 0.5. The tests below depend on that length.
AnimationClipPtr ScaleClip(const char* name, float from, float to) {
    auto clip = std::make_shared<AnimationClip>(name);
    clip->SetCurve("", "localScale.x", AnimationCurve::Linear(0.0f, from, 0.5f, to));
    return clip;
}

AnimatorControllerPtr CellController() {
    auto c = std::make_shared<AnimatorController>();
    // Level starts at 2, not 0, so that a reset to defaults can be told apart from a plain
    // zeroing, and so that the "Level less than 0" transition stays quiet until a test asks for
    // it.
    c->parameters = {{"Show", AnimatorParameterType::Trigger},
                     {"Locked", AnimatorParameterType::Bool},
                     {"Level", AnimatorParameterType::Int, 0.0f, 2},
                     {"Speed", AnimatorParameterType::Float}};
    // Empty and Done have no clip, so they write no scale and leave the last pose visible. Of the
    // four states, Active alone loops.
    c->states = {{"Empty", nullptr, 1.0f, false},
                 {"Active", ScaleClip("Pulse", 1.0f, 2.0f), 1.0f, true},
                 {"Locked", ScaleClip("Lock", 1.0f, 0.0f), 1.0f, false},
                 {"Done", nullptr, 1.0f, false}};
    c->defaultState = "Empty";
    // An empty source name means the transition may start from any state. Active to Locked blends
    // for 0.2 s, while Locked to Done has no condition and waits for exit time 1.0, the end of its
    // clip.
    c->transitions = {
        {"", "Active", {{AnimatorConditionMode::If, "Show", 0.0f}}, false, 1.0f, 0.0f},
        {"Active", "Locked", {{AnimatorConditionMode::If, "Locked", 0.0f}}, false, 1.0f, 0.2f},
        {"Locked", "Done", {}, true, 1.0f, 0.0f},
        {"", "Empty", {{AnimatorConditionMode::Less, "Level", 0.0f}}, false, 1.0f, 0.0f, false},
    };
    return c;
}

class AnimatorTest : public Testing::EngineFixture {
protected:
    // Replaces cell and animator with new ones but does not clear the ended list, so names from an
    // earlier Build in the same test would stay in it.
    void Build() {
        cell = SceneObject::Create("Cell");
        animator = cell->AddComponent<Animator>();
        animator->SetController(CellController());
        animator->SetStateEndedHandler([this](const AnimatorStateInfo& info) { ended.emplace_back(info.name); });
    }
    AnimatorStateInfo Current() const { return animator->GetCurrentAnimatorStateInfo(0); }
    float Scale() const { return cell->GetTransform()->LocalScale().x; }

    SceneObject* cell = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> ended;
};

TEST_F(AnimatorTest, TransitionsAndNormalizedTime) {
    Build();
    animator->Update(0.0f);
    // The full path is the layer name, a dot and the state name, whereas IsName also accepts the
    // bare state name.
    EXPECT_EQ(Current().fullPathHash, Animator::StringToHash("Base Layer.Empty"));
    EXPECT_TRUE(Current().IsName("Empty"));
    EXPECT_EQ(Current().length, 1.0f);  // no clip: one second
    EXPECT_EQ(animator->GetCurrentAnimatorClipInfoCount(0), 0);

    animator->SetTrigger("Show");
    animator->Update(0.0f);  // taken now, with no time passing
    EXPECT_TRUE(Current().IsName("Active"));
    EXPECT_EQ(Current().normalizedTime, 0.0f);
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_EQ(animator->GetCurrentAnimatorClipInfoCount(0), 1);

    Step(6, 0.1f);  // 0.6 s of a looping 0.5 s state
    EXPECT_TRUE(Current().IsName("Active"));  // the trigger was used up
    // Normalized time keeps counting across loops: 0.6 / 0.5 = 1.2. The scale matches by
    // arithmetic, not by definition: the pose comes from the fraction 0.2 of the second loop, 1 +
    // 0.2 · (2 - 1) = 1.2.
    EXPECT_NEAR(Current().normalizedTime, 1.2f, 1e-4f);
    EXPECT_NEAR(Scale(), 1.2f, 1e-4f);

    animator->SetBool("Locked", true);
    // This step ends with the transition just begun and Locked at time 0. The 0.2 s blend is then
    // used up by the two steps that follow.
    Step(1, 0.1f);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Locked"));
    Step(2, 0.1f);  // the 0.2 s blend ends
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(Current().IsName("Locked"));
    // Locked has been running since the blend began, not since it ended, hence 0.2 s of its 0.5 s.
    EXPECT_NEAR(Current().normalizedTime, 0.2f / 0.5f, 1e-4f);

    Step(3, 0.1f);  // 0.5 s in: normalised 1, the exit-time transition fires
    EXPECT_TRUE(Current().IsName("Done"));
    EXPECT_EQ(Scale(), 0.0f);  // the non-looping pose held its end
    // Names arrive in the order the states were left. Done is still current, so it is not listed.
    EXPECT_EQ(ended, (std::vector<std::string>{"Empty", "Active", "Locked"}));

    // Int conditions; zero-duration transitions run inside Update(0).
    animator->SetInteger("Level", -1);
    // Level -1 meets the any-state condition, which takes the animator out of Done although no
    // transition names Done as its source.
    animator->Update(0.0f);
    EXPECT_TRUE(Current().IsName("Empty"));
    // Level is still -1 here, so that condition keeps holding. Time can pass 1 only if Empty is
    // not entered again from itself.
    Step(15, 0.1f);  // a non-looping clip-less state passes 1 too
    EXPECT_GT(Current().normalizedTime, 1.0f);
}

TEST_F(AnimatorTest, PlayJumpsAtTheNextEvaluation) {
    Build();
    // Play merely records the request, and the state changes in the next Update. Offset 0.5 is
    // 0.25 s into Lock, where the scale has dropped from 1 to 0.5.
    animator->Play("Locked", 0, 0.5f);
    EXPECT_FALSE(Current().IsName("Locked"));
    animator->Update(0.0f);
    EXPECT_TRUE(Current().IsName("Locked"));
    EXPECT_FLOAT_EQ(Current().normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(Scale(), 0.5f);

    animator->Play("Nope");
    EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "[Animator] State 'Nope' could not be found on Cell"));
    // The expected error is announced before the call that logs it. Asking for a layer other than
    // 0 yields an info with hash 0.
    ExpectError("[Animator] Layer 1 does not exist on Cell: animators have layer 0 only");
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(1).fullPathHash, 0);
    EXPECT_EQ(animator->ParameterCount(), 4);
    EXPECT_EQ(animator->Parameters()[0].type, AnimatorParameterType::Trigger);
    EXPECT_EQ(animator->GetInteger("Level"), 2);
}

TEST_F(AnimatorTest, DisablingResetsUnlessStateIsKept) {
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        Build();
        animator->keepAnimatorStateOnDisable = keep;
        animator->SetTrigger("Show");
        // The first step takes the trigger and leaves Active at time 0; the other two advance it
        // to 0.2 s, the 0.4 checked in the kept case.
        Step(3, 0.1f);
        animator->SetBool("Locked", false);
        animator->SetEnabled(false);
        const float scaleWhileOff = Scale();
        animator->SetInteger("Level", 5);  // stored meanwhile
        Step(3, 0.1f);
        EXPECT_EQ(Scale(), scaleWhileOff);  // no advance, the pose stays
        animator->SetEnabled(true);
        animator->Update(0.0f);
        if (keep) {
            EXPECT_TRUE(Current().IsName("Active"));
            EXPECT_NEAR(Current().normalizedTime, 0.2f / 0.5f, 1e-4f);
            EXPECT_EQ(animator->GetInteger("Level"), 5);
        } else {
            // Without the flag, enabling starts over from the default state and the parameter
            // defaults, which also discards the 5 stored while disabled.
            EXPECT_TRUE(Current().IsName("Empty"));
            EXPECT_EQ(Current().normalizedTime, 0.0f);
            EXPECT_EQ(animator->GetInteger("Level"), 2);
        }
    }
}

// An animator without a controller must accept updates, queries and parameter writes, answering
// with zeros.
TEST_F(AnimatorTest, NoControllerAnswersEmpty) {
    SceneObject* o = SceneObject::Create("Bare");
    auto* a = o->AddComponent<Animator>();
    a->Update(0.0f);
    Step(2, 0.1f);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).fullPathHash, 0);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_EQ(a->GetCurrentAnimatorClipInfoCount(0), 0);
    EXPECT_EQ(a->ParameterCount(), 0);
    a->SetTrigger("Show");  // nothing to set
}

TEST_F(AnimatorTest, ControllerFromJson) {
    const auto pulse = ScaleClip("Pulse", 1.0f, 2.0f);
    // Resolves clip names for the reader. A null result stands for an unknown clip, which the
    // first bad document below relies on.
    const auto clips = [&](std::string_view name) { return name == "Pulse" ? pulse : nullptr; };
    AnimatorController c;
    std::string error;
    ASSERT_TRUE(ReadJson(nlohmann::json::parse(R"({
        "name": "Cell",
        "parameters": [{"name": "Show", "type": "Trigger"}, {"name": "Level", "type": "Int", "default": 3}],
        "states": [{"name": "Empty"}, {"name": "Active", "clip": "Pulse", "loop": true, "speed": 2}],
        "defaultState": "Empty",
        "transitions": [{"from": "Any", "to": "Active", "conditions": [{"parameter": "Show", "mode": "If"}]},
                        {"from": "Active", "to": "Empty", "exitTime": 0.9, "duration": 0.1}]})"),
                         c, error, clips))
        << error;
    ASSERT_EQ(c.states.size(), 2u);
    EXPECT_EQ(c.states[1].clip, pulse);
    EXPECT_EQ(c.states[1].speed, 2.0f);
    EXPECT_EQ(c.parameters[1].defaultInt, 3);
    // The word "Any" in JSON becomes the empty source name that CellController uses.
    EXPECT_TRUE(c.transitions[0].from.empty());
    // Giving an exitTime is what switches the exit condition on; the first transition has none and
    // stays off.
    EXPECT_TRUE(c.transitions[1].hasExitTime);
    EXPECT_FALSE(c.transitions[0].hasExitTime);

    // Each text has one fault: an unresolved clip, an unknown default state, an unknown target, an
    // unknown parameter type, a number as a Bool default, and a condition on an undeclared
    // parameter.
    const char* bad[] = {
        R"({"states": [{"name": "A", "clip": "Missing"}]})",
        R"({"states": [{"name": "A"}], "defaultState": "B"})",
        R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B"}]})",
        R"({"parameters": [{"name": "X", "type": "Vector"}]})",
        R"({"parameters": [{"name": "X", "type": "Bool", "default": 1}]})",
        R"({"states": [{"name": "A"}], "transitions": [{"from": "Any", "to": "A",
            "conditions": [{"parameter": "Nope", "mode": "If"}]}]})",
    };
    for (const char* text : bad) {
        AnimatorController target;
        // The preset name shows that a failed read leaves the target alone instead of swapping in
        // a blank controller.
        target.name = "Kept";
        EXPECT_FALSE(ReadJson(nlohmann::json::parse(text), target, error, clips)) << text;
        EXPECT_EQ(target.name, "Kept");
    }
}

TEST_F(AnimatorTest, TheEvaluatedHandlerSeesEachWrittenPose) {
    Build();
    std::vector<float> seen;
    // The handler reads the scale itself, so it records the new value only if it runs after the
    // pose is written.
    animator->SetEvaluatedHandler([&] { seen.push_back(Scale()); });
    animator->SetTrigger("Show");
    animator->Update(0.0f);
    animator->Update(0.25f);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FLOAT_EQ(seen[1], Scale());
    EXPECT_NEAR(seen[1], 1.5f, 1e-4f);  // half-way through the pulse
    // A null handler unhooks the old one, so the count has to stay at two after another update.
    animator->SetEvaluatedHandler(nullptr);
    animator->Update(0.1f);
    EXPECT_EQ(seen.size(), 2u);
}

}  // namespace
}  // namespace Engine
