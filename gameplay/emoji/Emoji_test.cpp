/*
 * Drives the emoji spawner, popup, pop clip and picker through a running engine with fake snakes
 * and a fake world. The fixture builds a canvas, a pool, two templates and twelve unbound items;
 * each test then makes the spawner or widget it needs and advances frames with Step. Requests are
 * fired on the real signal or come from queued key presses, and results are read from the active
 * popups, the buttons and a recording listener. Signal listeners are shared state, so the hub is
 * reset before and after each test.
 */
#include "gameplay/emoji/Emoji.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena/world/WorldTestDoubles.h"
#include "content/emoji/EmojiContent.h"
#include "engine/anim/Animation.h"
#include "engine/core/Delegate.h"
#include "engine/input/Input.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestFont.h"
#include "framework/pooling/PoolManager.h"

namespace Gameplay {
namespace {

// A snake whose view a test switches.
class ViewSnake : public Arena::Testing::FakeSnake {
public:
    bool inView = true;
    bool InView() const override { return inView; }
    // Writes straight to the first body part, which is the head the popup follows, so the body
    // must not be empty.
    void MoveHead(float x, float y) {
        body.front()->posX = x;
        body.front()->posY = y;
    }
};

class EmojiTest : public Engine::Testing::EngineFixture {
protected:
    void Register(Engine::Runtime& runtime) override {
        Framework::ObjectPooling::PoolManager::RegisterStartupHooks(runtime);
    }
    void SetUp() override {
        // Made once per process, before the live count: the labels' font, the
        // pictures' white texture and the canvas material.
        Engine::Testing::UseBuildFont();
        Engine::Texture2D::WhiteTexture();
        Engine::Render::FrameRenderer::DefaultUIMaterial();
        EngineFixture::SetUp();
        Engine::SignalHub::Reset();
        pools = Engine::SceneObject::Create("Pools");
        pools->AddComponent<Framework::ObjectPooling::PoolManagerEngine>();
        // Twelve items are two more than the ten hotkeys, so a test can fill the keys exactly by
        // disabling two or run past them by disabling none.
        for (int i = 0; i < 12; ++i) {
            EmojiData::Item item;
            item.previewSpriteName = "emoji_" + std::to_string(i);
            data.emojis.push_back(item);
        }
        canvasObject = Engine::SceneObject::Create("Hud", nullptr, true, true);
        canvasObject->AddComponent<Engine::Canvas>();
        Step();  // the overlay canvas takes its place on the screen
        popupTemplate = Content::BuildEmojiPopupTemplate();
        buttonTemplate = Content::BuildEmojiButtonTemplate(nullptr);
    }
    void TearDown() override {
        Engine::DestroyImmediate(canvasObject);
        Engine::DestroyImmediate(pools);
        Engine::DestroyImmediate(popupTemplate);
        Engine::DestroyImmediate(buttonTemplate);
        // The tests subscribe lambdas that capture their own locals and never unsubscribe them;
        // the reset drops those before another test can fire the signal.
        Engine::SignalHub::Reset();
        EngineFixture::TearDown();
    }

    // The object stays inactive until the template is set, and activating it subscribes the
    // spawner.
    EmojiSpawner* MakeSpawner() {
        auto* o = Engine::SceneObject::Create("Spawner", canvasObject->GetTransform(), false, true);
        auto* s = o->AddComponent<EmojiSpawner>();
        s->emojiPopupTemplate = Engine::Ref<Engine::SceneObject>(popupTemplate);
        o->SetActive(true);
        return s;
    }
    EmojisWidget* MakeWidget() {
        auto* o = Engine::SceneObject::Create("Emojis", canvasObject->GetTransform(), false, true);
        auto* open = Engine::SceneObject::Create("Open", o->GetTransform(), true, true);
        auto* list = Engine::SceneObject::Create("List", o->GetTransform(), true, true);
        auto* w = o->AddComponent<EmojisWidget>();
        w->openListButtonGo = Engine::Ref<Engine::SceneObject>(open);
        w->emojisListContainer = Engine::Ref<Engine::RectTransform>(dynamic_cast<Engine::RectTransform*>(list->GetTransform()));
        w->emojiButtonTemplate = Engine::Ref<HudEmojiButton>(buttonTemplate->GetComponent<HudEmojiButton>());
        w->gameWorld = &world;
        w->emojiData = &data;
        // Activated last because Awake runs here: earlier it would look up the world and the data
        // in the registry, and CloseList would find no list or button to switch.
        o->SetActive(true);
        return w;
    }
    // The first step sees the key go down, the second sees it released. Without the release, a
    // later press of the same key would not count as a new one.
    void Press(Engine::Key key) {
        Engine::Input::QueueKey(key, true);
        Step();
        Engine::Input::QueueKey(key, false);
        Step();
    }

