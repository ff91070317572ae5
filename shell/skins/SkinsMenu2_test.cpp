// The skins menu over a real state stack, the shipped catalogue and the
// profile file: buttons per skin, buying with horns, unlocking by adverts
// through the question popup and the cool-down, the jump to an affordable
// skin, leaving with and without storing, the shop and back, the badge, the
// swing of the previews, and a crash right after an unlock was saved.
#include "shell/skins/SkinsMenu2.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "arena/legacy/Snake.h"
#include "arena/world/GameWorldNew.h"
#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "framework/utils/TimeUtils.h"
#include "shell/RewardedConfirmationPopup.h"
#include "shared_data/challenges/GeneratedChallenges.h"
#include "shell/challenges/HatChallengesManager.h"
#include "shell/challenges/ShellChallengesTestSupport.h"
#include "shell/menu/ShopPopup.h"
#include "shell/skins/EconomyStatesSupport.h"
#include "shell/skins/SkinsDb.h"
#include "ui/ScrollRectEx.h"
#include "ui/ScrollSnap.h"

namespace Shell::Testing {
namespace {

using Framework::States::StatePushMethod;

// Builds the least a SelectSkinButton needs here: both backgrounds, the icon and the label.
// _horizontalLayout stays unset. The tests read the outcome through Active() and the label's text,
// so no background or icon is checked by itself.
SelectSkinButton* PriceButton(const char* name, Engine::SceneObject* parent) {
    Engine::SceneObject* o = Engine::SceneObject::Create(name, parent->GetTransform(), true, true);
    auto* b = o->AddComponent<SelectSkinButton>();
    b->_normalBackground = Engine::SceneObject::Create("Normal", o->GetTransform(), true, true);
    b->_greyscaleBackground = Engine::SceneObject::Create("Grey", o->GetTransform(), true, true);
    b->_icon = Engine::SceneObject::Create("Icon", o->GetTransform(), true, true);
    b->_text = Engine::SceneObject::Create("Text", o->GetTransform(), true, true)->AddComponent<Engine::Text>();
    return b;
}

// Fixture that assembles the three screens by hand under one canvas and puts the shipped skins
// catalogue into the service hub. A test usually goes Open, Select, a click method of the menu,
// then Read or a reloaded profile. Start() gives the profile as it was saved, so checks made on
// its result prove that a change reached the file and not just memory.
class SkinsMenuTest : public EconomyStatesTest {
protected:
    // Has to be set before BuildScreens runs, since it is read there once. SkinsMenuPreviewsTest
    // sets it in its constructor, which gtest runs ahead of SetUp.
    bool previews = false;  // slots carry live preview snakes

