/*
 * Plays and samples small clips on real scene objects and checks the poses, events and play state
 * that result. Most tests call Build for a root with a player and an Icon child, start the clip,
 * and move time with Step; event handlers append to a list so that both order and count can be
 * compared. Other tests sample a clip directly without a player, or read one from JSON.
 */
#include "engine/anim/Animation.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"

namespace Engine {
namespace {

// A component with an animatable float and a listener for applied poses.
class Glow : public Behaviour, public IAnimatedProperties, public IAnimationPropertiesListener {
    SA_COMPONENT(Glow, "Engine.Testing.Glow", Behaviour, IAnimatedProperties, IAnimationPropertiesListener)

public:
    // Accepts a single property name, the one PopClip binds on the animated object itself.
    bool SetAnimatedFloat(std::string_view property, float value) override {
        if (property != "alpha") return false;
        alpha = value;
        return true;
    }
    bool GetAnimatedFloat(std::string_view property, float& value) const override {
        if (property != "alpha") return false;
        value = alpha;
        return true;
    }
    void OnDidApplyAnimationProperties() override { ++applied; }

    float alpha = 1.0f;
    int applied = 0;
};

// Lasts one second, the time of its last keys. Icon's scale goes from 0 to 2 and alpha from 1 to
// 0, so a pose tells the clip time; the second event lies exactly on the end, where an overshoot
// or a loop could miss it.
std::shared_ptr<AnimationClip> PopClip(ClipWrapMode wrap) {
    auto clip = std::make_shared<AnimationClip>("Pop");
    clip->SetCurve("Icon", "localScale.x", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f));
    clip->SetCurve("Icon", "localScale.y", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f));
    clip->SetCurve("", "alpha", AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f));
    clip->AddEvent({0.5f, "Half"});
    clip->AddEvent({1.0f, "OnAnimationComplete"});
    clip->wrapMode = wrap;
    return clip;
}

class AnimationTest : public Testing::EngineFixture {
protected:
    void Build(ClipWrapMode wrap, bool playAutomatically = false) {
        root = SceneObject::Create("Root");
        icon = SceneObject::Create("Icon", root->GetTransform());
        glow = root->AddComponent<Glow>();
        player = root->AddComponent<Animation>();
        // Off by default so that a test decides when playback starts, and set before the clip is
        // added.
        player->playAutomatically = playAutomatically;
        player->AddClip(PopClip(wrap));
        player->SetEventHandler("Half", [this] { events.push_back("Half"); });
        player->SetEventHandler("OnAnimationComplete", [this] { events.push_back("Complete"); });
    }
    float IconScale() const { return icon->GetTransform()->LocalScale().x; }

    SceneObject* root = nullptr;
    SceneObject* icon = nullptr;
    Glow* glow = nullptr;
    Animation* player = nullptr;
    std::vector<std::string> events;
};

TEST_F(AnimationTest, OnceClipEndsOnItsLastPoseAndFiresEveryEventOnOvershoot) {
    Build(ClipWrapMode::Once);
    ASSERT_TRUE(player->Play("Pop"));
    player->Sample();  // the first frame at once
    EXPECT_EQ(IconScale(), 0.0f);
    EXPECT_EQ(glow->alpha, 1.0f);
    // One notification for the whole pose, though three curves were written.
    EXPECT_EQ(glow->applied, 1);
    // At 0.4 s the scale is 2 × 0.4 and alpha is 1 - 0.4, and the event at 0.5 is still ahead.
    Step(4, 0.1f);
    EXPECT_NEAR(IconScale(), 0.8f, 1e-5f);
    EXPECT_NEAR(glow->alpha, 0.6f, 1e-5f);
    EXPECT_TRUE(events.empty());
    // 0.4 + 0.1 × 7 = 1.1: the last frame passes both events and the end.
    Step(7, 0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"Half", "Complete"}));
    EXPECT_EQ(IconScale(), 2.0f);
    EXPECT_EQ(icon->GetTransform()->LocalScale().y, 2.0f);
    EXPECT_EQ(glow->alpha, 0.0f);
    EXPECT_FALSE(player->IsPlaying());
    Step(3, 0.1f);
    // A finished clip must not fire its events again on later frames.
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(IconScale(), 2.0f);  // the end pose stays
}

TEST_F(AnimationTest, LoopFiresEventsOncePerPassAndClampForeverKeepsPlaying) {
    Build(ClipWrapMode::Loop);
    ASSERT_TRUE(player->Play("Pop"));
    Step(26, 0.1f);  // 2.6 s: passes 0, 1 and past the middle of 2
    EXPECT_EQ(events, (std::vector<std::string>{"Half", "Complete", "Half", "Complete", "Half"}));
    // 2.6 s is 0.6 into the third pass, so the scale is 2 × 0.6. The looser tolerance allows for
    // rounding added up over 26 steps.
    EXPECT_NEAR(IconScale(), 1.2f, 1e-4f);
    EXPECT_TRUE(player->IsPlaying("Pop"));

    events.clear();
    // The player's own mode takes the place of the clip's Loop.
    player->wrapMode = ClipWrapMode::ClampForever;
    // Play has to start over from 0: continuing from 0.6 would already be past "Half", which is
    // expected again below.
    ASSERT_TRUE(player->Play("Pop"));
    Step(15, 0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"Half", "Complete"}));
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(IconScale(), 2.0f);
}

