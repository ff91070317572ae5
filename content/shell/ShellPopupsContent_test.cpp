// The shipped popups: the states list names templates that exist, and their
// buttons reach the popups' handlers.
#include "content/shell/ShellPopupsContent.h"

#include <gtest/gtest.h>

#include "arena/legacy/Snake.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/io/Files.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestFont.h"
#include "framework/FrameworkStartup.h"
#include "sdk/portals/SN.h"
#include "shell/AdManager.h"
#include "shell/NotificationPopup.h"
#include "shell/PreloadingAdsPopup.h"
#include "shell/RewardedConfirmationPopup.h"
#include "shell/ShellServices.h"
#include "shell/menu/ShopPopup.h"
#include "shell/skins/SkinsDb.h"
#include "shell/skins/SkinsMenu2.h"
#include "framework/services/ServiceLocator.h"
#include "ui/ScrollSnap.h"
#include "shell/terms/TermService.h"
#include "shell/terms/TermText.h"
#include "states/GameStateManager.h"

namespace Content {
namespace {

using Framework::States::GameStateManager;

// Without SA_SOURCE_DIR the path is taken from the working directory: "content/terms" becomes
// "./content/terms", so the tests then have to be started in the source root.
std::string Source(const std::string& path) {
    const char* root = std::getenv("SA_SOURCE_DIR");
    return std::string(root != nullptr ? root : ".") + "/" + path;
}

// Runs the popups on the shipped states list and terms with a new state manager for each test. The
// tests open a popup through its state data, call Settle, and then look at the instance the
// manager reports.
class ShellPopupsContentTest : public Engine::Testing::EngineFixture {
protected:
    void Register(Engine::Runtime& rt) override {
        Framework::RegisterStartupHooks(rt);
        Shell::RegisterStartupHooks(rt);
        GameStateManager::ReInitStatic();
        // A null font is enough here: the labels still hold their text, which is what the tests
        // read.
        RegisterShellPopupTemplates(nullptr);
        // The list is read when the settings are asked for, not at this point. The check inside
        // has to be an EXPECT, because a fatal ASSERT returns without a value and this lambda must
        // return the asset.
        Engine::Resources::RegisterSettings("GameStatesList", [] {
            auto list = std::make_unique<Framework::States::GameStatesListSO>();
            const std::string file = Source("content/settings/GameStatesList.json");
            Framework::States::GameStatesListSO::ReadSettings(*list, Engine::ReadText(file).text, file);
            EXPECT_EQ(list->loadError, "");
            return std::unique_ptr<Engine::SettingsAsset>(list.release());
        });
    }
    void SetUp() override {
        // Made once for the process: before the live-object count is taken.
        Engine::Testing::UseBuildFont();
        Engine::Texture2D::WhiteTexture();
        Engine::Render::FrameRenderer::DefaultUIMaterial();
        EngineFixture::SetUp();
        Shell::TermService::ResetStatic();
        // Fatal on purpose: the tests compare translated texts, and when SetUp fails this way the
        // test body is not run.
        ASSERT_TRUE(Shell::TermService::LoadFolder(Source("content/terms")));
        // Created inactive and switched on only once the manager component is in place, so that
        // activation finds it there.
        Engine::SceneObject* object = Engine::SceneObject::Create("GameStateManager", nullptr, false);
        manager = object->AddComponent<Framework::States::GameStateManagerEngine>();
        object->SetActive(true);
    }
    // The statics of the terms and the state manager outlive a test, so they are cleared here,
    // before the engine fixture goes down, and cannot leak into the next test.
    void TearDown() override {
        Shell::TermService::ResetStatic();
        GameStateManager::ReInitStatic();
        EngineFixture::TearDown();
    }
    // Opening and closing go through the manager's queue, so their result can be checked only once
    // the queue is empty and the manager is idle. The 30 bounds the wait, and one more step runs
    // after it.
    void Settle() {
        StepUntil([] { return GameStateManager::WaitingQueue().empty() && !GameStateManager::Instance()->Busy(); }, 30);
        Step();
    }
    static std::string LabelOf(Engine::SceneObject* button) {
        std::vector<Engine::Text*> texts;
        button->GetComponentsInChildren(texts, true);
        return texts.empty() ? std::string("<none>") : texts.front()->GetText();
    }
    // Not owned: the component belongs to its scene object. A test that destroys that object has
    // to store the new manager here.
    Framework::States::GameStateManager* manager = nullptr;
};

TEST_F(ShellPopupsContentTest, TheNotificationBoxOpensFromItsTemplateAndItsOkButtonClosesIt) {
    // The first flag is for the loader and the second for the OK button: false and true here leave
    // the loader hidden and the button usable.
    Shell::NotificationPopup::Show("No internet connection", false, true);
    Settle();
    auto* popup = GameStateManager::GetFirstStateInstanceOfType<Shell::NotificationPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->message->GetText(), "No internet connection");
    EXPECT_EQ(LabelOf(popup->buttonOk.Get()), "OK");
    EXPECT_FALSE(popup->loadingAnimation->ActiveSelf());
    // The handler is invoked directly, without a pointer event, so this covers the wiring and not
    // whether the button can be hit on the screen.
    popup->buttonOk->GetComponent<Engine::Button>()->onClick.Invoke();
    Settle();
    EXPECT_EQ(GameStateManager::StackSize(), 0);