    void BuildScreens(Engine::SceneObject* canvas) override {
        Engine::SceneObject* root = Ui("Skins", canvas);
        auto* menu = root->AddComponent<SkinsMenu2>();
        // Created inactive and switched on below, once the content and the ScrollSnap are in
        // place, so the carousel's components never become active half wired.
        Engine::SceneObject* carousel = Engine::SceneObject::Create("Carousel", root->GetTransform(), false, true);
        carousel->GetRectTransform()->SetSizeDelta({600, 300});
        Engine::SceneObject* content = Ui("Content", carousel);
        carousel->AddComponent<Framework::UI::ScrollRectEx>()->SetContent(content->GetRectTransform());
        menu->scrollSnap = carousel->AddComponent<Framework::UI::ScrollSnap>();
        carousel->SetActive(true);
        menu->contentContainer = content->GetRectTransform();
        // The template stays inactive; it is a pattern for the slots and is not itself a slot on
        // screen. Its width of 200 against the carousel's 600 leaves room for several slots at
        // once.
        Engine::SceneObject* slot = Engine::SceneObject::Create("SlotTemplate", root->GetTransform(), false, true);
        slot->GetRectTransform()->SetSizeDelta({200, 300});
        auto* slotComponent = slot->AddComponent<SkinSlot>();
        slotComponent->lockIcon = Ui("Lock", slot)->GetRectTransform();
        menu->skinSlotTemplate = slotComponent;
        menu->_lockIconsContainer = Ui("Locks", root)->GetRectTransform();
        // Without previews both _snakeTemplate and uiCamera stay null, and the menu has to work on
        // slots and buttons alone. Most tests run that way.
        if (previews) {
            Engine::SceneObject* snake = Engine::SceneObject::Create("SnakeTemplate", root->GetTransform(), false);
            menu->_snakeTemplate = snake->AddComponent<Arena::Snake>();
            Engine::SceneObject* camera = Engine::SceneObject::Create("PreviewCamera", root->GetTransform(), false);
            menu->uiCamera = camera->AddComponent<Engine::Camera>();
            menu->uiCamera->SetOrthographic(true);
            // 1 << 9 is the mask with just the preview layer's bit set, so this camera draws
            // nothing from other layers. The snakes must be on that layer to be seen, which the
            // swing test checks.
            menu->uiCamera->SetCullingMask(1 << SkinsMenu2::PreviewLayer);
        }
        // closeButton is not wired in this menu; the tests call OnCloseClick directly or send
        // Escape.
        menu->selectSkinButton = PriceButton("Price", root);
        menu->watchAdButton = PriceButton("Adverts", root);
        menu->useButton = Ui("Use", root);
        menu->useButtonText = Ui("Text", menu->useButton.Get())->AddComponent<Engine::Text>();
        menu->hatsButton = Ui("Hats", root);
        menu->_linkedMenuControls = Ui("Controls", root);

        Engine::SceneObject* shop = Ui("Shop", canvas);
        auto* shopState = shop->AddComponent<ShopPopup>();
        Engine::SceneObject* free = Ui("Free", shop);
        auto* freeButton = free->AddComponent<FreeCoinsButton>();
        freeButton->button = free->AddComponent<Engine::Button>();
        shopState->freeCoinsButton = freeButton;

        Engine::SceneObject* ask = Ui("Ask", canvas);
        ask->AddComponent<RewardedConfirmationPopup>()->message = Ui("Message", ask)->AddComponent<Engine::Text>();
    }
    void AddDefinitions(Definitions& list) override {
        // The paths must match the object names given in BuildScreens. The shop replaces the menu,
        // so a test has to fetch the menu again with TopAs after coming back, while the advert
        // question lies on top and leaves the menu in place beneath it.
        list.push_back(Definition(&SkinsMenu2::StaticType(), StatePushMethod::ReplaceAll, "Canvas/Skins"));
        list.push_back(Definition(&ShopPopup::StaticType(), StatePushMethod::ReplaceAll, "Canvas/Shop"));
        list.push_back(Definition(&RewardedConfirmationPopup::StaticType(), StatePushMethod::AddOnTop, "Canvas/Ask"));
    }
    // The catalogue is read, initialised and registered before StartPortal and StartRegistered, so
    // it can already be resolved when they run.
    void SetUp() override {
        EconomyStatesTest::SetUp();
        Engine::Input::AddKeyboard();
        catalogue = std::make_unique<SkinsDb>();
        // SA_SOURCE_DIR must be set in the environment, as a std::string cannot be made from a
        // null pointer. Because the real catalogue is read, the skin ids and prices expected in
        // the tests have to follow changes to that JSON.
        const auto text = Engine::ReadText(std::string(std::getenv("SA_SOURCE_DIR")) + "/content/settings/SkinsDb.json");
        ASSERT_TRUE(text.Ok());
        ASSERT_TRUE(Engine::Json::ReadOver(text.text, *catalogue).Ok());
        // Called by hand after the JSON has been read over the object, so that it works on the
        // loaded skins and not on an empty catalogue.
        catalogue->OnInit();
        // A layer of its own lets TearDown take back exactly this registration.
        _catalogueLayer = ::ServiceLocator::GetUniqueBinderLayer();
        ::ServiceLocator::Hub()->RegisterService(Engine::TypeOf<SkinsDb>(), catalogue.get(), _catalogueLayer);
        StartPortal();
        StartRegistered();
    }
    void TearDown() override {
        // The hub holds a bare pointer to the catalogue, so the registration goes first, then the
        // states, and the catalogue is freed only after both. Freeing it earlier would leave them
        // a dangling pointer. The hub itself may be gone already, hence the null check.
        if (ServicesHub* hub = ::ServiceLocator::Hub()) hub->UnregisterService(Engine::TypeOf<SkinsDb>(), _catalogueLayer);
        Framework::States::GameStateManager::ReInitStatic();
        catalogue.reset();
        Engine::Input::RemoveKeyboard();
        EconomyStatesTest::TearDown();
    }