TEST_F(AnimationTest, PlayRulesAutoplayAndDeactivation) {
    Build(ClipWrapMode::Once);
    EXPECT_FALSE(player->Play("Missing"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "[Animation] No clip named 'Missing' on Root"));
    EXPECT_EQ(player->GetClipCount(), 1);
    EXPECT_EQ(player->Clips()[0].name, "Pop");

    root->SetActive(false);
    // The clip exists, so only the inactive object can be the reason for the refusal.
    EXPECT_FALSE(player->Play("Pop"));  // inactive
    root->SetActive(true);
    ASSERT_TRUE(player->Play("Pop"));
    Step(2, 0.1f);
    root->SetActive(false);  // deactivation stops the player
    EXPECT_FALSE(player->IsPlaying());
    root->SetActive(true);
    // Build turned autoplay off, so enabling the object again neither resumes nor restarts the
    // clip.
    EXPECT_FALSE(player->IsPlaying());

    SceneObject* other = SceneObject::Create("Auto");
    // playAutomatically keeps its default here, but there is no clip yet to start. The clip is set
    // while the object is inactive, so that enabling it is what starts playback.
    auto* autoPlayer = other->AddComponent<Animation>();
    EXPECT_FALSE(autoPlayer->IsPlaying());
    other->SetActive(false);
    autoPlayer->SetClip(PopClip(ClipWrapMode::Once));
    other->SetActive(true);  // plays its default clip when enabled
    EXPECT_TRUE(autoPlayer->IsPlaying("Pop"));
}

TEST_F(AnimationTest, HandlerMayDestroyOrDeactivateTheObject) {
    Build(ClipWrapMode::Loop);
    // Replaces the recording handler, so the list can only receive "Complete", and only if events
    // go on firing after the stop.
    player->SetEventHandler("Half", [this] { root->SetActive(false); });
    ASSERT_TRUE(player->Play("Pop"));
    Step(10, 0.1f);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(events.empty());  // "Complete" never reached once stopped

    root->SetActive(true);
    // The player is destroyed while it is still running this handler, in the middle of a step.
    // From then on root, icon, glow and player dangle, so nothing below may read them.
    player->SetEventHandler("Half", [this] { DestroyImmediate(root); });
    ASSERT_TRUE(player->Play("Pop"));
    Step(10, 0.1f);  // no use of the freed player
    SUCCEED();
}

TEST_F(AnimationTest, SpriteColourChannelsAndStepActive) {
    SceneObject* o = SceneObject::Create("Flash");
    SceneObject* child = SceneObject::Create("Star", o->GetTransform());
    auto* sprite = o->AddComponent<SpriteRenderer>();
    auto clip = std::make_shared<AnimationClip>("Fade");
    // Both colour curves reach the same sprite, each changing one channel; red has no curve and
    // must stay at 1.
    clip->SetCurve("", "alpha", AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f));
    clip->SetCurve("", "color.g", AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.5f));
    // Flat tangents ease from 1 to 0 over 0.6 s. At 0.25 the value is about 0.62, so the child is
    // on; at 0.35 it is about 0.38, so it is off.
    clip->SetCurve("Star", "active", AnimationCurve{Keyframe(0.0f, 1.0f, 0.0f, 0.0f), Keyframe(0.6f, 0.0f, 0.0f, 0.0f)});
    clip->SampleAt(*o, 0.5f);
    EXPECT_FLOAT_EQ(sprite->GetColor().a, 0.5f);
    EXPECT_FLOAT_EQ(sprite->GetColor().g, 0.75f);
    EXPECT_EQ(sprite->GetColor().r, 1.0f);
    EXPECT_FALSE(child->ActiveSelf());  // the flat-ended step crossed one half at 0.3
    // Going back in time must switch the child on again, so the path has to find an inactive
    // object too.
    clip->SampleAt(*o, 0.25f);
    EXPECT_TRUE(child->ActiveSelf());
    clip->SampleAt(*o, 0.35f);
    EXPECT_FALSE(child->ActiveSelf());
}

TEST_F(AnimationTest, ClipReadsFromJson) {
    AnimationClip clip;
    std::string error;
    // Covers both key forms, [time, value] and [time, value, in, out], and a curve that leaves out
    // its path.
    ASSERT_TRUE(ReadJson(nlohmann::json::parse(R"({
        "name": "Busted", "wrap": "Loop",
        "curves": [{"path": "Icon", "property": "localEulerAngles.z", "curve": [[0,0],[2,90]]},
                   {"property": "active", "curve": [[0,1,0,0],[1,0,0,0]]}],
        "events": [{"time": 1.5, "function": "Pulse"}]})"),
                         clip, error))
        << error;
    EXPECT_EQ(clip.Name(), "Busted");
    EXPECT_EQ(clip.wrapMode, ClipWrapMode::Loop);
    // No length is given, so it comes from the latest key, at 2, which is later than the event at
    // 1.5.
    EXPECT_EQ(clip.Length(), 2.0f);
    ASSERT_EQ(clip.Tracks().size(), 2u);
    EXPECT_EQ(clip.Events()[0].functionName, "Pulse");
    // In order: an unknown wrap name, a curve without a property, an event time that is not a
    // number, a negative length, and a key without a value.
    for (const char* bad : {R"({"wrap":"Twice"})", R"({"curves":[{"curve":[]}]})", R"({"events":[{"time":"x"}]})",
                            R"({"length":-1})", R"({"curves":[{"property":"a","curve":[[0]]}]})"}) {
        AnimationClip c("Kept");
        EXPECT_FALSE(ReadJson(nlohmann::json::parse(bad), c, error)) << bad;
        EXPECT_EQ(c.Name(), "Kept");
    }
}

}  // namespace
}  // namespace Engine
