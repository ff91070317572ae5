// The score widget's texts and animations, and the heading arrow.
#include "shell/hud/PlayerScoreWidget.h"

#include <gtest/gtest.h>

#include <string>

#include "arena/snake/ComboManager.h"
#include "arena/snake/GameplaySignals.h"
#include "arena/world/GameWorldSignals.h"
#include "engine/core/Event.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "shell/hud/HudTestSupport.h"

namespace Shell {
namespace {

// The table covers the named range 2 to 10 and both sides of it, so 1, 0 and -4 must take the same
// "Unreal" form as 11 and 250.
TEST(ComboTexts, ExactlyAsTheGameWritesThem) {
    struct Case {
        int n;
        const char* text;
    };
    const Case cases[] = {
        {2, "22Double COMBO"},    {3, "333Triple COMBO"},   {4, "4Quadruple COMBO"}, {5, "5Quintuple COMBO"},
        {6, "6Sextuple COMBO"},   {7, "7Septuple COMBO"},   {8, "8octuple COMBO"},   {9, "9Nonuple COMBO"},
        {10, "10Decuple COMBO"},  {1, "Unreal COMBO x1"},   {11, "Unreal COMBO x11"}, {0, "Unreal COMBO x0"},
        {-4, "Unreal COMBO x-4"}, {250, "Unreal COMBO x250"},
    };
    std::string buffer;
    // One buffer serves the whole table. A returned view may point into it, so each text is
    // compared before the next call writes over it.
    for (const Case& c : cases) EXPECT_EQ(PlayerScoreWidget::FoodComboText(c.n, buffer), c.text) << c.n;
    EXPECT_EQ(PlayerScoreWidget::MoneyComboText(3, buffer), "x3 $");
    EXPECT_EQ(PlayerScoreWidget::MoneyComboText(12, buffer), "x12 $");
}

// A player snake with a combo manager and a weight event of its own.
class ComboSnake : public Testing::RankedSnake {
public:
    // The fraction in 12.7 tells flooring from rounding: the widget must show "12", while rounding
    // would give "13".
    ComboSnake() : RankedSnake("Me", 12.7f, true) {}
    Arena::ComboManager combo{this};
    // Listeners land in a real event, so a test can fire a weight change by hand and count who is
    // still listening.
    WeightChangedEvent onWeight;
    Arena::ComboManager& GetComboManager() override { return combo; }
    void AddOnWeightChanged(WeightChangedEvent::Listener l) override { onWeight.Add(std::move(l)); }
    void RemoveOnWeightChanged(const WeightChangedEvent::Listener& l) override { onWeight.Remove(l); }
};

class PlayerScoreWidgetTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        world.playerSnake = &player;
        Engine::SceneObject* o = Engine::SceneObject::Create("Score", nullptr, false, true);
        widget = o->AddComponent<PlayerScoreWidget>();
        widget->SetGameWorld(&world);
        // With a single highlight colour the tint is red whichever entry gets picked.
        widget->gotScoreHighlightColors = {Engine::Color::Red()};
        // Both colour keys are blue, so a colour sampled anywhere along the gradient has b = 1 and
        // the tests need not know the sampling point.
        widget->comboColors = Engine::Gradient({{Engine::Color::Blue(), 0.0f}, {Engine::Color::Blue(), 1.0f}}, {});
        widget->scoreText = Text(o, "ScoreText");
        widget->combo2XPopup = Text(o, "Combo2");
        widget->combo3XPopup = Text(o, "Combo3");
        widget->moneyComboPopup = Text(o, "Money");
        // Activation comes last because enabling already runs the session start, which reads the
        // world and writes to the texts linked above.
        o->SetActive(true);
    }
    static Engine::Ref<Engine::Text> Text(Engine::SceneObject* parent, const char* name) {
        Engine::SceneObject* o = Engine::SceneObject::Create(name, parent->GetTransform(), false, true);
        return Engine::Ref<Engine::Text>(o->AddComponent<Engine::Text>());
    }
    static float Alpha(const Engine::Ref<Engine::Text>& t) { return t.Get()->GetColor().a; }

    Testing::HudWorld world;
    ComboSnake player;
    PlayerScoreWidget* widget = nullptr;
};

