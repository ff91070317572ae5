// The small settings kit: the toggles over shared bool variables (sound
// mutes the audio player while off, vibration switches haptics), the
// settings button that opens and closes its panel, the panel's layout,
// grow and shrink animations and its save, and the loading spinner on
// scaled time.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "audio_montage/audio/AudioPlayer.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutFitters.h"
#include "engine/ui/LayoutGroup.h"
#include "sdk/hypercasual/FullscreenLoadingPopup.h"
#include "sdk/hypercasual/SettingsPanel.h"
#include "shared_data/variables/SharedVars.h"

namespace HyperCasualUI {
namespace {

using SharedDataSystem::SharedGenericVar;
using SharedDataSystem::SharedVarBoolRef;
using SharedDataSystem::Variables::Generated::SharedVars;

constexpr std::uint32_t kSoundId = 900001u;
constexpr std::uint32_t kVibrationId = 900002u;
constexpr std::uint32_t kIntVariableId = 1610935319u;  // Session/BestRank
// Left out of TestVariables::Register, so a ref with this id finds no variable.
constexpr std::uint32_t kMissingId = 900099u;
// The two toggles and the privacy row share this height, so the rows add 3 * 50 = 150 to the
// expected panel height.
constexpr float kRowHeight = 50.0f;
constexpr const char* kPanelTemplate = "Test/SettingsPanel";

// The game declares no bool variable: the tests register two beside the game's own.
class TestVariables : public SharedDataSystem::SharedVarsBase {
public:
    // Fills the game's own variables first, then replaces the bool list with just these two. The
    // registry receives the addresses of the caller's variables, so it has to be reset before they
    // go, as TearDown does.
    static void Register(SharedGenericVar<bool>& sound, SharedGenericVar<bool>& vibration) {
        SharedVars::_InitVars();
        State& s = Statics();
        s.allVariables.reset();
        s.variablesPerType.reset();
        s.boolVariables.emplace();
        s.boolVariables->emplace_back(kSoundId, &sound);
        s.boolVariables->emplace_back(kVibrationId, &vibration);
    }
};

// Counts saves instead of writing anything, so a test can tell one save from none or two.
class CountingStorage : public Framework::DataStorageBase {
    SA_TYPE(CountingStorage, "HyperCasualUI.Tests.CountingStorage", Framework::DataStorageBase)

public:
    void Save() override { ++saves; }
    int saves = 0;
};

// Goes through the button's pointer handler, so it also proves that the component bound its
// listener in Awake. A failed ASSERT leaves only this helper; the calling test carries on.
void Click(Engine::Button* button) {
    ASSERT_NE(button, nullptr);
    Engine::PointerEventData e;
    button->OnPointerClick(e);
}

// Null when the object was made with a plain transform instead of a RectTransform.
Engine::RectTransform* Rect(Engine::SceneObject* o) { return dynamic_cast<Engine::RectTransform*>(o->GetTransform()); }

// Builds one row: an image to draw on, a preferred height for the layout group, a button and the
// toggle. The sprites and the variable are left for the caller to set.
template <typename Toggle>
Toggle* MakeToggle(Engine::Transform* parent, const char* name) {
    auto* o = Engine::SceneObject::Create(name, parent, true, true);
    auto* image = o->AddComponent<Engine::Image>();
    auto* element = o->AddComponent<Engine::LayoutElement>();
    element->SetPreferredHeight(kRowHeight);
    // The button has to be there before the toggle, whose Awake binds OnClick to the button on the
    // same object.
    o->AddComponent<Engine::Button>()->SetTargetGraphic(image);
    auto* toggle = o->AddComponent<Toggle>();
    toggle->icon = image;
    return toggle;
}

class SettingsWidgetsTest : public Engine::Testing::EngineFixture {
protected:
    // Registers the builder under a name, so MakeSettingsButton can fetch the panel as a template
    // rather than as a live object.
    void Register(Engine::Runtime&) override {
        Engine::Templates::Register(kPanelTemplate, [] { return BuildPanel(); });
    }
    void SetUp() override {
        Engine::Haptics::Reset();
        Engine::UrlOpener::ClearRecorded();
        // Made before the live count: the images draw with them, and they live for the process.
        Engine::Texture2D::WhiteTexture();
        Engine::Render::FrameRenderer::DefaultUIMaterial();
        EngineFixture::SetUp();
        // Starts from empty statics, so nothing a former test registered is left when the two
        // bools go in.
        SharedVars::ResetStatics();
        TestVariables::Register(sound, vibration);
        texture = std::make_unique<Engine::Texture2D>(4, 4);
        // The left and right halves of the 4 by 4 texture. The tests compare only the sprite
        // pointers, so what is drawn in them does not matter.
        on = Engine::Sprite::Create(texture.get(), {0, 0, 2, 4}, {0, 0});
        off = Engine::Sprite::Create(texture.get(), {2, 0, 2, 4}, {0, 0});
        canvas = Engine::SceneObject::Create("Canvas", nullptr, true, true);
        canvas->AddComponent<Engine::Canvas>();
    }
    void TearDown() override {
        // The scene goes first, while the sprites and the storage it refers to still exist: a
        // panel still open saves to that storage as it is disabled.
        Engine::DestroyImmediate(canvas);
        on.reset();
        off.reset();
        texture.reset();
        storage.reset();
        // The registry still points at the fixture's two variables, which die with the fixture.
        SharedVars::ResetStatics();
        EngineFixture::TearDown();
        Engine::Haptics::Reset();
    }