    // Resolved anew on each call, so a test that has reloaded the profile does not go on using the
    // old one.
    PlayerData& Profile() { return *::ServiceLocator::ResolveAny<PlayerData>(); }
    // Spends the whole balance before adding, so the result is exact whatever was there: going
    // from 19 to 20 spends 19 and adds 20, where a plain add would give 39.
    void SetHorns(int horns) {
        Profile().Data().TrySpendHorns(Profile().Data().NumHorns());
        Profile().Data().AddHorns(horns);
    }
    // The menu as the main menu opens it; the jump has been seen unless said.
    SkinsMenu2* Open(bool jumpSeen = true) {
        // False leaves the flag as it is and does not clear it. The test of the jump relies on
        // this to see whether the menu itself set the flag.
        if (jumpSeen) Profile().Data().skinsMenuOpenedAfterNewSkin = true;
        EXPECT_TRUE(SkinsMenu2::BuildStateData(false, false)->Show());
        Settle();
        return TopAs<SkinsMenu2>();
    }
    // Takes a skin id, while the carousel counts by position in the catalogue, hence the lookup. A
    // failed ASSERT here returns from this helper only; the calling test runs on.
    void Select(SkinsMenu2* menu, int id) {
        menu->scrollSnap->SwitchItemFast(catalogue->GetSkinIndexById(id));
        Step(2);  // the buttons follow the carousel a frame later
        ASSERT_EQ(menu->CurrentSkin()->ID(), id);
    }
    // The expected rows fill this struct by position, so the order of the fields matters: three
    // shown flags, two texts, two live flags.
    struct Buttons {
        bool price, adverts, use;
        std::string priceText, advertsText;
        bool priceLive, advertsLive;
    };
    // Reads texts and live flags from hidden buttons too; they carry meaning only while the
    // matching shown flag is true. ActiveSelf tells what was set on the button itself, whatever
    // its parents do.
    static Buttons Read(SkinsMenu2* menu) {
        return {menu->selectSkinButton->GetSceneObject()->ActiveSelf(), menu->watchAdButton->GetSceneObject()->ActiveSelf(),
                menu->useButton->ActiveSelf(), menu->selectSkinButton->_text->GetText(),
                menu->watchAdButton->_text->GetText(), menu->selectSkinButton->Active(), menu->watchAdButton->Active()};
    }
    // Asks for an advert for the skin on screen and says yes.
    void WatchAdvert(SkinsMenu2* menu) {
        // Must not be used during the cool-down: the click then opens no question and the ASSERT
        // below fails. With ads->answerAtOnce false the helper returns while the advert is still
        // running.
        menu->OnWatchAdClick();
        Settle();
        auto* ask = TopAs<RewardedConfirmationPopup>();
        ASSERT_NE(ask, nullptr);
        ask->OnWatchClick();
        Settle();
    }

