// The HUD over the real controls, panels and settings file: the control set
// each mode takes, the arrow only in the joystick sets, the panels the world
// picks, the no-internet notice, the two toggles and the pause button.
#include "shell/hud/Hud.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio_montage/audio/AudioPlayer.h"
#include "engine/io/Files.h"
#include "engine/platform/Reachability.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/FrameworkStartup.h"
#include "framework/services/ServiceLocator.h"
#include "gameplay/controls/ArenaControls.h"
#include "gameplay/controls/UITouchZone.h"
#include "gameplay/controls/VirtualJoystick.h"
#include "shell/hud/HudTestSupport.h"
#include "shell/hud/HudToggleButtons.h"
#include "shell/hud/Leaderboard.h"
#include "shell/hud/LeaderboardNew.h"
#include "shell/hud/Minimap.h"
#include "shell/hud/MinimapNew.h"
#include "shell/menu/ButtonsCallbacks.h"
#include "shell/profile/GameSettings.h"

namespace Shell {
namespace {

using Engine::SceneObject;
using Framework::Input::VirtualJoystick;
using Testing::HudWorld;
using Testing::RankedSnake;

// Records the main menu request and accepts the other screens silently, so a test can compare the
// whole list with what a pause click should cause.
class RecordingScreens : public Engine::Typed, public IMenuScreens {
public:
    std::vector<std::string> shown;
    void ShowMainMenu() override { shown.push_back("main"); }
    void ShowSkinsMenu(bool, bool) override {}
    void ShowCredits() override {}
    void ShowSettings() override {}
    void ShowWardrobe() override {}
    void ShowLuckyWheel() override {}
};

// build/<preset>/app/assets (the controls' atlas), found from the test binary in build/<preset>/tests.
std::string AssetsDir() {
    // The error code overload returns an empty path on failure instead of throwing, so a failed
    // lookup ends in the relative path app/assets.
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Two steps up from the binary: build/x/tests/hud_test gives build/x, and the assets lie in
    // app/assets below it.
    return (exe.parent_path().parent_path() / "app" / "assets").string();
}

// Owns the settings, the world and the snakes, while the scene objects that Build makes belong to
// the engine. The HUD and the service hub hold plain pointers to these members, so TearDown has to
// take the users apart before the members go.
class HudTest : public Engine::Testing::EngineFixture {
protected:
    void Configure(Engine::RuntimeOptions& options) override { options.streamingAssetsPath = AssetsDir(); }
    void Register(Engine::Runtime& rt) override { Framework::RegisterStartupHooks(rt); }
    void SetUp() override {
        // Must come before the base SetUp, which counts the live objects; made later, the shared
        // material would look like a leak.
        Testing::MakeProcessUiStatics();
        EngineFixture::SetUp();
        Engine::Screen::SetSize(1280, 720);
        settings = LoadSettings();
        // A layer of its own lets TearDown remove exactly the registrations these tests made.
        layer = ::ServiceLocator::GetUniqueBinderLayer();
        ::ServiceLocator::Hub()->RegisterService(Engine::TypeOf<GameSettings>(), settings.get(), layer);
        player.Head().SetHeadAngle(1.5707964f);  // heading up
        world.playerSnake = &player;
        // The player is in the snake list too, as in a real world, so a panel has to tell it apart
        // from the bot.
        world.snakes = {&player, &bot};
        // The bot lies at half of the 3500 field radius, which puts its minimap marker at half of
        // the map's range.
        bot.SetBody({{1750.0f, 0.0f, false}});
    }
    void TearDown() override {
        // The hub can be null, so both removals depend on it.
        if (ServicesHub* hub = ::ServiceLocator::Hub()) {
            hub->UnregisterService(Engine::TypeOf<GameSettings>(), layer);
            // Just one test registers screens, and its object is a local already gone by now; the
            // registration is dropped here for every test alike.
            hub->UnregisterService(Engine::TypeOf<IMenuScreens>(), layer);
        }
        // The reachability is global state, so an offline test would otherwise leave the next one
        // offline.
        Engine::Reachability::Reset();
        // Build puts the controls under the HUD and the HUD under the canvas, so destroying from
        // the topmost parent takes the panels along as well. This comes before the settings are
        // freed, since the components may still refer to them.
        if (Engine::SceneObject* root = controls.root.Get()) Engine::DestroyImmediate(root->GetTransform()->Root()->GetSceneObject());
        controls = {};
        settings.reset();
        EngineFixture::TearDown();
    }
    // Makes an independent settings object from the stored file. Besides the setup, tests use it
    // as a restart of the game: what it returns is what was really saved, not what the live object
    // holds in memory.
    static std::unique_ptr<GameSettings> LoadSettings() {
        auto s = std::make_unique<GameSettings>();
        s->OnEnable();
        s->LoadData();
        return s;
    }
    // The raw file content, for proving that an action wrote nothing.
    Engine::Bytes FileBytes() const { return Engine::ReadFile(TempDir() + "/data/settings.dat").bytes; }