    // The panel as an editor would hold it: a container with a vertical
    // layout and a fitter, the sound and vibration toggles and the privacy button.
    static Engine::SceneObject* BuildPanel() {
        auto* root = Engine::SceneObject::Create("SettingsPanel", nullptr, true, true);
        auto* container = Engine::SceneObject::Create("Container", root->GetTransform(), true, true);
        auto* layout = container->AddComponent<Engine::VerticalLayoutGroup>();
        // Top 4 and bottom 6 differ on purpose, so a swap of the two would show in the padding
        // test.
        layout->SetPadding(Engine::RectOffset{0, 0, 4, 6});
        auto* fitter = container->AddComponent<Engine::ContentSizeFitter>();
        // Makes the container follow its rows' preferred height, which is why the panel has to
        // switch the fitter off to animate.
        fitter->SetVerticalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
        auto* panel = root->AddComponent<SettingsPanel>();
        panel->container = Rect(container);
        panel->verticalLayoutGroup = layout;
        panel->containerContentSizeFitter = fitter;
        panel->soundButton = MakeToggle<SoundButton>(container->GetTransform(), "Sound");
        panel->vibrationButton = MakeToggle<VibrationButton>(container->GetTransform(), "Vibration");
        auto* privacy = Engine::SceneObject::Create("Privacy", container->GetTransform(), true, true);
        privacy->AddComponent<Engine::Image>();
        privacy->AddComponent<Engine::LayoutElement>()->SetPreferredHeight(kRowHeight);
        // A plain button without an HCButtonBase, so AllButtons() does not count this row.
        privacy->AddComponent<Engine::Button>();
        panel->privacyPolicyButton = privacy;
        return root;
    }

    SettingsButton* MakeSettingsButton() {
        auto* o = Engine::SceneObject::Create("Settings", canvas->GetTransform(), true, true);
        o->AddComponent<Engine::Image>();
        // Added before SettingsButton, whose Awake looks for a Button on its object and binds
        // nothing if there is none.
        o->AddComponent<Engine::Button>();
        auto* b = o->AddComponent<SettingsButton>();
        b->soundEnableVar = SharedVarBoolRef(kSoundId);
        b->vibrationEnableVar = SharedVarBoolRef(kVibrationId);
        b->settingsPanelTemplate = Engine::Templates::Get(kPanelTemplate)->GetComponent<SettingsPanel>();
        // The fixture owns the storage and the button only refers to it. A second call would
        // replace it, so a test makes one settings button.
        storage = std::make_unique<CountingStorage>();
        b->settingsDataStorage = storage.get();
        b->onSettingsPanelOpened.Add(Engine::Delegate::Of(this, [this] { ++opened; }, 1));
        b->onSettingsPanelClosed.Add(Engine::Delegate::Of(this, [this] { ++closed; }, 2));
        return b;
    }
    // Reads the same value that the height tween reads and writes, so it shows each frame of the
    // animation.
    static float Height(SettingsPanel* panel) { return panel->container->SizeDelta().y; }