    // Owned here; the hub gets a bare pointer, so this must outlive the registration.
    std::unique_ptr<SkinsDb> catalogue;

private:
    int _catalogueLayer = 0;
};

TEST(SkinsMenuTables, CoolDownTextAndSwingAmplitudes) {
    // The last two pairs are the edges: 180 keeps its zero seconds as "3m 0s", and 3725 is 62 x 60
    // + 5, so the hour stays inside the minutes.
    for (const auto& [seconds, text] : std::vector<std::pair<int, const char*>>{{179, "2m 59s"}, {125, "2m 5s"}, {45, "45s"},
                                                                                 {180, "3m 0s"}, {3725, "62m 5s"}}) {
        EXPECT_EQ(SkinsMenu2::CoolDownText(seconds), text) << seconds;
    }
    std::vector<SkinsMenu2::SnakeParam> points(SkinsMenu2::SNAKE_LEN);
    SkinsMenu2::RecalculatePointsParams(points);
    const float n = SkinsMenu2::SNAKE_LEN;
    // Point 0 gives zero for both values, so the first point never swings. Point 17 has b = 17 /
    // 35 = 0.486, an amplitude of about 54.2 and a phase of about -11.9. Point 34 has b = 0.971
    // and about 153.2, so the last point stays short of the full 160.
    for (const int i : {0, 1, 17, 34}) {
        const float b = static_cast<float>(i) / n;
        EXPECT_NEAR(points[i].amplitude, std::pow(b, 1.5f) * 160.0f, 1e-3f) << i;
        EXPECT_EQ(points[i].defaultAmplitude, points[i].amplitude) << i;
        EXPECT_NEAR(points[i].phase, b * -3.14159265f * 7.8f, 1e-4f) << i;
    }
}

TEST_F(SkinsMenuTest, ButtonsFollowTheSkinOnScreen) {
    // 30 horns lie between the prices of skins 2 and 3, so one test sees a live price (20) and
    // grey ones (40 and 60).
    SetHorns(30);
    SkinsMenu2* menu = Open();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->CurrentSkin()->ID(), 32) << "the profile's skin";
    EXPECT_EQ(menu->SkinsData().size(), 11u);
    struct Row {
        int id;
        Buttons expected;
    };
    // Texts and live flags of a button that the row says is hidden are fillers and are not
    // compared. Skin 6 is the one that can be had both ways, so it shows two buttons.
    const Row rows[] = {
        {32, {false, false, true, "", "", true, true}},
        {2, {true, false, false, "20", "", true, true}},
        {3, {true, false, false, "40", "", false, true}},
        {4, {false, true, false, "", "0/3", true, true}},
        {5, {false, true, false, "", "0/5", true, true}},
        {6, {true, true, false, "60", "0/3", false, true}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "skin " << row.id);
        Select(menu, row.id);
        const Buttons b = Read(menu);
        EXPECT_EQ(b.price, row.expected.price);
        EXPECT_EQ(b.adverts, row.expected.adverts);
        EXPECT_EQ(b.use, row.expected.use);
        if (b.price) {
            EXPECT_EQ(b.priceText, row.expected.priceText);
            EXPECT_EQ(b.priceLive, row.expected.priceLive);
        }
        if (b.adverts) {
            EXPECT_EQ(b.advertsText, row.expected.advertsText);
        }
        EXPECT_TRUE(menu->hatsButton->ActiveSelf());
    }
    // Locks over the shown slots of locked skins only.
    int locks = 0;
    // The lock icon sits in a container apart from its slot, so hiding the slot does not hide the
    // lock. That is why the lock's own flag is compared with whether the slot is shown and its
    // skin locked.
    for (const auto& data : menu->SkinsData()) {
        const bool shown = data.slot->GetSceneObject()->ActiveInHierarchy();
        EXPECT_EQ(data.slot->lockIcon->GetSceneObject()->ActiveSelf(), shown && !catalogue->IsSkinUnlocked(data.skin.Get()))
            << data.skin->ID();
        locks += data.slot->lockIcon->GetSceneObject()->ActiveSelf() ? 1 : 0;
    }
    // Keeps the loop from passing on nothing: with no slot shown, each comparison above would hold
    // with no lock at all.
    EXPECT_GT(locks, 0);
    // On a platform without locked skins: no price, advert or lock.
    gameData->hasLockedSkins = false;
    // Skin 6 had both a price and an advert button a moment ago, so the platform flag alone makes
    // the difference. The frames stepped in Select let the menu take it in.
    Select(menu, 6);
    EXPECT_FALSE(Read(menu).price);
    EXPECT_FALSE(Read(menu).adverts);
    EXPECT_TRUE(Read(menu).use);
    for (const auto& data : menu->SkinsData()) EXPECT_FALSE(data.slot->lockIcon->GetSceneObject()->ActiveSelf());
}

TEST_F(SkinsMenuTest, BuyingWithTwentyFiveHornsLeavesFiveSavedWithTheSkinInOneWrite) {
    SetHorns(25);
    SkinsMenu2* menu = Open();
    ASSERT_NE(menu, nullptr);
    Select(menu, 2);
    menu->UnlockCoinsButton();
    EXPECT_EQ(gameData->events, (std::vector<std::string>{"UnlockSkinWithMoney=2"}));
    // Read back from the file: 25 - 20 leaves 5 horns, and skin 2 stands beside 0 and 1, which the
    // profile owned before.
    PlayerData& next = Start();
    EXPECT_EQ(next.Data().NumHorns(), 5);
    EXPECT_EQ(next.Data().unlockedSkins, (std::vector<int>{0, 1, 2}));
    // The open menu must now show the bought skin as usable from the reloaded profile.
    StartRegistered();
    Step();
    EXPECT_TRUE(Read(menu).use);
    EXPECT_FALSE(Read(menu).price);
}

TEST_F(SkinsMenuTest, TooFewHornsOpenTheShopWhichComesBackToTheSameSkin) {
    SetHorns(10);
    SkinsMenu2* menu = Open();
    ASSERT_NE(menu, nullptr);
    // Skin 3 costs 40, so 10 horns lead to the shop and not to a purchase.
    Select(menu, 3);
    menu->UnlockCoinsButton();
    Settle();
    ShopPopup* shop = TopAs<ShopPopup>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(Profile().Data().NumHorns(), 10) << "nothing spent";
    shop->OnCloseClick();
    Settle();
    // The shop replaced the menu, so the earlier pointer is not used again.
    menu = TopAs<SkinsMenu2>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->CurrentSkin()->ID(), 3) << "the skin viewed when the shop opened, not the profile's";
    // Closed and opened again from the main menu: the profile's skin.
    menu->OnCloseClick();
    EXPECT_EQ(screens.shown, (std::vector<std::string>{"main"}));
    menu = Open();
    EXPECT_EQ(menu->CurrentSkin()->ID(), 32);
}