    // The HUD as the play scene holds it, shown as the play state shows it.
    void Build(ControlMode mode, bool liveWorld) {
        // Set straight in the data, before the HUD exists, so that Initialize finds the mode in
        // place.
        settings->Data().controlMode = mode;
        // The game mode is what marks the world as live: with null the HUD must fall back to the
        // old panels.
        world.mode = liveWorld ? &radius : nullptr;
        SceneObject* canvas = SceneObject::Create("Canvas", nullptr, true, true);
        canvas->AddComponent<Engine::Canvas>();
        // Created inactive so that nothing below it wakes while the panels and references are
        // still being wired; the SetActive at the end wakes all of it together.
        hudObject = SceneObject::Create("Hud", canvas->GetTransform(), false, true);
        Gameplay::ControlsSettingsStandIn standIn;
        controls = Gameplay::ArenaControls::Build(standIn);
        controls.root->GetTransform()->SetParent(hudObject->GetTransform(), false);
        auto child = [&](const char* name) { return SceneObject::Create(name, hudObject->GetTransform(), true, true); };
        SceneObject* arrow = child("Arrow");
        arrow->AddComponent<Engine::Image>();
        SceneObject* notice = child("NoInternet");
        SceneObject* newMap = child("MinimapNew");
        auto* mapNew = newMap->AddComponent<MinimapNew>();
        // Given before waking, so the panel uses the test's world and has no need to look one up
        // in the services.
        mapNew->SetGameWorld(&world);
        mapNew->minimapPlayer = SceneObject::Create("Player", newMap->GetTransform(), true, true)->GetRectTransform();
        SceneObject* oldMap = child("Minimap");
        auto* mapOld = oldMap->AddComponent<Minimap>();
        mapOld->SetGameWorld(&world);
        mapOld->minimapPlayer = SceneObject::Create("Player", oldMap->GetTransform(), true, true)->GetRectTransform();
        // Neither board gets any rows here, so a refresh has nothing to fill; these tests check
        // just which board is shown.
        auto* boardNew = child("LeaderboardNew")->AddComponent<LeaderboardNew>();
        boardNew->SetGameWorld(&world);
        auto* boardOld = child("Leaderboard")->AddComponent<Leaderboard>();
        boardOld->SetGameWorld(&world);
        SceneObject* effects = child("KraxScreenSpaceEffects");

        // Added after the panels and controls, because the assignments below need them to exist.
        hud = hudObject->AddComponent<Hud>();
        hud->SetGameWorld(&world);
        hud->arrowControl = arrow->GetRectTransform();
        hud->noInternetConnection = notice;
        hud->minimapNew = mapNew;
        hud->minimap = mapOld;
        hud->leaderboardNew = boardNew;
        hud->leaderboard = boardOld;
        hud->controlsNew = Engine::Ref<Gameplay::InputControls>(controls.mobile.Get());
        hud->freeMoveControls = Engine::Ref<Gameplay::InputControls>(controls.desktop.Get());
        hud->kraxScreenSpaceEffectsContainer = effects->GetRectTransform();
        // Made in the scene: wakes, then hides itself.
        hudObject->SetActive(true);
    }
    // Follows the order of the play state: activate, Initialize, then one frame for the components
    // to run. Needs a Build before it.
    void Show() {
        hudObject->SetActive(true);
        hud->Initialize();
        Step();
    }
    VirtualJoystick* Stick() { return controls.mobile->moveJoystick.Get(); }
    // Calls the touch zone's handler directly, without a raycast through the canvas. No pointer up
    // follows, so the stick counts as held from here on.
    void Press(Engine::Vector2 at) {
        Engine::PointerEventData data;
        data.pointerId = 0;
        data.position = at;
        Stick()->TouchZone()->OnPointerDown(data);
    }
    // Reads the object's own flag, so a panel's answer does not depend on whether its parents are
    // active.
    bool Shown(const Engine::SceneObject* o) const { return o->ActiveSelf(); }