    // Opened again, the same object: the button still closes it once.
    Shell::NotificationPopup::Show("again", true, true);
    Settle();
    // Looked up again instead of kept from the first opening, so the check rests on what the
    // manager holds now.
    popup = GameStateManager::GetFirstStateInstanceOfType<Shell::NotificationPopup>();
    ASSERT_NE(popup, nullptr);
    popup->buttonOk->GetComponent<Engine::Button>()->onClick.Invoke();
    Settle();
    EXPECT_EQ(GameStateManager::StackSize(), 0);
}

TEST_F(ShellPopupsContentTest, TheQuestionsButtonsAnswerAndTheAdvertOverlayComesAndGoes) {
    // One round answers with the watch button and one with the close button. Both must empty the
    // stack, which also gives the second round a clean start.
    for (const bool watch : {true, false}) {
        Shell::RewardedConfirmationPopup::BuildStateData()->ShowTyped([](const auto& info) {
            // The name in braces is replaced by its translation and the two numbers fill the
            // places in it, giving "Watched 2 of 5" below.
            info.State()->InitPopup("{ASK_WATCH_REWARDED_FOR_SKIN}", 2, 5);
        });
        Settle();
        auto* popup = GameStateManager::GetFirstStateInstanceOfType<Shell::RewardedConfirmationPopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->message->GetText(), "Watch a video to unlock this skin? Watched 2 of 5");
        EXPECT_EQ(LabelOf(popup->watchButton->GetSceneObject()), "Watch");
        (watch ? popup->watchButton : popup->closeButton)->onClick.Invoke();
        Settle();
        EXPECT_EQ(GameStateManager::StackSize(), 0);
    }

    // The default portal's adverts report an interstitial as shown at once.
    ExpectError("[SocialNetwork] Couldn't find SocialSettings in the resources: the settings asset belongs in the "
                "resources folder as \"SocialSettings\". Starting the default platform with its default modules.");
    // This call logs the error announced above, so the expectation has to be set before it.
    SNLibrary::SN::Initialize(nullptr);
    // Starts false, so it can turn true only if the callback ran and reported the advert as shown.
    bool answered = false;
    Shell::AdManager::ShowInterstitial([&answered](bool shown) { answered = shown; });
    Step();
    Settle();
    EXPECT_TRUE(answered);
    EXPECT_TRUE(Shell::AdManager::LastInterstitialAdsShown());
    EXPECT_EQ(GameStateManager::StackSize(), 0);
}