TEST_F(SkinsMenuTest, ThreeAdvertsThreeMinutesApartUnlockAndAFailedOneOnlyStartsTheCoolDown) {
    SkinsMenu2* menu = Open();
    ASSERT_NE(menu, nullptr);
    Select(menu, 6);
    EXPECT_EQ(Read(menu).advertsText, "0/3");
    WatchAdvert(menu);
    EXPECT_EQ(ads->shown, 1);
    EXPECT_EQ(Start().Data().FindSkinData(6)->numWatchedAds, 1) << "saved at once";
    StartRegistered();
    // One second into the 180 leaves 179, shown as "2m 59s".
    wallClock.AdvanceSeconds(1);
    Step();
    EXPECT_EQ(Read(menu).advertsText, "2m 59s");
    EXPECT_FALSE(Read(menu).advertsLive);
    menu->OnWatchAdClick();  // during the cool-down
    Settle();
    EXPECT_EQ(Top(), "SkinsMenu2");

    // 1 + 179 seconds make up the full 180, the first moment at which the count is shown again
    // instead of the time left.
    wallClock.AdvanceSeconds(179);
    Step();
    EXPECT_EQ(Read(menu).advertsText, "1/3");
    ads->answer = false;
    WatchAdvert(menu);
    Step();
    EXPECT_EQ(Profile().Data().FindSkinData(6)->numWatchedAds, 1) << "a failed advert counts nothing";
    // The clock has not moved since the failed advert, so the whole 180 seconds are left.
    EXPECT_EQ(Read(menu).advertsText, "3m 0s") << "but starts the cool-down";

    ads->answer = true;
    // The count stands at 1, so these two bring it to 2 and 3. Each waits out a full cool-down
    // first, as the click would otherwise be ignored.
    for (int advert = 2; advert <= 3; ++advert) {
        wallClock.AdvanceSeconds(180);
        Step();
        WatchAdvert(menu);
    }
    Step();
    EXPECT_EQ(Profile().Data().FindSkinData(6)->numWatchedAds, 3);
    // One event for three paid adverts: nothing is reported until the last one unlocks the skin.
    EXPECT_EQ(gameData->events, (std::vector<std::string>{"UnlockSkinAds=6"}));
    EXPECT_TRUE(Read(menu).use);
    EXPECT_FALSE(Read(menu).adverts);
    EXPECT_FALSE(Read(menu).price);
    const std::vector<int>& owned = Start().Data().unlockedSkins;
    EXPECT_EQ(std::count(owned.begin(), owned.end(), 6), 1);
}