    EmojiData data;
    Arena::Testing::FakeGameWorld world;
    Engine::SceneObject* canvasObject = nullptr;
    Engine::SceneObject* pools = nullptr;
    Engine::SceneObject* popupTemplate = nullptr;
    Engine::SceneObject* buttonTemplate = nullptr;
};

TEST_F(EmojiTest, TheSpawnerListensWithOrderZeroOnlyWhileEnabled) {
    ViewSnake snake;
    std::vector<std::string> calls;
    EmojiSpawner* spawner = MakeSpawner();
    auto before = [&](const EmojiData::Item*, Arena::ISnake*) { calls.push_back("before " + std::to_string(spawner->ActivePopups().size())); };
    auto after = [&](const EmojiData::Item*, Arena::ISnake*) { calls.push_back("after " + std::to_string(spawner->ActivePopups().size())); };
    // Orders -1 and 1 bracket the spawner's 0, so the popup counts they record show that it ran
    // between them: 0 before, 1 after.
    SpawnHudEmojiSignal::Get().Subscribe(Engine::Delegate::Of(this, before, 1), -1);
    SpawnHudEmojiSignal::Get().Subscribe(Engine::Delegate::Of(this, after, 2), 1);
    SpawnHudEmojiSignal::Get().Fire(&data.emojis[0], &snake);
    EXPECT_EQ(calls, (std::vector<std::string>{"before 0", "after 1"}));

    spawner->SetEnabled(false);
    SpawnHudEmojiSignal::Get().Fire(&data.emojis[0], &snake);
    // The popup from the first request stays, and the second adds none. No frame is stepped in
    // this test, so no popup can run out and change the counts.
    EXPECT_EQ(spawner->ActivePopups().size(), 1u);
    spawner->SetEnabled(true);
    SpawnHudEmojiSignal::Get().Fire(&data.emojis[0], &snake);
    EXPECT_EQ(spawner->ActivePopups().size(), 2u);
    // The two recording lambdas and the spawner.
    EXPECT_EQ(SpawnHudEmojiSignal::Get().ListenerCount(), 3u);  // subscribed once, not twice
    spawner->Initialize();
    EXPECT_TRUE(spawner->ActivePopups().empty());
}

TEST_F(EmojiTest, APopupFollowsTheHeadVanishesWhenItsSnakeLeavesTheViewAndStaysWhenItDies) {
    EmojiSpawner* spawner = MakeSpawner();
    ViewSnake leaving;
    ViewSnake dying;
    leaving.MoveHead(100, 50);
    dying.MoveHead(-40, 20);
    SpawnHudEmojiSignal::Get().Fire(&data.emojis[1], &leaving);
    SpawnHudEmojiSignal::Get().Fire(&data.emojis[2], &dying);
    ASSERT_EQ(spawner->ActivePopups().size(), 2u);
    // Popups are appended in the order they were fired, so index 1 belongs to the second request.
    EmojiPopup* overDying = spawner->ActivePopups()[1];
    // Overlay canvas without a camera: canvas positions are the head's.
    EXPECT_FLOAT_EQ(overDying->GetTransform()->Position().x, -40.0f);

    dying.MoveHead(-30, 25);
    Step();
    EXPECT_FLOAT_EQ(overDying->GetTransform()->Position().x, -30.0f);
    EXPECT_FLOAT_EQ(overDying->GetTransform()->Position().y, 25.0f);

    // Both snakes change before one step, so a single ProcessPopups pass has to remove one popup
    // and keep the other.
    leaving.inView = false;  // long before the pop animation ends
    dying.isDead = true;
    // A far jump after death: a popup that still followed would land at 500 instead of keeping -30
    // from the last step alive.
    dying.MoveHead(500, 500);
    Step();
    ASSERT_EQ(spawner->ActivePopups().size(), 1u);
    // The popup at index 0 was removed and the last one moved into its slot.
    EXPECT_EQ(spawner->ActivePopups()[0], overDying);
    EXPECT_FLOAT_EQ(overDying->GetTransform()->Position().x, -30.0f);

    // The pop lasts 2 s; then the last popup goes too.
    Step(130);
    EXPECT_TRUE(spawner->ActivePopups().empty());
}

TEST_F(EmojiTest, ThePopClipPopsHoldsThenRisesAndFades) {
    const auto clip = MakeEmojiPopClip();
    EXPECT_FLOAT_EQ(clip->Length(), 2.0f);
    Engine::SceneObject* copy = Engine::Instantiate(popupTemplate);
    copy->SetActive(true);
    auto* popup = copy->GetComponent<EmojiPopup>();
    const Engine::Transform* content = copy->GetTransform()->Find("Content");
    struct Key {
        float t, scale, y, alpha;
    };
    for (const Key& k : {Key{0.0f, 0.0f, 0.0f, 1.0f}, Key{0.15f, 1.15f, 0.0f, 1.0f}, Key{0.25f, 1.0f, 0.0f, 1.0f},
                         Key{1.6f, 1.0f, 0.0f, 1.0f}, Key{2.0f, 1.0f, 30.0f, 0.0f}}) {
        // Sampled at the key times themselves, so the expected values do not depend on how the
        // curve runs between keys.
        clip->SampleAt(*copy, k.t);
        EXPECT_NEAR(content->LocalScale().x, k.scale, 1e-4f) << k.t;
        EXPECT_NEAR(content->LocalPosition().y, k.y, 1e-4f) << k.t;
        // The alpha track reaches the image through the popup's SetAnimatedFloat, so this checks
        // that route as well as the curve.
        EXPECT_NEAR(popup->emojiImage.Get()->GetColor().a, k.alpha, 1e-4f) << k.t;
    }
    // The copy was made without a parent, so TearDown's objects do not take it along.
    Engine::DestroyImmediate(copy);
}

TEST_F(EmojiTest, HotkeyLabelsNameTheKeyOfEachShownButtonAndItemsPastTenGetNone) {
    // Twelve less two leaves ten shown items, one for each key, with gaps in the data but none in
    // the labels.
    data.emojis[1].enabled = false;
    data.emojis[4].enabled = false;
    EmojisWidget* w = MakeWidget();
    Step();  // Start builds the list
    ASSERT_EQ(w->AvailableEmojis().size(), 10u);
    const std::vector<std::string> labels = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
    for (std::size_t k = 0; k < w->Buttons().size(); ++k) {
        EXPECT_EQ(w->Buttons()[k]->hotkeyText.Get()->GetText(), labels[k]) << "button " << k;
    }
    EXPECT_EQ(w->AvailableEmojis()[1], &data.emojis[2]);  // the disabled one is not shown

    data.emojis[1].enabled = true;
    data.emojis[4].enabled = true;
    // The first widget built its list once and keeps its ten buttons; a new one is needed to show
    // all twelve.
    EmojisWidget* all = MakeWidget();
    Step();
    ASSERT_EQ(all->Buttons().size(), 12u);
    EXPECT_EQ(all->Buttons()[9]->hotkeyText.Get()->GetText(), "0");
    // Positions 10 and 11 lie past the ten-entry key table, so the label is an empty string.
    EXPECT_EQ(all->Buttons()[10]->hotkeyText.Get()->GetText(), "");
    EXPECT_EQ(all->Buttons()[11]->hotkeyText.Get()->GetText(), "");
}

TEST_F(EmojiTest, NumberKeysPickOnlyWhileTheListIsOpenAndWithoutAPlayerOnlyClose) {
    // Shifts the shown items by one against the data, so a key that used the data index would send
    // the wrong item: Digit2 is shown index 1, which is emojis[2].
    data.emojis[0].enabled = false;
    std::vector<const EmojiData::Item*> sent;
    SpawnHudEmojiSignal::Get().Subscribe(
        Engine::Delegate::Of(this, [&](const EmojiData::Item* item, Arena::ISnake*) { sent.push_back(item); }));
    // Without a keyboard the widget's Update returns before it looks at any key.
    Engine::Input::AddKeyboard();
    EmojisWidget* w = MakeWidget();
    Step();
    EXPECT_FALSE(w->ListOpened());
    EXPECT_FALSE(w->emojisListContainer.Get()->GetSceneObject()->ActiveSelf());

    Press(Engine::Key::Digit2);  // closed: nothing
    EXPECT_TRUE(sent.empty());

    Press(Engine::Key::E);
    EXPECT_TRUE(w->ListOpened());
    EXPECT_FALSE(w->openListButtonGo.Get()->ActiveSelf());
    Press(Engine::Key::Digit2);  // no player: the list closes, nothing is sent
    EXPECT_FALSE(w->ListOpened());
    EXPECT_TRUE(sent.empty());

    // The widget asks the world for the player at each pick, so a snake created after the list was
    // built still counts.
    world.CreatePlayerSnake(0.0f, false, {0, 0}, 0.0f, nullptr);
    Press(Engine::Key::E);
    Press(Engine::Key::Digit2);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], &data.emojis[2]);  // the second shown item
    EXPECT_TRUE(w->openListButtonGo.Get()->ActiveSelf());

    // A click does the same as its key.
    w->OnOpenListClick();
    // Button 0 carries the first enabled item, emojis[1], because emojis[0] is disabled.
    w->Buttons()[0]->button.Get()->onClick.Invoke();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], &data.emojis[1]);
    Engine::Input::RemoveKeyboard();
}

}  // namespace
}  // namespace Gameplay