TEST_F(PlayerScoreWidgetTest, ShowsTheWholeScoreAndPunchesItWhenThePlayerGrows) {
    // FakeGameWorld plays: enabling ran the session start at once.
    EXPECT_EQ(widget->scoreText.Get()->GetText(), "12");
    EXPECT_TRUE(widget->combo3XPopup.Get()->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(Alpha(widget->combo2XPopup), 0.0f);
    EXPECT_EQ(Alpha(widget->moneyComboPopup), 0.0f);

    Engine::Transform* t = widget->scoreText.Get()->GetTransform();
    // The snake's own weight and the event's score are set to the same value, so the check holds
    // whichever of the two the widget reads.
    player.weight = 20.4f;
    player.onWeight(&player, 20.4f, false);
    EXPECT_EQ(widget->scoreText.Get()->GetText(), "20");
    EXPECT_FLOAT_EQ(t->LocalScale().x, 1.0f) << "losing weight: no punch";

    player.weight = 31.9f;
    player.onWeight(&player, 31.9f, true);
    EXPECT_EQ(widget->scoreText.Get()->GetText(), "31");
    EXPECT_FLOAT_EQ(t->LocalScale().x, 1.5f) << "grown: from 1.5 times the size";
    EXPECT_EQ(widget->scoreText.Get()->GetColor(), Engine::Color::Red());
    // 15 frames outlast the default gotScoreAnimDuration of 0.2 s, so size and colour must be back
    // at rest.
    Step(15);  // 0.25 s
    EXPECT_FLOAT_EQ(t->LocalScale().x, 1.0f);
    EXPECT_EQ(widget->scoreText.Get()->GetColor(), Engine::Color::White());

    // A second growth in the middle of the first completes it and starts again.
    player.onWeight(&player, 31.9f, true);
    // Three frames are 0.05 s, well inside the 0.2 s punch, so the next growth arrives while the
    // text is still enlarged.
    Step(3);
    player.onWeight(&player, 31.9f, true);
    // Exactly 1.5 shows that the second punch starts from the resting size. Multiplying the
    // half-shrunk scale would give more than 1.5.
    EXPECT_FLOAT_EQ(t->LocalScale().x, 1.5f);

    player.isDead = true;
    // The weight changes along with the death, so a widget that ignored isDead would show "99"
    // here.
    player.weight = 99.0f;
    player.onWeight(&player, 99.0f, true);
    EXPECT_EQ(widget->scoreText.Get()->GetText(), "31") << "a dead player's score stays";
}

TEST_F(PlayerScoreWidgetTest, ComboCallOutsGoToTheirPopUpsAndVanish) {
    Arena::FoodComboSignal::Get().Fire(2);
    EXPECT_EQ(widget->combo2XPopup.Get()->GetText(), "22Double COMBO");
    EXPECT_EQ(Alpha(widget->combo2XPopup), 1.0f);
    // The empty text shows that a double goes to the first pop-up alone.
    EXPECT_EQ(widget->combo3XPopup.Get()->GetText(), "");
    Step(6);
    EXPECT_EQ(Alpha(widget->combo2XPopup), 0.0f) << "faded over the combo window";

    // 8 has a text of its own, while 1 and 11 fall on either side of the named range. All three
    // belong on the second pop-up.
    for (int n : {1, 8, 11}) {
        Arena::FoodComboSignal::Get().Fire(n);
        std::string buffer;
        EXPECT_EQ(widget->combo3XPopup.Get()->GetText(), PlayerScoreWidget::FoodComboText(n, buffer)) << n;
        const Engine::Color c = widget->combo3XPopup.Get()->GetColor();
        EXPECT_EQ(c.a, 1.0f) << n;
        EXPECT_EQ(c.b, 1.0f) << "coloured from the combo gradient";
        Step(60);  // 1 s: still held
        EXPECT_EQ(Alpha(widget->combo3XPopup), 1.0f) << n;
        // 60 + 72 frames make 2.2 s, just beyond the hold and fade.
        Step(72);  // past 2.1 s
        EXPECT_EQ(Alpha(widget->combo3XPopup), 0.0f) << n;
    }

    Arena::PickupMoneyCombo::Get().Fire(4);
    EXPECT_EQ(widget->moneyComboPopup.Get()->GetText(), "x4 $");
    EXPECT_EQ(Alpha(widget->moneyComboPopup), 1.0f);

    // Disabled: the signals no longer reach it.
    widget->GetSceneObject()->SetActive(false);
    Arena::FoodComboSignal::Get().Fire(3);
    // The last text written was "Unreal COMBO x11", so "333Triple COMBO" could appear here only if
    // the disabled widget still heard the signal.
    EXPECT_NE(widget->combo3XPopup.Get()->GetText(), "333Triple COMBO");
}

TEST_F(PlayerScoreWidgetTest, EachSessionStartListensToTheNewPlayer) {
    ComboSnake next;
    // A length other than the fixture player's 12.7 makes the shown score tell which snake the
    // widget follows.
    next.weight = 5.0f;
    world.playerSnake = &next;
    Arena::StartPlayGameSessionSignal::Get().Fire();
    EXPECT_EQ(widget->scoreText.Get()->GetText(), "5");
    next.weight = 7.0f;
    next.onWeight(&next, 7.0f, false);
    EXPECT_EQ(widget->scoreText.Get()->GetText(), "7");
    // The same player again (a revive): still one listener.
    Arena::StartPlayGameSessionSignal::Get().Fire();
    // A session start that added its listener without dropping the earlier one would leave a count
    // of 2.
    EXPECT_EQ(next.onWeight.Count(), 1u);
    world.playerSnake = &player;  // next goes with this test
    // The widget outlives this test body, but next does not. This last start moves the listener to
    // the fixture's player while next still exists, so no later removal touches a destroyed snake.
    Arena::StartPlayGameSessionSignal::Get().Fire();
}

}  // namespace
}  // namespace Shell