    // Both start as true, so the first click on a toggle switches it off.
    SharedGenericVar<bool> sound{kSoundId, "Test/Sound", true};
    SharedGenericVar<bool> vibration{kVibrationId, "Test/Vibration", true};
    std::unique_ptr<Engine::Texture2D> texture;
    std::unique_ptr<Engine::Sprite> on;
    std::unique_ptr<Engine::Sprite> off;
    std::unique_ptr<CountingStorage> storage;
    Engine::SceneObject* canvas = nullptr;
    int opened = 0;
    int closed = 0;
};

TEST_F(SettingsWidgetsTest, SoundMutesWhileOffAndVibrationSwitchesHaptics) {
    auto* s = MakeToggle<SoundButton>(canvas->GetTransform(), "Sound");
    s->soundEnableVar = SharedVarBoolRef(kSoundId);
    s->enabledSprite = on.get();
    s->disabledSprite = off.get();
    auto* v = MakeToggle<VibrationButton>(canvas->GetTransform(), "Vibration");
    v->variable = SharedVarBoolRef(kVibrationId);
    v->enabledSprite = on.get();
    v->disabledSprite = off.get();
    // Nothing has been clicked yet, so the sprites checked below come from ResetState alone.
    s->ResetState();
    v->ResetState();
    EXPECT_EQ(s->icon->GetSprite(), on.get());
    EXPECT_EQ(v->icon->GetSprite(), on.get());

    // What is expected after a click on each toggle. From true, the first click gives false: sound
    // muted, haptics off. The second click undoes both and the third repeats the first, so the
    // toggles must follow the variable and not just act once.
    struct Step {
        bool soundAfter;
        bool mutedAfter;
        bool hapticsAfter;
    };
    const Step steps[] = {{false, true, false}, {true, false, true}, {false, true, false}};
    for (const Step& step : steps) {
        Click(s->GetSceneObject()->GetComponent<Engine::Button>());
        Click(v->GetSceneObject()->GetComponent<Engine::Button>());
        EXPECT_EQ(sound.Value(), step.soundAfter);
        EXPECT_EQ(Framework::Audio::AudioPlayer2D::Muted(), step.mutedAfter);
        // Both variables start equal and are clicked in step, so the sound column serves for
        // vibration too.
        EXPECT_EQ(vibration.Value(), step.soundAfter);
        EXPECT_EQ(Engine::Haptics::IsEnabled(), step.hapticsAfter);
        EXPECT_EQ(s->icon->GetSprite(), step.soundAfter ? on.get() : off.get());
        EXPECT_EQ(v->icon->GetSprite(), step.hapticsAfter ? on.get() : off.get());
    }
}

TEST_F(SettingsWidgetsTest, AToggleWithoutAUsableVariableNeitherChangesNorRedraws) {
    // Three ways to be unusable: id 0, an id that nobody registered, and a registered variable
    // that holds no bool.
    const std::uint32_t ids[] = {0u, kMissingId, kIntVariableId};
    for (std::uint32_t id : ids) {
        auto* s = MakeToggle<SoundButton>(canvas->GetTransform(), "Sound");
        s->soundEnableVar = SharedVarBoolRef(id);
        s->enabledSprite = on.get();
        s->disabledSprite = off.get();
        auto* v = MakeToggle<VibrationButton>(canvas->GetTransform(), "Vibration");
        v->variable = SharedVarBoolRef(id);
        v->enabledSprite = on.get();
        v->disabledSprite = off.get();
        s->ResetState();
        v->ResetState();
        // Calls the handlers directly, so the checks below test the handlers' own refusal and do
        // not depend on the button binding.
        s->OnClick();
        v->OnClick();
        // MakeToggle sets no sprite, so null proves that neither ResetState nor OnClick drew
        // anything.
        EXPECT_EQ(s->icon->GetSprite(), nullptr) << id;
        EXPECT_EQ(v->icon->GetSprite(), nullptr) << id;
        EXPECT_FALSE(Framework::Audio::AudioPlayer2D::Muted()) << id;
        EXPECT_TRUE(Engine::Haptics::IsEnabled()) << id;
        EXPECT_TRUE(sound.Value()) << id;
    }
}

TEST_F(SettingsWidgetsTest, TwoClicksOpenThenCloseThePanelRaisingEachEventOnce) {
    SettingsButton* button = MakeSettingsButton();
    auto* click = button->GetSceneObject()->GetComponent<Engine::Button>();
    Click(click);
    SettingsPanel* panel = button->OpenPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(panel->GetTransform()->Parent(), canvas->GetTransform()) << "under the button's parent";
    // Also shows that the list is rebuilt for the clone, and that the privacy row is not in it.
    EXPECT_EQ(panel->AllButtons().size(), 2u) << "the two toggles";
    EXPECT_EQ(panel->soundButton->soundEnableVar.ID(), kSoundId);
    EXPECT_EQ(panel->vibrationButton->variable.ID(), kVibrationId);
    // Runs past the 0.2 s opening, so the next click closes a panel that is fully grown.
    Step(20);

    Click(click);
    EXPECT_EQ(button->OpenPanel(), nullptr);
    // The raw pointer can still be read here: no frame has run since the click, so the close
    // animation has not reached its end.
    EXPECT_TRUE(panel->IsClosed());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);