TEST_F(SkinsMenuTest, TheAdvertCountsForTheSkinItWasAskedForAndTheMenuTakesNoInputMeanwhile) {
    SkinsMenu2* menu = Open();
    ASSERT_NE(menu, nullptr);
    Select(menu, 4);
    // Holds the advert open until Finish, which gives the test time to look at the menu while it
    // runs.
    ads->answerAtOnce = false;
    WatchAdvert(menu);
    EXPECT_TRUE(menu->AdvertRunning());
    EXPECT_FALSE(menu->InputEnabled());
    // Select drives the carousel directly and not through input, so it works although the menu
    // takes none.
    Select(menu, 5);  // the carousel moved on
    ads->Finish(true);
    EXPECT_TRUE(menu->InputEnabled());
    EXPECT_EQ(Profile().Data().FindSkinData(4)->numWatchedAds, 1);
    // A skin has no record before an advert has counted for it, so null here means that skin 5 got
    // nothing.
    EXPECT_EQ(Profile().Data().FindSkinData(5), nullptr);
}

TEST_F(SkinsMenuTest, NoInternetOrNoVideoIsToldAndNoQuestionIsAsked) {
    SkinsMenu2* menu = Open();
    ASSERT_NE(menu, nullptr);
    Select(menu, 4);
    ads->ready = false;
    menu->OnWatchAdClick();
    Settle();
    EXPECT_EQ(NoticeText(), "No video");
    EXPECT_EQ(ads->shown, 0);
}

TEST_F(SkinsMenuTest, TheFirstOpeningAfterANewSkinBecameAffordableJumpsToItOnce) {
    // 25 horns reach the 20 of skin 2 but not the 40 of skin 3.
    SetHorns(25);
    ASSERT_FALSE(Profile().Data().skinsMenuOpenedAfterNewSkin);
    SkinsMenu2* menu = Open(false);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->CurrentSkin()->ID(), 2) << "the first locked skin 25 horns buy";
    EXPECT_TRUE(Profile().Data().skinsMenuOpenedAfterNewSkin);
    menu->OnCloseClick();
    // The horns and the locked skin are unchanged, so the flag set by the first opening is all
    // that prevents a second jump.
    menu = Open(false);
    EXPECT_EQ(menu->CurrentSkin()->ID(), 32);
}

TEST_F(SkinsMenuTest, UseStoresTheSkinAndCloseOrEscapeStoresNothing) {
    SkinsMenu2* menu = Open();
    ASSERT_NE(menu, nullptr);
    // Skin 1 is already owned, so closing stores nothing even where USE would have.
    Select(menu, 1);
    menu->OnCloseClick();
    EXPECT_EQ(Start().Data().skin, 32);
    StartRegistered().Data().skinsMenuOpenedAfterNewSkin = true;
    menu = Open();
    Select(menu, 0);
    Engine::Input::QueueKey(Engine::Key::Escape, true);
    Step();
    // The release gets a frame of its own, so Escape is no longer held when the menu is opened
    // again.
    Engine::Input::QueueKey(Engine::Key::Escape, false);
    Step();
    EXPECT_EQ(screens.shown, (std::vector<std::string>{"main", "main"}));
    EXPECT_EQ(Profile().Data().skin, 32);

    menu = Open();
    Select(menu, 3);  // locked: nothing stored
    // The button is hidden for a locked skin, so the method is called directly to show that it
    // refuses by itself.
    menu->OnUseSkinClick();
    EXPECT_EQ(Profile().Data().skin, 32);
    Select(menu, 1);
    menu->OnUseSkinClick();
    EXPECT_EQ(Start().Data().skin, 1);
    EXPECT_EQ(Arena::GameSessionParams::skin, 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "[SkinsMenu2] Skin: 1"), 1u);
    EXPECT_EQ(screens.shown.back(), "main");
}