TEST_F(ShellPopupsContentTest, TheShopOpensFromItsTemplateWithItsPriceLabelAndTheHelpText) {
    ASSERT_TRUE(Shell::ShopPopup::BuildStateData(nullptr)->Show());
    Settle();
    auto* shop = GameStateManager::GetFirstStateInstanceOfType<Shell::ShopPopup>();
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(shop->freeCoinsButton.Get(), nullptr);
    // The builder leaves this label empty, so the text shows that the button's component found its
    // label and filled it.
    EXPECT_EQ(shop->freeCoinsButton->numHornsText->GetText(), "+10");
    EXPECT_TRUE(shop->freeCoinsButton->button->IsEnabled()) << "no cool-down without a profile";
    EXPECT_TRUE(shop->freeCoinsButton->activeButtonBadge->ActiveSelf());
    EXPECT_FALSE(shop->freeCoinsButton->timerBadge->ActiveSelf());
    std::vector<Engine::Text*> texts;
    shop->GetSceneObject()->GetComponentsInChildren(texts, true);
    // The help label is stored in no field of the shop, so the test searches the texts below the
    // popup for the translated term.
    bool help = false;
    for (Engine::Text* t : texts) help = help || t->GetText() == Shell::TermService::GetTranslation("HORNS_HELP");
    EXPECT_TRUE(help);
    EXPECT_NE(shop->closeButton.Get(), nullptr);
}

TEST_F(ShellPopupsContentTest, TheSkinsMenuOpensFromItsTemplateWithASlotAndAPreviewPerSkin) {
    auto db = std::make_unique<Shell::SkinsDb>();
    ASSERT_TRUE(Engine::Json::ReadOver(Engine::ReadText(Source("content/settings/SkinsDb.json")).text, *db).Ok());
    // The database is made by hand here, so its init step is called by hand too, after the JSON
    // has been read and before the service is registered.
    db->OnInit();
    // The same layer number is used to register and to unregister, so the test takes out the entry
    // it put in.
    const int layer = ::ServiceLocator::GetUniqueBinderLayer();
    ::ServiceLocator::Hub()->RegisterService(Engine::TypeOf<Shell::SkinsDb>(), db.get(), layer);
    ASSERT_TRUE(Shell::SkinsMenu2::BuildStateData(false, false)->Show());
    Settle();
    Step(3);
    auto* menu = GameStateManager::GetFirstStateInstanceOfType<Shell::SkinsMenu2>();
    ASSERT_NE(menu, nullptr);
    // A fixed count that goes with the shipped SkinsDb.json: adding or removing a skin there means
    // changing it here.
    ASSERT_EQ(menu->SkinsData().size(), 11u);
    for (const auto& data : menu->SkinsData()) {
        EXPECT_NE(data.slot.Get(), nullptr);
        EXPECT_NE(data.snake.Get(), nullptr);
    }
    EXPECT_EQ(menu->useButtonText->GetText(), "Use");
    EXPECT_TRUE(menu->useButton->ActiveSelf()) << "before the portal is up every skin is unlocked";
    EXPECT_TRUE(menu->hatsButton->ActiveSelf());
    // The order matters: the state stack is reset first, then the service is unregistered and the
    // menu destroyed, and the database goes last because the hub was given a plain pointer to it
    // and the menu shows its skins.
    GameStateManager::ReInitStatic();
    ::ServiceLocator::Hub()->UnregisterService(Engine::TypeOf<Shell::SkinsDb>(), layer);
    Engine::DestroyImmediate(menu->GetSceneObject());
    db.reset();
}

