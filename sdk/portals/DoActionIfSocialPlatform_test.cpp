// Screens adapted to the platform: the actions run only on a listed
// platform, and the component removes itself once a platform is chosen.
#include "sdk/portals/DoActionIfSocialPlatform.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "framework/FrameworkStartup.h"
#include "sdk/portals/SocialModules.h"
#include "sdk/portals/SocialPlatforms.h"

namespace SNLibrary {
namespace {

// Has no behaviour of its own; it only gives an action a component to disable.
class Marker : public Engine::Behaviour {
    SA_COMPONENT(Marker, "SNLibrary.Tests.Marker", Engine::Behaviour)
};

class DoActionTest : public Engine::Testing::EngineFixture {
protected:
    // SN::Initialize needs the startup hooks and a settings asset. The fallback settings stand in
    // for a stored one.
    void Register(Engine::Runtime& rt) override {
        Framework::RegisterStartupHooks(rt);
        Engine::Resources::RegisterSettings(SocialSettings::kResourceName, []() -> std::unique_ptr<Engine::SettingsAsset> {
            return SocialSettings::MakeFallback();
        });
    }
    using Action = DoActionIfSocialPlatform::DoAction;
    using Type = DoActionIfSocialPlatform::DoActionType;
};

TEST_F(DoActionTest, RunsTheActionsOnAListedPlatformThenGoes) {
    SN::Initialize({});
    // The rest of the test relies on this platform being chosen, so it stops here if another one
    // is.
    ASSERT_EQ(SN::Platform(), &GooglePlaySocialPlatform::StaticType());

    Engine::SceneObject* holder = Engine::SceneObject::Create("Holder");
    // Created inactive, so ending up active can only come from the action.
    Engine::SceneObject* shown = Engine::SceneObject::Create("Shown", nullptr, false);
    Engine::SceneObject* hidden = Engine::SceneObject::Create("Hidden");
    Engine::SceneObject* doomed = Engine::SceneObject::Create("Doomed");
    auto* marker = hidden->AddComponent<Marker>();
    auto* action = holder->AddComponent<DoActionIfSocialPlatform>();
    // The matching platform comes second, so the whole list has to be searched and not just its
    // first entry.
    action->platforms = {Framework::Utils::SerializableType(PokiSocialPlatform::StaticType()),
                         Framework::Utils::SerializableType(GooglePlaySocialPlatform::StaticType())};
    Action enableDisable;
    enableDisable.type = Type::EnableDisable;
    enableDisable.object1 = shown;
    enableDisable.object2 = marker;  // a component: disabled, its object stays on
    Action destroy;
    destroy.type = Type::Destroy;
    destroy.object1 = doomed;
    // Two different actions in one list show that the loop goes on after the first.
    action->actions = {enableDisable, destroy};
    Engine::Ref<Engine::SceneObject> doomedRef = doomed;
    Engine::Ref<DoActionIfSocialPlatform> self = action;
    // Gives Start a frame to run and the destroyed objects time to go before the Refs are checked.
    Step(2);
    EXPECT_TRUE(shown->ActiveSelf());
    EXPECT_FALSE(marker->IsEnabled());
    EXPECT_TRUE(hidden->ActiveSelf());
    EXPECT_FALSE(doomedRef);
    EXPECT_FALSE(self);
    // Only the component removes itself; the object that held it stays active.
    EXPECT_TRUE(holder->ActiveSelf());
}

TEST_F(DoActionTest, OtherPlatformsAndAnEarlyStartLeaveEverything) {
    Engine::SceneObject* early = Engine::SceneObject::Create("Early");
    // Lists the platform that is chosen later, so only the missing choice can hold the action back
    // here.
    auto* waiting = early->AddComponent<DoActionIfSocialPlatform>();
    waiting->platforms = {Framework::Utils::SerializableType(GooglePlaySocialPlatform::StaticType())};
    Action off;
    off.type = Type::Disable;  // no object: its own
    waiting->actions = {off};
    Engine::Ref<DoActionIfSocialPlatform> stays = waiting;
    Step(2);
    EXPECT_TRUE(stays);  // no platform chosen yet: nothing, and it stays
    EXPECT_TRUE(early->ActiveSelf());

    SN::Initialize({});
    Engine::SceneObject* other = Engine::SceneObject::Create("Other");
    auto* elsewhere = other->AddComponent<DoActionIfSocialPlatform>();
    // Lists a platform other than the chosen one, so there is no match.
    elsewhere->platforms = {Framework::Utils::SerializableType(PokiSocialPlatform::StaticType())};
    elsewhere->actions = {off};
    Engine::Ref<DoActionIfSocialPlatform> gone = elsewhere;
    Step(2);
    // The same action would have switched this object off, so its staying on proves that nothing
    // ran.
    EXPECT_TRUE(other->ActiveSelf());
    // Gone without a match too, unlike the early one, because a platform was chosen by then.
    EXPECT_FALSE(gone);
}

}  // namespace
}  // namespace SNLibrary