    std::unique_ptr<GameSettings> settings;
    int layer = 0;
    HudWorld world;
    Testing::RadiusMode radius;
    RankedSnake player{"Me", 10.0f, true};
    RankedSnake bot{"Bot", 20.0f};
    SceneObject* hudObject = nullptr;
    Hud* hud = nullptr;
    Gameplay::ArenaControls controls;
};

// Builds a fresh HUD for each mode and checks three things together: which control set is visible,
// which one the HUD reports as active, and how the stick behaves.
TEST_F(HudTest, EachControlModeTakesItsControlSetAndStick) {
    struct Row {
        ControlMode mode;
        bool joystickSet;
        VirtualJoystick::PositionBehaviour behaviour;
    };
    // The behaviour in the Free row is a filler: that mode hides the joystick set, and the check
    // below skips it.
    const Row rows[] = {
        {ControlMode::Joystick, true, VirtualJoystick::PositionBehaviour::Floating},
        {ControlMode::Arrow, true, VirtualJoystick::PositionBehaviour::Floating},
        {ControlMode::Free, false, VirtualJoystick::PositionBehaviour::Floating},
        {ControlMode::FloatingJoystick, true, VirtualJoystick::PositionBehaviour::Dynamic},
    };
    for (const Row& row : rows) {
        Build(row.mode, true);
        // The stick's behaviour of another mode, so a missed setting shows.
        Stick()->SetBehaviour(VirtualJoystick::PositionBehaviour::FixedAll);
        Show();
        // A scoped enum does not print as a number by itself, so failures name the mode through
        // this value.
        const int m = static_cast<int>(row.mode);
        EXPECT_EQ(hud->ArrowOrJoystickMode(), row.joystickSet) << m;
        EXPECT_EQ(Shown(controls.mobile->GetSceneObject()), row.joystickSet) << m;
        EXPECT_EQ(Shown(controls.desktop->GetSceneObject()), !row.joystickSet) << m;
        // The two sets have different types, so one side is cast to the common base to give the
        // conditional a single type.
        EXPECT_EQ(hud->ActiveInputControls(),
                  row.joystickSet ? static_cast<Gameplay::InputControls*>(controls.mobile.Get()) : controls.desktop.Get())
            << m;
        if (row.joystickSet) {
            EXPECT_EQ(Stick()->Behaviour(), row.behaviour) << m;
        }
        // The canvas is the HUD's parent; destroying it clears the scene before the next row
        // builds its own.
        Engine::DestroyImmediate(hudObject->GetTransform()->Parent()->GetSceneObject());
    }
}

// Runs one mode from each control set. The arrow object is visible in both, so the proof lies in
// its alpha and angle.
TEST_F(HudTest, TheArrowFollowsAHeldStickOnlyInTheJoystickSets) {
    for (const ControlMode mode : {ControlMode::FloatingJoystick, ControlMode::Free}) {
        Build(mode, true);
        Show();
        EXPECT_TRUE(Shown(hud->arrowControl->GetSceneObject()));
        // The arrow starts fully transparent, though its object is active.
        EXPECT_EQ(hud->Arrow().Alpha(), 0.0f);
        if (mode == ControlMode::Free) {
            // A shown arrow would fade if it were updated.
            hud->arrowControl->GetSceneObject()->GetComponent<Engine::Image>()->SetColor(Engine::Color(1, 1, 1, 1));
            // Half a second is far longer than a frame, so a fade would show clearly in the alpha.
            hud->UpdateInput(0.5f);
            EXPECT_EQ(hud->Arrow().Alpha(), 1.0f) << "Free mode never updates the arrow";
            EXPECT_EQ(hud->Arrow().ArrowAngle(), 0.0f);
        } else {
            Press({300, 300});
            // A frame passes between the press and the input update, so the stick has taken the
            // press in.
            Step();
            hud->UpdateInput(kFrame);
            EXPECT_EQ(hud->Arrow().Alpha(), 1.0f);
            // The head was set to 1.5708 radians, which is 90 degrees.
            EXPECT_NEAR(hud->Arrow().ArrowAngle(), 90.0f, 1e-3f) << "the stick starts along the heading";
            // With the heading straight up, the arrow's whole offset of 20 falls on y.
            EXPECT_NEAR(hud->arrowControl->LocalPosition().y, 20.0f, 1e-3f);
            hud->UpdateInput(0.5f);
            EXPECT_EQ(hud->Arrow().Alpha(), 1.0f) << "held: no fade";
        }
        Engine::DestroyImmediate(hudObject->GetTransform()->Parent()->GetSceneObject());
    }
}

// Goes through a live and an old world and expects exactly one minimap and one board visible in
// each.
TEST_F(HudTest, StartsHiddenAndTheWorldPicksTheMinimapAndBoard) {
    for (const bool live : {true, false}) {
        Build(ControlMode::Arrow, live);
        EXPECT_FALSE(Shown(hudObject)) << "hidden from creation";
        EXPECT_FALSE(hud->Initialized());
        // Has no expectation of its own: the call must simply be harmless while the HUD is not
        // initialized.
        hud->HudUpdate(0.1f);  // nothing before Initialize
        Show();
        EXPECT_EQ(Shown(hud->minimapNew->GetSceneObject()), live) << live;
        EXPECT_EQ(Shown(hud->leaderboardNew->GetSceneObject()), live) << live;
        EXPECT_EQ(Shown(hud->minimap->GetSceneObject()), !live) << live;
        EXPECT_EQ(Shown(hud->leaderboard->GetSceneObject()), !live) << live;
        // Compared through the interface, because the two minimaps share no nearer type that the
        // conditional could yield.
        EXPECT_EQ(hud->ActiveMinimap(),
                  live ? static_cast<IMinimap*>(hud->minimapNew.Get()) : static_cast<IMinimap*>(hud->minimap.Get()));
        EXPECT_EQ(hud->ActiveLeaderboard(), live ? static_cast<ILeaderboard*>(hud->leaderboardNew.Get())
                                                 : static_cast<ILeaderboard*>(hud->leaderboard.Get()));
        // The update drives the active minimap: its first call places the bot's marker.
        hud->HudUpdate(kFrame);
        if (live) {
            // One marker for two snakes: the player gets none among the bots. The assertion stops
            // the test here if the list is empty, as the next line indexes it.
            ASSERT_EQ(hud->minimapNew->BotsMarkers().size(), 1u);
            // 1750 * 54 / 3500 = 27, half of the range for a bot at half the radius.
            EXPECT_NEAR(hud->minimapNew->BotsMarkers()[0]->LocalPosition().x, 1750.0f * 54.0f / 3500.0f, 1e-3f);
        } else {
            // The hidden new minimap must not be driven as well, so it has made no markers.
            EXPECT_TRUE(hud->minimapNew->BotsMarkers().empty());
        }
        Engine::DestroyImmediate(hudObject->GetTransform()->Parent()->GetSceneObject());
    }
}

TEST_F(HudTest, TheNoInternetNoticeFollowsTheConnection) {
    Build(ControlMode::Arrow, true);
    // Offline before the HUD is shown, which separates the hiding by Initialize from the showing
    // by the update.
    Engine::Reachability::Set(Engine::NetworkReachability::NotReachable);
    Show();
    EXPECT_FALSE(Shown(hud->noInternetConnection.Get())) << "hidden by Initialize";
    hud->HudUpdate(kFrame);
    EXPECT_TRUE(Shown(hud->noInternetConnection.Get()));
    // A second offline update must leave the notice up, which would fail if the update flipped it.
    hud->HudUpdate(kFrame);
    EXPECT_TRUE(Shown(hud->noInternetConnection.Get()));
    Engine::Reachability::Set(Engine::NetworkReachability::ViaLocalNetwork);
    hud->HudUpdate(kFrame);
    EXPECT_FALSE(Shown(hud->noInternetConnection.Get()));
}

TEST_F(HudTest, IsTheMontagesTextContainerAndPausesToTheMainMenu) {
    Build(ControlMode::Arrow, true);
    ::ServiceLocator::Hub()->RegisterService(Engine::TypeOf<Hud>(), hud, layer);
    // The HUD is registered under its own type and found through an interface it implements.
    const auto* container = ::ServiceLocator::ResolveForBase<Krax::IKraxEffectsContainer>();
    // Asserted, not just expected, since the next line dereferences it.
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->KraxScreenSpaceEffectsContainer(), hud->kraxScreenSpaceEffectsContainer.Get());
    ::ServiceLocator::Hub()->UnregisterService(Engine::TypeOf<Hud>(), layer);