// Every preview of the skins menu's template is drawn inside its own slot, its
// head in the slot's lower half, on a wide and on a tall screen, with the
// carousel at its start and at its end (where the skins without a texture are
// drawn as sprites): each piece the preview camera draws lies within the slot
// it stands on, and each skin's body fills the same share of its slot on both
// screens.
TEST_F(ShellPopupsContentTest, TheSkinsMenuPreviewsStayInsideTheirSlotsOnWideAndTallScreens) {
    auto db = std::make_unique<Shell::SkinsDb>();
    ASSERT_TRUE(Engine::Json::ReadOver(Engine::ReadText(Source("content/settings/SkinsDb.json")).text, *db).Ok());
    db->OnInit();
    const int layer = ::ServiceLocator::GetUniqueBinderLayer();
    ::ServiceLocator::Hub()->RegisterService(Engine::TypeOf<Shell::SkinsDb>(), db.get(), layer);
    struct Shape {
        int width, height;
    };
    // The lower left and upper right corner of a slot in world space.
    struct Slot {
        Engine::Vector3 min, max;
    };
    // Entry 0 is the wide screen and entry 1 the tall one, in the order of the loop below.
    std::vector<std::map<int, float>> shares;  // per screen: skin index to its body's height over its slot's
    for (const Shape shape : {Shape{1280, 720}, Shape{720, 1280}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        // Set before the menu opens, so that the menu is laid out for this shape from the start.
        Engine::Screen::SetSize(shape.width, shape.height);
        ASSERT_TRUE(Shell::SkinsMenu2::BuildStateData(false, false)->Show());
        Settle();
        auto* menu = GameStateManager::GetFirstStateInstanceOfType<Shell::SkinsMenu2>();
        ASSERT_NE(menu, nullptr);
        // The reference stays valid for the whole round, since the vector grows again only when
        // the next screen begins.
        std::map<int, float>& share = shares.emplace_back();
        const int last = static_cast<int>(menu->SkinsData().size()) - 1;
        for (const int item : {0, last}) {
            SCOPED_TRACE("carousel at " + std::to_string(item));
            menu->scrollSnap->SwitchItemFast(item);
            // Gives the previews a few frames to follow the carousel's jump before anything is
            // measured.
            Step(3);
            // Collected anew after each jump, because scrolling moves the slots in world space.
            // The order follows SkinsData, so slots[i] belongs to skin i, and the body check below
            // relies on that.
            std::vector<Slot> slots;
            for (const auto& data : menu->SkinsData()) {
                const auto corners = data.slotTransform->GetWorldCorners();  // from the bottom left, clockwise
                slots.push_back({corners[0], corners[2]});
            }
            // Looks at x alone: a piece that sticks out above or below still finds its slot and
            // then fails the height check with its name. A point in a gap between slots gives
            // null.
            auto SlotAt = [&slots](float x) -> const Slot* {
                for (const Slot& s : slots) {
                    if (x >= s.min.x && x <= s.max.x) return &s;
                }
                return nullptr;
            };
            // The previews' camera works in screen pixels, so this allows half a pixel of
            // rounding.
            constexpr float kTolerance = 0.5f;
            int pieces = 0;
            for (const Engine::Renderer* r : Engine::Renderer::All()) {
                // The registry holds renderers of the whole scene; only those that would draw now
                // and lie on the preview layer count.
                if (!r->ShouldDraw() || r->GetSceneObject()->Layer() != Shell::SkinsMenu2::PreviewLayer) continue;
                const Engine::Bounds b = r->GetBounds();
                const std::string name = r->GetSceneObject()->Name();
                // The centre decides the slot, so a piece that reaches over an edge is measured
                // against the slot it mostly covers and fails there.
                const Slot* slot = SlotAt(b.center.x);
                // Fatal, since the lines below read through this pointer.
                ASSERT_NE(slot, nullptr) << name << " at x " << b.center.x << " stands on no slot";
                EXPECT_GE(b.min().x, slot->min.x - kTolerance) << name;
                EXPECT_LE(b.max().x, slot->max.x + kTolerance) << name;
                EXPECT_GE(b.min().y, slot->min.y - kTolerance) << name << ": below its slot";
                EXPECT_LE(b.max().y, slot->max.y + kTolerance) << name << ": above its slot";
                ++pieces;
            }
            int shown = 0;
            bool textureless = false;
            for (std::size_t i = 0; i < menu->SkinsData().size(); ++i) {
                const auto& data = menu->SkinsData()[i];
                const Arena::Snake* snake = data.snake.Get();
                ASSERT_NE(snake, nullptr);
                // Previews that are switched off are skipped; the check for at least three after
                // the loop keeps this from passing with nothing looked at.
                if (!snake->GetSceneObject()->ActiveInHierarchy()) continue;
                ++shown;
                textureless = textureless || !data.skin->textured;
                // Head and tail are compared below, and with a single point there would be no
                // length between them.
                ASSERT_GT(snake->numRenderPoints(), 1) << "skin " << i;
                // Taken by index and not by position, so a snake is held against its own slot and
                // not against whichever one it happens to lie over.
                const Slot& slot = slots[i];
                const Engine::Transform* t = snake->GetTransform();
                const Engine::Vector2 head = snake->RenderPoints()[0].pos;
                const Engine::Vector2 tail = snake->tailRender().pos;
                // The render points are local to the snake, so both ends are brought into world
                // space, where the slot corners are.
                const Engine::Vector3 headAt = t->TransformPoint({head.x, head.y, 0.0f});
                const Engine::Vector3 tailAt = t->TransformPoint({tail.x, tail.y, 0.0f});
                // Upwards is positive. The template puts the head 130 under the middle of a
                // 420-unit slot, so it lies about 80 above the bottom edge, well under the middle
                // at 210.
                EXPECT_LT(headAt.y, (slot.min.y + slot.max.y) * 0.5f) << "the head of skin " << i << " in the lower half";
                EXPECT_GT(headAt.y, slot.min.y) << "skin " << i;
                EXPECT_LT(tailAt.y, slot.max.y) << "the tail of skin " << i << " below the slot's top edge";
                // Dividing by the slot's height cancels the screen's scale: a body of 270 units in
                // a 420-unit slot gives about 0.64 on either shape. A skin seen at both carousel
                // ends keeps the later value.
                share[static_cast<int>(i)] = (tailAt.y - headAt.y) / (slot.max.y - slot.min.y);
            }
            EXPECT_GE(shown, 3);
            // A lower bound only: a body may be drawn in several pieces, but fewer pieces than
            // active previews means that some are not drawn.
            EXPECT_GE(pieces, shown) << "every preview on screen is drawn by the preview camera";
            if (item == last) {
                EXPECT_TRUE(textureless) << "the carousel's end shows a skin without a texture";
            }
        }
        // The next screen opens the menu anew, over a new state stack.
        GameStateManager::ReInitStatic();
        Engine::DestroyImmediate(menu->GetSceneObject());
        // The old manager's object goes as well, and the field is pointed at the new one, so
        // nothing from the wide screen carries over and the field does not dangle.
        Engine::DestroyImmediate(manager->GetSceneObject());
        Engine::SceneObject* object = Engine::SceneObject::Create("GameStateManager", nullptr, false);
        manager = object->AddComponent<Framework::States::GameStateManagerEngine>();
        object->SetActive(true);
    }
    // Fatal, because both entries are indexed below.
    ASSERT_EQ(shares.size(), 2u);
    for (const auto& [skin, wide] : shares[0]) {
        // Checked before the subscript, which would otherwise insert a share of zero for a skin
        // that was not seen on the tall screen.
        ASSERT_TRUE(shares[1].count(skin)) << "skin " << skin;
        // The tolerance is on the share itself: 0.64 on the wide screen accepts roughly 0.59 to
        // 0.69 on the tall one.
        EXPECT_NEAR(wide, shares[1][skin], 0.05f) << "skin " << skin << " keeps its length against its slot";
    }
    ::ServiceLocator::Hub()->UnregisterService(Engine::TypeOf<Shell::SkinsDb>(), layer);
    // Released only after the service is unregistered and the menus of both rounds are destroyed.
    db.reset();
}

}  // namespace
}  // namespace Content
