#include "framework/utils/WebHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "engine/runtime/Application.h"
#include "framework/utils/DoAction.h"

namespace {

using Framework::Web::Domains;
using Framework::Web::GETParameters;

class WebHelpersTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Domains::analyticsCampaign.clear();
        GETParameters::ReInitStatic();
    }
    void TearDown() override {
        Engine::Application::SetAbsoluteUrl("");
        Domains::analyticsCampaign.clear();
        GETParameters::ReInitStatic();
        EngineFixture::TearDown();
    }
    static bool Match(std::vector<std::string> candidates) { return Domains::MatchDomains(candidates); }
};

TEST_F(WebHelpersTest, HostMatchesWholeOrParentDomainsOnly) {
    EXPECT_EQ(Domains::CurrentDomain(), "localhost");
    EXPECT_TRUE(Domains::IsCurrentDomainLocalhost());
    EXPECT_TRUE(Match({"localhost"}));
    EXPECT_TRUE(Match({"LocalHost"}));
    EXPECT_FALSE(Match({"host"}));
    EXPECT_FALSE(Match({}));

    Engine::Application::SetAbsoluteUrl("https://Games.Portal.com/play?x=1");
    EXPECT_EQ(Domains::CurrentDomain(), "games.portal.com");
    EXPECT_TRUE(Match({"other.net", "portal.com"}));
    EXPECT_TRUE(Match({"GAMES.PORTAL.COM"}));
    EXPECT_FALSE(Match({"games.portal"}));  // a start of the host is not a domain of it
    EXPECT_FALSE(Match({"ortal.com"}));

    Engine::Application::SetAbsoluteUrl("https://portal.com.evil.net/");
    EXPECT_FALSE(Match({"portal.com"}));
    EXPECT_TRUE(Match({"evil.net"}));
}

TEST_F(WebHelpersTest, AnalyticsLinksAreEncodedAndJoinAnExistingQuery) {
    EXPECT_EQ(Domains::GetAnalyticsUrl("https://a.com/game", "menu"),
              "https://a.com/game?utm_source=localhost&utm_medium=menu");
    Domains::analyticsCampaign = "spring sale&more";
    EXPECT_EQ(Domains::GetAnalyticsUrl("https://a.com/game?ref=1", "more games"),
              "https://a.com/game?ref=1&utm_campaign=spring%20sale%26more&utm_source=localhost&utm_medium=more%20games");
    EXPECT_EQ(Domains::GetAnalyticsUrl("https://a.com/?#top", "x"),
              "https://a.com/?utm_campaign=spring%20sale%26more&utm_source=localhost&utm_medium=x#top");
}

TEST_F(WebHelpersTest, ParsesQueryParameters) {
    const auto p = GETParameters::ParseParametersFromURL("https://a.com/index.html?a=1&b&c=x=y&&d=%41+b");
    EXPECT_EQ(p.at("a"), "1");
    EXPECT_EQ(p.at("b"), "");
    EXPECT_EQ(p.at("c"), "x");
    EXPECT_EQ(p.at("d"), "A b");
    EXPECT_EQ(p.at("https://a.com/index.html"), "");
    EXPECT_EQ(p.size(), 5u);
    EXPECT_TRUE(GETParameters::ParseParametersFromURL("").empty());
    EXPECT_EQ(GETParameters::ParseParametersFromURL("?k=1&k=2").at("k"), "2");

    Engine::Application::SetAbsoluteUrl("https://a.com/?lang=de");
    EXPECT_TRUE(GETParameters::HasKey("lang"));
    EXPECT_EQ(GETParameters::GetValue("lang", "en"), "de");
    EXPECT_EQ(GETParameters::GetValue("missing", "en"), "en");
    GETParameters::SetValue("lang", "fr");
    EXPECT_EQ(GETParameters::GetValue("lang", "en"), "fr");
    GETParameters::SetRequestParameters("?only=1");
    EXPECT_FALSE(GETParameters::HasKey("lang"));
    EXPECT_TRUE(GETParameters::HasKey("only"));
}

TEST_F(WebHelpersTest, DoActionIfDefineNeedsEveryDefineToHold) {
    using Framework::DoActionIfDefine;
    Engine::SceneObject* host = Engine::SceneObject::Create("Host");
    Engine::SceneObject* a = Engine::SceneObject::Create("A");
    Engine::SceneObject* b = Engine::SceneObject::Create("B");
    Engine::SceneObject* gone = Engine::SceneObject::Create("Gone");
    auto* action = host->AddComponent<DoActionIfDefine>();
    action->defines = {{true, "MOBILE"}, {false, "DEBUG"}};
    action->actions = {{DoActionIfDefine::DoActionType::EnableDisable, a, b},
                       {DoActionIfDefine::DoActionType::Destroy, gone, nullptr},
                       {DoActionIfDefine::DoActionType::Disable, action, nullptr}};
    a->SetActive(false);

    action->Do({"MOBILE", "DEBUG"});  // an inactive define is set: nothing
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_TRUE(b->ActiveSelf());

    const Engine::Ref<Engine::SceneObject> goneRef(gone);
    action->Do({"MOBILE"});
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_FALSE(goneRef);
    EXPECT_FALSE(action->IsEnabled());

    // Destroying its own object ends the run without touching the component again.
    action->actions = {{DoActionIfDefine::DoActionType::Destroy, nullptr, nullptr},
                       {DoActionIfDefine::DoActionType::Enable, b, nullptr}};
    const Engine::Ref<Engine::SceneObject> hostRef(host);
    action->Do({"MOBILE"});
    EXPECT_FALSE(hostRef);
    EXPECT_FALSE(b->ActiveSelf());
}

TEST_F(WebHelpersTest, DoActionOnPlatformActsOnceAndRemovesItself) {
    using Framework::DoActionOnPlatform;
    Engine::SceneObject* host = Engine::SceneObject::Create("Host", nullptr, false);
    Engine::SceneObject* target = Engine::SceneObject::Create("Target");
    auto* onAndroid = host->AddComponent<DoActionOnPlatform>();
    onAndroid->platforms = {DoActionOnPlatform::PlatformType::Ios, DoActionOnPlatform::PlatformType::Android};
    onAndroid->actions = {{DoActionOnPlatform::DoActionType::Disable, nullptr, target, nullptr}};
    auto* onWeb = host->AddComponent<DoActionOnPlatform>();
    onWeb->platforms = {DoActionOnPlatform::PlatformType::WebGl};
    onWeb->actions = {{DoActionOnPlatform::DoActionType::Destroy, nullptr, nullptr, nullptr}};
    host->SetActive(true);
    Step(2);
    EXPECT_EQ(DoActionOnPlatform::TargetPlatform(), DoActionOnPlatform::PlatformType::Android);
    EXPECT_FALSE(target->ActiveSelf());
    EXPECT_EQ(host->GetComponent<DoActionOnPlatform>(), nullptr);
    EXPECT_TRUE(host->ActiveSelf());  // the web action did not run
}

}  // namespace