    // During the close animation a click opens a new panel.
    Click(click);
    EXPECT_EQ(opened, 2);
    ASSERT_NE(button->OpenPanel(), nullptr);
    // The old panel is still alive, so a different pointer means a second panel and not the first
    // one reopened.
    EXPECT_NE(button->OpenPanel(), panel);
}

TEST_F(SettingsWidgetsTest, SpacingSetsTheLayoutAndWholeUnitsOfPadding) {
    SettingsButton* button = MakeSettingsButton();
    // A fraction on purpose: the spacing keeps 15.7 while the padding gets 15, so rounding up to
    // 16 would fail. Top becomes 19 and bottom 21.
    button->buttonsSpacing = 15.7f;
    button->OnClick();
    SettingsPanel* panel = button->OpenPanel();
    ASSERT_NE(panel, nullptr);
    // No Step is needed, as Init runs inside OnClick before it returns.
    EXPECT_FLOAT_EQ(panel->verticalLayoutGroup->spacing(), 15.7f);
    EXPECT_EQ(panel->verticalLayoutGroup->padding().top, 4 + 15);
    EXPECT_EQ(panel->verticalLayoutGroup->padding().bottom, 6 + 15);
}

TEST_F(SettingsWidgetsTest, ThePanelGrowsWithAnOvershootAndShrinksOnceAfterAPullBack) {
    SettingsButton* button = MakeSettingsButton();
    button->buttonsSpacing = 10.0f;
    button->OnClick();
    SettingsPanel* panel = button->OpenPanel();
    ASSERT_NE(panel, nullptr);
    // Three rows make 150, the two gaps 20, the top padding 14 and the bottom 16: 200 in all.
    const float full = 3.0f * kRowHeight + 2.0f * 10.0f + (4 + 10) + (6 + 10);
    // The first frame lets Start measure the panel, drop it to 0 and begin growing, so it must
    // still be below 100.
    Step();
    EXPECT_LT(Height(panel), full * 0.5f) << "starts from 0";
    EXPECT_FALSE(panel->containerContentSizeFitter->IsEnabled());
    float highest = 0.0f;
    // Fifteen frames in all, enough to pass the 0.2 s. The peak is tracked because the overshoot
    // is over by the last frame.
    for (int f = 0; f < 14; ++f) {
        Step();
        highest = std::max(highest, Height(panel));
    }
    // The margin of one unit keeps float rounding at the final height from passing as an
    // overshoot.
    EXPECT_GT(highest, full + 1.0f) << "back-out overshoots";
    EXPECT_FLOAT_EQ(Height(panel), full);
    EXPECT_TRUE(panel->containerContentSizeFitter->IsEnabled()) << "the fitter is back once grown";

    // Turns false once the object is destroyed, which the raw panel pointer cannot tell.
    Engine::Ref<Engine::SceneObject> object(panel->GetSceneObject());
    ASSERT_TRUE(button->CloseSettingsPanel());
    EXPECT_FALSE(panel->containerContentSizeFitter->IsEnabled());
    Step();
    EXPECT_GT(Height(panel), full) << "back-in pulls back first";
    Step();
    panel->Close();  // again: the running close goes on, none restarts
    float last = Height(panel);
    bool falling = true;
    int frames = 0;
    // The limit of 20 frames ends the loop even if the panel is never destroyed. The object is
    // tested again after each Step, because panel must not be read once it is gone.
    while (object && frames < 20) {
        Step();
        ++frames;
        // Allows 0.01 for rounding. A restarted close would pull back above the last height again
        // and be caught here.
        if (object && Height(panel) > last + 0.01f) falling = false;
        if (object) last = Height(panel);
    }
    EXPECT_FALSE(object) << "destroyed once shrunk";
    EXPECT_TRUE(falling);
    // Two frames of the close ran before the loop, so a restart at the second Close would also
    // push this count up.
    EXPECT_LE(frames, 6) << "0.1 s in all";
    // One save for the whole life of the panel: the repeated Close adds none.
    EXPECT_EQ(storage->saves, 1) << "saved when the panel went";
}

TEST_F(SettingsWidgetsTest, ThePrivacyButtonOpensThePrivacyPageWithoutAConsentManager) {
    SettingsButton* button = MakeSettingsButton();
    button->OnClick();
    SettingsPanel* panel = button->OpenPanel();
    ASSERT_NE(panel, nullptr);
    // The panel binds this button in its own Awake, so the click also covers the binding on a
    // clone.
    Click(panel->privacyPolicyButton->GetComponent<Engine::Button>());
    // SetUp cleared the record, so the single entry comes from this click. Only the count is
    // checked, not the address.
    ASSERT_EQ(Engine::UrlOpener::Recorded().size(), 1u);
}

TEST_F(SettingsWidgetsTest, DestroyingTheButtonTakesItsOpenPanelsComponent) {
    SettingsButton* button = MakeSettingsButton();
    button->OnClick();
    // Refers to the component, not its scene object, because the component is what the button
    // destroys.
    Engine::Ref<SettingsPanel> panel(button->OpenPanel());
    ASSERT_TRUE(panel);
    Engine::Destroy(button->GetSceneObject());
    Step();
    EXPECT_FALSE(panel);
    // Destroying the component disables it first, and that is where the panel saves, even without
    // Close.
    EXPECT_EQ(storage->saves, 1);
}

TEST_F(SettingsWidgetsTest, TheSpinnerTurnsClockwiseOnScaledTime) {
    // Made inactive and set up as a template is, so that Awake sees the fields.
    auto* root = Engine::SceneObject::Create("Loading", canvas->GetTransform(), false, true);
    auto* quad = root->AddComponent<Engine::Image>();
    auto* content = Engine::SceneObject::Create("Content", root->GetTransform(), true, true);
    auto* group = content->AddComponent<Engine::CanvasGroup>();
    auto* spinner = Engine::SceneObject::Create("Spinner", content->GetTransform(), true, true)->AddComponent<Engine::Image>();
    auto* popup = root->AddComponent<FullscreenLoadingPopup>();
    popup->_quad = quad;
    popup->_content = content->GetTransform();
    popup->_loadingImage = spinner;
    // Activated only now, with the three fields in place.
    root->SetActive(true);
    EXPECT_FLOAT_EQ(popup->LoaderRotationSpeed(), 300.0f);

    popup->SetBackgroundColor(Engine::Color(0.1f, 0.2f, 0.3f, 1.0f));
    // The colour set before had alpha 1, so 0.4 shows that this call replaces the alpha and leaves
    // the other channels.
    popup->SetBackgroundAlpha(0.4f);
    EXPECT_EQ(quad->GetColor(), Engine::Color(0.1f, 0.2f, 0.3f, 0.4f)) << "only the alpha changes";
    popup->SetLoaderAlpha(0.25f);
    // The popup was given only the content's transform, so it has to find the group from there.
    EXPECT_FLOAT_EQ(group->alpha, 0.25f);

    struct Case {
        float timeScale;
        float degreesPerFrame;  // at 0.05 s frames
    };
    // At 300 degrees a second a 0.05 s frame turns 15 degrees, negative because clockwise lowers
    // z. Half the time scale gives 7.5, and a scale of 0 stops the spinner.
    const Case cases[] = {{1.0f, -15.0f}, {0.5f, -7.5f}, {0.0f, 0.0f}};
    for (const Case& c : cases) {
        Engine::Time::SetTimeScale(c.timeScale);
        // One frame at the new scale passes before the angle is read, so no frame at the old scale
        // is measured.
        Step(1, 0.05f);
        const float before = spinner->GetTransform()->LocalEulerAngles().z;
        Step(2, 0.05f);
        float turned = spinner->GetTransform()->LocalEulerAngles().z - before;
        // Brings the difference back across the 0/360 seam: from 10 to 340 reads as 330, and minus
        // 360 gives the real turn of -30.
        if (turned > 180.0f) turned -= 360.0f;
        if (turned < -180.0f) turned += 360.0f;
        EXPECT_NEAR(turned, 2.0f * c.degreesPerFrame, 0.01f) << c.timeScale;
    }
    // The time scale is global, so the 0 of the last case would otherwise outlive this test.
    Engine::Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace HyperCasualUI