    RecordingScreens screens;
    hud->OnPauseClick();  // none registered: a warning only
    EXPECT_TRUE(log.HasContaining(Engine::LogLevel::Warning, "[Hud] No menu screens are registered"));
    ::ServiceLocator::Hub()->RegisterService(Engine::TypeOf<IMenuScreens>(), &screens, layer);
    // The list holds a single entry afterwards, so the earlier click without screens was not kept
    // and replayed.
    hud->OnPauseClick();
    EXPECT_EQ(screens.shown, (std::vector<std::string>{"main"}));
}

// Adds two distinguishable sprites and a builder for toggles. The toggles, sprites and sheet refer
// to one another, which fixes the order of the teardown.
class HudTogglesTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // Two pixels side by side, one for each sprite; the tests compare the sprites by pointer,
        // so the pixel contents do not matter.
        sheet = std::make_unique<Engine::Texture2D>(2, 1, Engine::TextureFormat::RGBA32, "toggles");
        on = Engine::Sprite::Create(sheet.get(), {0, 0, 1, 1}, {0.5f, 0.5f});
        off = Engine::Sprite::Create(sheet.get(), {1, 0, 1, 1}, {0.5f, 0.5f});
    }
    void TearDown() override {
        // The toggles go first, while the sprites their images point to are alive, and the sheet
        // goes last.
        for (SceneObject* o : made) Engine::DestroyImmediate(o);
        on.reset();
        off.reset();
        sheet.reset();
        HudTest::TearDown();
    }
    template <typename T>
    T* Toggle(const char* name) {
        // Inactive until it is wired: waking resolves the settings registered in SetUp, and
        // enabling draws the first look from the image and sprites set below.
        SceneObject* o = SceneObject::Create(name, nullptr, false, true);
        auto* t = o->AddComponent<T>();
        t->image = o->AddComponent<Engine::Image>();
        t->enabledSprite = on.get();
        t->disabledSprite = off.get();
        o->SetActive(true);
        made.push_back(o);
        return t;
    }
    void ExpectLook(const HudSettingToggle& t, bool enabled, const char* what) {
        EXPECT_EQ(t.image->GetSprite(), enabled ? on.get() : off.get()) << what;
        // Both 1.0 and 0.5 are exact in a float, so comparing for equality is sound.
        EXPECT_EQ(t.image->GetColor().a, enabled ? 1.0f : 0.5f) << what;
    }
    std::unique_ptr<Engine::Texture2D> sheet;
    std::unique_ptr<Engine::Sprite> on;
    std::unique_ptr<Engine::Sprite> off;
    std::vector<SceneObject*> made;
};

