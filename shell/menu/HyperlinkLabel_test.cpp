// Menu links: the label from a term or a fixed text; a click opens the
// address through the engine's opener (recorded in tests), except with no
// address or on the Poki portal, where the label also stops animating.
#include "shell/menu/HyperlinkLabel.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/platform/UrlOpener.h"
#include "engine/runtime/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "framework/FrameworkStartup.h"
#include "sdk/portals/SN.h"
#include "sdk/portals/SocialPlatforms.h"
#include "shell/terms/TermService.h"

namespace Shell {
namespace {


// One row per portal. The name becomes the suffix of the generated test's name, so it has to be
// unique and made of letters, digits or underscores.
struct Portal {
    const char* name;
    const char* buildTarget;
    const char* page;
    bool opens;  // a link with an address opens
};

class HyperlinkLabelTest : public Engine::Testing::EngineFixture, public ::testing::WithParamInterface<Portal> {
protected:
    void Configure(Engine::RuntimeOptions& options) override { options.platform = GetParam().buildTarget; }
    void Register(Engine::Runtime& rt) override {
        Framework::RegisterStartupHooks(rt);
        Engine::Resources::RegisterSettings(SNLibrary::SocialSettings::kResourceName,
                                            []() -> std::unique_ptr<Engine::SettingsAsset> {
                                                // The stand-in modules, the Poki portal tried before
                                                // the always-valid default platform.
                                                auto s = SNLibrary::SocialSettings::MakeFallback();
                                                // The inner loop leaves `module` at the last entry
                                                // of the map, or null if the map is empty. The map
                                                // is then rebuilt with that one module under both
                                                // platforms, so the rows differ in the platform
                                                // chosen and not in the module behind it.
                                                for (auto& d : s->activeModulesDefinition) {
                                                    std::shared_ptr<SNLibrary::SocialModule> module;
                                                    for (const auto& [key, m] : d.networkModuleMap) module = m;
                                                    d.networkModuleMap = {};
                                                    d.networkModuleMap.Set(Framework::Utils::SerializableType(
                                                                               SNLibrary::PokiSocialPlatform::StaticType()),
                                                                           module);
                                                    d.networkModuleMap.Set(Framework::Utils::SerializableType(
                                                                               SNLibrary::DefaultSocialPlatform::StaticType()),
                                                                           module);
                                                }
                                                return s;
                                            });
    }
    void SetUp() override {
        EngineFixture::SetUp();
        // The page address is in place before SN::Initialize, so the portal is picked with this
        // row's address already set.
        Engine::Application::SetAbsoluteUrl(GetParam().page);
        Engine::UrlOpener::ClearRecorded();
        TermService::ResetStatic();
        // A failed ASSERT leaves SetUp at once, and gtest then skips the test body, so the labels
        // are never checked without their term.
        ASSERT_TRUE(TermService::AddTable("en", R"({"PRIVACY": "Privacy"})", "en.json"));
        SNLibrary::SN::Initialize({});
    }
    void TearDown() override {
        // The objects go while the engine is still up, before the base fixture tears it down. The
        // terms, the recorded addresses and the page address are static state and would otherwise
        // reach the next row.
        for (Engine::SceneObject* o : made) Engine::DestroyImmediate(o);
        EngineFixture::TearDown();
        TermService::ResetStatic();
        Engine::UrlOpener::ClearRecorded();
        Engine::Application::SetAbsoluteUrl("");
    }
    HyperlinkLabel* Link(const std::string& term, const std::string& fixed, const std::string& url) {
        // Created inactive and switched on at the end: OnEnable reads the term and the fixed text,
        // and Awake looks for the child label, so all of them must be there before the component
        // wakes.
        Engine::SceneObject* o = Engine::SceneObject::Create("Link", nullptr, false);
        made.push_back(o);
        Engine::SceneObject* label = Engine::SceneObject::Create("Label", o->GetTransform(), true, true);
        label->AddComponent<Engine::Text>()->SetText("editor text");
        // Each call overwrites the member, so after several links it points at the animator of the
        // last one made.
        animator = o->AddComponent<Engine::Animator>();
        auto* link = o->AddComponent<HyperlinkLabel>();
        link->_textLocalizationId = term;
        link->_staticText = fixed;
        link->_url = url;
        o->SetActive(true);
        return link;
    }
    std::vector<Engine::SceneObject*> made;
    Engine::Animator* animator = nullptr;
};

TEST_P(HyperlinkLabelTest, LabelsAndOpensAsThePortalAllows) {
    ASSERT_TRUE(SNLibrary::SN::Initialized());
    ASSERT_NE(SNLibrary::SN::Platform(), nullptr);
    EXPECT_EQ(HyperlinkLabel::LinksForbidden(), !GetParam().opens) << SNLibrary::SN::Platform()->Name() << " on "
                                                                    << Engine::Application::AbsoluteUrl();
    HyperlinkLabel* term = Link("PRIVACY", "fixed", "https://example.com/privacy");
    HyperlinkLabel* fixed = Link("", "Our site", "https://example.com/");
    HyperlinkLabel* bare = Link("", "", "");
    // The animator is switched off in Start, so a frame has to pass before it is checked; the
    // labels are already set by OnEnable.
    Step();
    EXPECT_EQ(term->Label()->GetText(), "Privacy");
    EXPECT_EQ(fixed->Label()->GetText(), "Our site");
    EXPECT_EQ(bare->Label()->GetText(), "editor text");
    // This is the animator of `bare`, the last link made: the portal alone decides, even for a
    // link with no address.
    EXPECT_EQ(animator->IsEnabled(), GetParam().opens);

    term->OnClick();
    bare->OnClick();  // no address: nothing anywhere
    const auto& opened = Engine::UrlOpener::Recorded();
    if (GetParam().opens) {
        // Exactly one entry shows that the click on `bare` added nothing, and the ASSERT stops the
        // test before opened[0] is read from an empty list.
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].url, "https://example.com/privacy");
    } else {
        EXPECT_TRUE(opened.empty());
    }
}

// The last argument names the cases, so the second row runs as
// Portals/HyperlinkLabelTest.LabelsAndOpensAsThePortalAllows/Poki.
INSTANTIATE_TEST_SUITE_P(Portals, HyperlinkLabelTest,
                         ::testing::Values(Portal{"Phone", "Android", "", true},
                                           Portal{"Poki", "WebGL", "https://poki.com/en/g/snake", false}),
                         [](const ::testing::TestParamInfo<Portal>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Shell