TEST_F(SkinsMenuTest, UsingAnotherSkinCountsAChangeAndWinsTheSkinChangeHat) {
    auto content = ChallengeContent::ReadHatChallenges(ShippedContent("HatChallenges"));
    ASSERT_TRUE(content.set) << content.error;
    // Inactive until it has its challenges and is registered; SetActive below then starts it with
    // both in place.
    Engine::SceneObject* object = Engine::SceneObject::Create("HatChallenges", nullptr, false);
    auto* hats = object->AddComponent<HatChallengesManager>();
    // The manager is given a bare pointer, so content has to live until the object is destroyed at
    // the end of the test.
    hats->SetChallengesData(content.set.get());
    const int layer = ::ServiceLocator::GetUniqueBinderLayer();
    ::ServiceLocator::Hub()->RegisterService(Engine::TypeOf<HatChallengesManager>(), hats, layer);
    object->SetActive(true);
    Step();
    HatChallenge* flower = hats->GetById(SharedDataSystem::Challenges::Generated::HatChallenge::flower);
    ASSERT_NE(flower, nullptr);
    EXPECT_EQ(flower->GetFormattedProgress(), "0/1");

    SkinsMenu2* menu = Open();
    // Using the worn skin still leaves the menu, which is why it is opened again for the second
    // half.
    Select(menu, 32);  // the skin already worn: no change
    menu->OnUseSkinClick();
    EXPECT_EQ(SharedVars::Persistent::NumSkinChanges.Value(), 0);
    EXPECT_FALSE(flower->Achieved());

    menu = Open();
    Select(menu, 1);
    menu->OnUseSkinClick();
    EXPECT_EQ(SharedVars::Persistent::NumSkinChanges.Value(), 1);
    EXPECT_TRUE(flower->Achieved());
    EXPECT_EQ(hats->LastAchievedHat(), flower) << "queued for the main menu's new-hat popup";

    ::ServiceLocator::Hub()->UnregisterService(Engine::TypeOf<HatChallengesManager>(), layer);
    // Destroyed only after the hub has dropped its pointer to the manager.
    Engine::DestroyImmediate(object);
    // The next run has the skin, the indicator and the count.
    PlayerData& next = Start();
    EXPECT_EQ(next.Data().skin, 1);
    EXPECT_EQ(next.Data().hatsMenuIndicator, PlayerData::IndicatorState::Ready);
    EXPECT_EQ(SharedVars::Persistent::NumSkinChanges.Value(), 1);
    StartRegistered();
}

TEST_F(SkinsMenuTest, TheSkinsButtonsBadgeShowsWhileASkinIsAffordableAndTheMenuUnseen) {
    Engine::SceneObject* o = Engine::SceneObject::Create("SkinsButton", nullptr, true, true);
    auto* button = o->AddComponent<SkinsButton>();
    button->sign = Ui("Sign", o)->GetRectTransform();
    struct Row {
        int horns;
        bool seen;
        bool badge;
    };
    // 20 is the lowest price, so 19 shows no badge and exactly 20 does. The third row has the same
    // horns but a menu already seen; the last shows that clearing the flag brings the badge back.
    for (const Row row : {Row{19, false, false}, Row{20, false, true}, Row{20, true, false}, Row{100, false, true}}) {
        SetHorns(row.horns);
        Profile().Data().skinsMenuOpenedAfterNewSkin = row.seen;
        Step();
        EXPECT_EQ(button->sign->GetSceneObject()->ActiveSelf(), row.badge) << row.horns << (row.seen ? " seen" : "");
    }
    Engine::DestroyImmediate(o);
}

TEST_F(SkinsMenuTest, ACrashRightAfterAnUnlockWasSavedKeepsItOnceAndChargesOnce) {
    SetHorns(25);
    SkinsMenu2* menu = Open();
    ASSERT_NE(menu, nullptr);
    Select(menu, 2);
    // The child works on a copy of the memory but on the same profile file. Its purchase therefore
    // reaches the parent only through what was saved.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Engine::FileFaults::Plan plan;
        plan.pathPrefix = File();
        // Ends the child when the save has flushed its folder, before UnlockCoinsButton returns.
        // _exit skips destructors and exit handlers, which belong to the parent's run. Code 0
        // means that the save got this far; 3 means that the click returned without reaching it.
        plan.onCheckpoint = [](Engine::FileFaults::Checkpoint p) {
            if (p == Engine::FileFaults::Checkpoint::FolderFlushed) ::_exit(0);
        };
        Engine::FileFaults::Set(plan);
        menu->UnlockCoinsButton();
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the child ended right after its save";

    // The parent's own profile still holds 25 horns and no skin 2, so it is reloaded from the file
    // the child wrote.
    PlayerData& next = StartRegistered();
    EXPECT_EQ(next.Data().NumHorns(), 5);
    EXPECT_EQ(next.Data().unlockedSkins, (std::vector<int>{0, 1, 2}));
    // 5 + 40 makes 45, enough to pay 20 again, so an unchanged balance shows that ownership stops
    // the second purchase and not a lack of horns.
    next.Data().AddHorns(40);
    menu = Open();
    Select(menu, 2);
    menu->UnlockCoinsButton();  // already owned: nothing more
    EXPECT_EQ(next.Data().NumHorns(), 45);
    EXPECT_EQ(next.Data().unlockedSkins, (std::vector<int>{0, 1, 2}));
}