// Tells memory from storage: the live settings show what a tap applied, while a second
// LoadSettings and the file bytes show what was written.
TEST_F(HudTogglesTest, TheMontageToggleIsStoredAtOnceTheSoundToggleIsNot) {
    auto* fx = Toggle<HudKraxEffectsButton>("Fx");
    auto* sound = Toggle<HudMusicButton>("Sound");
    // Nothing has been stored yet, so these looks come from the settings' defaults.
    ExpectLook(*fx, true, "montage on at first start");
    ExpectLook(*sound, true, "sound on at first start");

    fx->SwitchState();
    ExpectLook(*fx, false, "montage off");
    EXPECT_FALSE(settings->KraxEnabled());
    EXPECT_FALSE(LoadSettings()->KraxEnabled()) << "a kill now keeps the montage off";

    // Taken after the montage tap has written the file, so a later difference could come only from
    // the sound tap.
    const Engine::Bytes before = FileBytes();
    sound->SwitchState();
    ExpectLook(*sound, false, "sound off");
    EXPECT_TRUE(Framework::Audio::AudioPlayer::Get()->Muted()) << "muted at once";
    EXPECT_EQ(FileBytes(), before) << "sound is not written by the toggle";
    // A fresh load still finds sound on, although the running game is muted.
    EXPECT_TRUE(LoadSettings()->Sound());

    // The second taps prove that each toggle inverts the current value and does not merely switch
    // off.
    sound->SwitchState();
    fx->SwitchState();
    ExpectLook(*sound, true, "sound back on");
    ExpectLook(*fx, true, "montage back on");
    EXPECT_TRUE(LoadSettings()->KraxEnabled());
    EXPECT_FALSE(Framework::Audio::AudioPlayer::Get()->Muted());
}

TEST_F(HudTogglesTest, ShowingAToggleRefreshesItFromTheSettings) {
    auto* fx = Toggle<HudKraxEffectsButton>("Fx");
    fx->GetSceneObject()->SetActive(false);
    // Changed on the settings directly while the button is hidden, so no tap refreshes it and just
    // the enabling can bring the new look.
    settings->SetKraxEnabled(false);
    fx->GetSceneObject()->SetActive(true);
    ExpectLook(*fx, false, "refreshed when shown");
}

}  // namespace
}  // namespace Shell
