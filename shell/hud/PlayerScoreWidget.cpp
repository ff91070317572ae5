/*
 * Shows the player's score and the combo popups in response to game signals. Enabling the widget
 * subscribes it and catches up with a session already running; a session start then attaches a
 * listener to the player's snake, whose weight changes redraw the score. Combo signals pick a
 * popup, set its text and start its tweens. The popups stay active and are shown and hidden by
 * alpha alone, and running tweens are completed before new ones start on the same text.
 */
#include "shell/hud/PlayerScoreWidget.h"

#include <array>
#include <charconv>
#include <cmath>

#include "arena/snake/ComboManager.h"
#include "arena/snake/GameplaySignals.h"
#include "arena/snake/ISnake.h"
#include "arena/world/GameWorldSignals.h"
#include "arena/world/IGameWorld.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/Delegate.h"
#include "engine/core/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UITweens.h"
#include "framework/services/ServiceLocator.h"
#include "framework/utils/RandomHelper.h"

namespace Shell {

namespace {

using Framework::Utils::RandomHelper;

// Indexed by combo - 2, so the order matters: entry 0 is for a combo of 2 and entry 8 for 10.
constexpr std::array<std::string_view, 9> kFoodComboTexts = {
    "22Double COMBO",  "333Triple COMBO",  "4Quadruple COMBO", "5Quintuple COMBO", "6Sextuple COMBO",
    "7Septuple COMBO", "8octuple COMBO",   "9Nonuple COMBO",   "10Decuple COMBO",
};
constexpr int kFirstNamedCombo = 2;

// The double's punch and fade.
constexpr Engine::Vector3 kDoublePunch{0.0f, -3.0f, 0.0f};
constexpr float kDoublePunchDuration = 0.3f;
constexpr int kDoublePunchVibrato = 7;
// The crazy combo: punch, shake, then a 2 s hold at full alpha and a quick fade.
constexpr Engine::Vector3 kCrazyPunch{0.0f, -5.0f, 0.0f};
constexpr float kCrazyPunchDuration = 0.2f;
constexpr int kCrazyPunchVibrato = 10;
constexpr float kCrazyShakeDuration = 2.0f;
constexpr float kCrazyShakeStrength = 20.0f;
constexpr int kCrazyShakeVibrato = 20;
constexpr float kCrazyShakeRandomness = 90.0f;
constexpr float kCrazyHold = 2.0f;
constexpr float kCrazyFade = 0.1f;
constexpr float kElasticity = 1.0f;

void AppendInt(std::string& buffer, int n) {
    char digits[16];
    const auto r = std::to_chars(digits, digits + sizeof(digits), n);
    buffer.append(digits, static_cast<std::size_t>(r.ptr - digits));
}

void SetAlpha(Engine::Text* text, float alpha) {
    Engine::Color c = text->GetColor();
    c.a = alpha;
    text->SetColor(c);
}

// Colour and fade tweens are started on the text, but scale, punch and shake on its transform, so
// both have to be completed. Otherwise a new tween could take a half-animated value as its resting
// state.
void CompleteTweens(Engine::Text* text) {
    Engine::TweenManager::Main().Complete(text);
    Engine::TweenManager::Main().Complete(text->GetTransform());
}

}  // namespace

// The world, the snake listened to and the score's transform are left out: the copy finds them
// itself when it is enabled, and must not think it is registered on a snake that knows just the
// original.
PlayerScoreWidget::PlayerScoreWidget(const PlayerScoreWidget& other)
    : Behaviour(other),
      gotScoreHighlightColors(other.gotScoreHighlightColors),
      gotScoreScaleMultiplier(other.gotScoreScaleMultiplier),
      gotScoreAnimDuration(other.gotScoreAnimDuration),
      comboColors(other.comboColors),
      scoreText(other.scoreText),
      combo2XPopup(other.combo2XPopup),
      combo3XPopup(other.combo3XPopup),
      moneyComboPopup(other.moneyComboPopup) {}

PlayerScoreWidget::~PlayerScoreWidget() = default;

// Combo 4 gives index 2, "4Quadruple COMBO"; 11 gives index 9, past the table, and so "Unreal
// COMBO x11". Values below 2 take the same fallback. The view refers to either a literal or the
// buffer, so it has to be used before the buffer changes.
std::string_view PlayerScoreWidget::FoodComboText(int n, std::string& buffer) {
    const int index = n - kFirstNamedCombo;
    if (index >= 0 && index < static_cast<int>(kFoodComboTexts.size())) return kFoodComboTexts[static_cast<std::size_t>(index)];
    buffer.assign("Unreal COMBO x");
    AppendInt(buffer, n);
    return buffer;
}

// A combo of 3 gives "x3 $". The view is valid until the buffer is next changed.
std::string_view PlayerScoreWidget::MoneyComboText(int n, std::string& buffer) {
    buffer.assign("x");
    AppendInt(buffer, n);
    buffer.append(" $");
    return buffer;
}

void PlayerScoreWidget::OnEnable() {
    if (_gameWorld == nullptr) _gameWorld = ::ServiceLocator::ResolveAny<Arena::IGameWorld>();
    if (Engine::Text* t = scoreText.Get()) scoreTextRectTransform = Engine::Ref<Engine::RectTransform>(t->GetSceneObject()->GetRectTransform());
    Arena::StartPlayGameSessionSignal::Get().Subscribe(Engine::Delegate::Of<&PlayerScoreWidget::OnStartPlaySession>(this));
    Arena::FoodComboSignal::Get().Subscribe(Engine::Delegate::Of<&PlayerScoreWidget::OnFoodCombo>(this));
    Arena::PickupMoneyCombo::Get().Subscribe(Engine::Delegate::Of<&PlayerScoreWidget::OnMoneyCombo>(this));
    // A session may have started before the subscription above, in which case its signal was
    // missed; the handler is called directly to attach to the current player.
    if (_gameWorld != nullptr && _gameWorld->IsPlaying()) {
        OnStartPlaySession();
    } else if (_gameWorld != nullptr && _gameWorld->IsInitialized()) {
        ShowScore(false);
    }
    for (const Engine::Ref<Engine::Text>* ref : {&scoreText, &combo2XPopup, &combo3XPopup, &moneyComboPopup}) {
        Engine::Text* t = ref->Get();
        if (t == nullptr) continue;
        if (!t->GetSceneObject()->ActiveSelf()) t->GetSceneObject()->SetActive(true);
        // Popups start transparent, and their fades return to this alpha. The score keeps its own.
        if (ref != &scoreText) SetAlpha(t, 0.0f);
    }
}

// The listener on the snake's weight is not removed here. ForgetPlayerSnake deals with it at the
// next session start, including the one that OnEnable runs during play, or on destruction.
void PlayerScoreWidget::OnDisable() {
    Arena::StartPlayGameSessionSignal::Get().Unsubscribe(Engine::Delegate::Of<&PlayerScoreWidget::OnStartPlaySession>(this));
    Arena::FoodComboSignal::Get().Unsubscribe(Engine::Delegate::Of<&PlayerScoreWidget::OnFoodCombo>(this));
    Arena::PickupMoneyCombo::Get().Unsubscribe(Engine::Delegate::Of<&PlayerScoreWidget::OnMoneyCombo>(this));
}

void PlayerScoreWidget::OnDestroy() { ForgetPlayerSnake(); }

void PlayerScoreWidget::ForgetPlayerSnake() {
    // Only a snake that is still the world's player is known to be alive; a
    // snake reused from the pool has dropped its listeners already.
    if (_listenedSnake != nullptr && _gameWorld != nullptr && _gameWorld->PlayerSnake() == _listenedSnake) {
        _listenedSnake->RemoveOnWeightChanged(Engine::Delegate::Of<&PlayerScoreWidget::OnPlayerWeightChanged>(this));
    }
    // Cleared even when nothing was removed, so a pointer to a former player is not used again.
    _listenedSnake = nullptr;
}

void PlayerScoreWidget::OnStartPlaySession() {
    ShowScore(false);
    // Comes before the new registration, so enabling the widget again during a session does not
    // leave two listeners on the same snake.
    ForgetPlayerSnake();
    Arena::ISnake* player = _gameWorld != nullptr ? _gameWorld->PlayerSnake() : nullptr;
    if (player == nullptr) return;
    player->AddOnWeightChanged(Engine::Delegate::Of<&PlayerScoreWidget::OnPlayerWeightChanged>(this));
    _listenedSnake = player;
}

// Growth plays the highlight, while a loss just changes the number. The score passed in is
// ignored, as ShowScore reads the player's own.
void PlayerScoreWidget::OnPlayerWeightChanged(Arena::ISnake* /*snake*/, float /*score*/, bool isGrowing) {
    ShowScore(isGrowing);
}

void PlayerScoreWidget::ShowScore(bool animated) {
    Arena::ISnake* player = _gameWorld != nullptr ? _gameWorld->PlayerSnake() : nullptr;
    Engine::Text* text = scoreText.Get();
    // After death the last number stays on display.
    if (player == nullptr || player->IsDead() || text == nullptr) return;
    _textBuffer.clear();
    // Rounds down, so 12.9 shows as 12 and a point appears once it is complete.
    AppendInt(_textBuffer, Engine::Mathf::FloorToInt(player->WeightScore()));
    text->SetText(_textBuffer);
    if (!animated) return;
    CompleteTweens(text);
    const float m = gotScoreScaleMultiplier;
    // From makes the multiplied scale the starting point, with the text's current scale as the
    // end; the tweens were completed above so that this end is the resting scale.
    Engine::Tweens::Scale(text->GetTransform(), Engine::Vector3{m, m, m}, gotScoreAnimDuration).From();
    if (!gotScoreHighlightColors.empty()) {
        const int pick = RandomHelper::Int(static_cast<int>(gotScoreHighlightColors.size()));
        Engine::Tweens::ColorTo(text, gotScoreHighlightColors[static_cast<std::size_t>(pick)], gotScoreAnimDuration).From();
    }
}

void PlayerScoreWidget::OnFoodCombo(int combo) {
    // A combo of exactly 2 has its own popup; every other value shares the second one.
    Engine::Text* target = combo == kFirstNamedCombo ? combo2XPopup.Get() : combo3XPopup.Get();
    if (target == nullptr) return;
    target->SetText(FoodComboText(combo, _textBuffer));
    CompleteTweens(target);
    if (combo != kFirstNamedCombo) {
        CrazyComboAnimation(target);
        return;
    }
    Engine::Tweens::PunchPosition(target->GetTransform(), kDoublePunch, kDoublePunchDuration, kDoublePunchVibrato,
                                  kElasticity)
        .From();
    Arena::ISnake* player = _gameWorld != nullptr ? _gameWorld->PlayerSnake() : nullptr;
    // The double fades over the combo manager's delay, so its visibility follows that time.
    // Without a player the duration is 0.
    const float hold = player != nullptr ? player->GetComboManager().EatComboIncreaseDelay() : 0.0f;
    Engine::Tweens::Fade(target, 1.0f, hold).From();
}

void PlayerScoreWidget::OnMoneyCombo(int combo) {
    Engine::Text* target = moneyComboPopup.Get();
    if (target == nullptr) return;
    target->SetText(MoneyComboText(combo, _textBuffer));
    CompleteTweens(target);
    CrazyComboAnimation(target);
}

// Expects the caller to have completed the text's tweens. The punch, the shake and the delayed
// fade are started together and run side by side, ending after 0.2, 2.0 and 2.1 seconds.
void PlayerScoreWidget::CrazyComboAnimation(Engine::Text* text) {
    Engine::Color c = comboColors.Evaluate(RandomHelper::Float(1.0f));
    // The fade below starts at 1 and ends at the alpha set here, so 0 is what leaves the popup
    // hidden afterwards.
    c.a = 0.0f;
    text->SetColor(c);
    Engine::Transform* t = text->GetTransform();
    Engine::Tweens::PunchPosition(t, kCrazyPunch, kCrazyPunchDuration, kCrazyPunchVibrato, kElasticity).From();
    Engine::Tweens::ShakeRotation(t, kCrazyShakeDuration,
                                  {kCrazyShakeStrength, kCrazyShakeStrength, kCrazyShakeStrength}, kCrazyShakeVibrato,
                                  kCrazyShakeRandomness, true, true);
    Engine::Tweens::Fade(text, 1.0f, kCrazyFade).From().SetDelay(kCrazyHold);
}

}  // namespace Shell