class SkinsMenuPreviewsTest : public SkinsMenuTest {
protected:
    SkinsMenuPreviewsTest() { previews = true; }
};

TEST_F(SkinsMenuPreviewsTest, OnlyTheSkinOnScreenSwingsAndTheOthersRelaxToAStraightLine) {
    SkinsMenu2* menu = Open();
    ASSERT_NE(menu, nullptr);
    Select(menu, 32);
    // Gives the snakes left aside time to relax from their full starting amplitude.
    Step(60);
    float selectedSwing = 0.0f;
    float othersSwing = 0.0f;
    for (const auto& data : menu->SkinsData()) {
        ASSERT_NE(data.snake.Get(), nullptr);
        ASSERT_EQ(data.snake->NumBodyPoints(), SkinsMenu2::SNAKE_LEN);
        const auto& body = data.snake->Body();
        float swing = 0.0f;
        for (int i = 0; i < SkinsMenu2::SNAKE_LEN; ++i) {
            // The wave goes to both sides of the middle line, so the largest distance counts,
            // whatever its sign.
            swing = std::max(swing, std::fabs(body[static_cast<std::size_t>(i)]->posX));
            // The points keep fixed heights 30 apart, from -130 for the first to 34 x 30 - 130 =
            // 890 for the last; the swing moves them sideways only.
            EXPECT_FLOAT_EQ(body[static_cast<std::size_t>(i)]->posY, i * 30.0f - 130.0f);
        }
        (data.skin->ID() == 32 ? selectedSwing : othersSwing) = std::max(data.skin->ID() == 32 ? selectedSwing : othersSwing, swing);
        EXPECT_EQ(data.snake->GetSceneObject()->Layer(), SkinsMenu2::PreviewLayer);
    }
    // Both values are maxima, the second over all the other snakes, so a single one that has not
    // relaxed fails the test.
    EXPECT_GT(selectedSwing, 5.0f);
    EXPECT_LT(othersSwing, 1.0f) << "relaxed from b^1.5 x 160 within a second";
}

// A played game leaves its world camera, the main one, loaded under the menu:
// the previews still stand on their slots in the view of the menu's own
// camera, as they do before any game.
TEST_F(SkinsMenuPreviewsTest, ThePreviewsStandOnTheirSlotsWithOrWithoutAGamesWorldCamera) {
    // The round without a world camera comes first; the second then opens the menu anew with that
    // camera already loaded.
    for (const bool worldCamera : {false, true}) {
        SCOPED_TRACE(worldCamera ? "a game's world camera is loaded" : "no other camera");
        Engine::SceneObject* world = nullptr;
        if (worldCamera) {
            world = Engine::SceneObject::Create("WorldCamera");
            // This tag is what makes it the camera that Camera::Main() returns, confirmed by the
            // ASSERT below.
            world->SetTag("MainCamera");
            auto* camera = world->AddComponent<Engine::Camera>();
            camera->SetOrthographic(true);
            camera->SetOrthographicSize(1440.0f);
            // Far from the origin and with a large view, so a preview placed by this camera would
            // miss its slot by much more than the 0.01 allowed.
            world->GetTransform()->SetPosition({2400.0f, -1800.0f, -10.0f});
            ASSERT_EQ(Engine::Camera::Main(), camera);
        }
        SkinsMenu2* menu = Open();
        ASSERT_NE(menu, nullptr);
        Step(3);
        ASSERT_FALSE(menu->SkinsData().empty());
        for (const auto& data : menu->SkinsData()) {
            ASSERT_NE(data.snake.Get(), nullptr);
            const Engine::Vector3 slot = data.slotTransform->Position();
            const Engine::Vector3 snake = data.snake->GetTransform()->Position();
            EXPECT_NEAR(snake.x, slot.x, 0.01f) << data.skin->ID();
            EXPECT_NEAR(snake.y, slot.y, 0.01f) << data.skin->ID();
        }
        menu->OnCloseClick();
        Settle();
        // Removed within the round, so no main camera is left behind for a later test.
        if (world != nullptr) Engine::DestroyImmediate(world);
    }
}

}  // namespace
}  // namespace Shell::Testing
