#pragma once
// The player's score on the HUD with its call-outs: the whole length, punched
// up in size and tinted for a moment whenever the player grows; the food
// combo texts (a double on the first pop-up, everything else on the second
// with the "crazy" punch, shake and hold); the money-pickup combo.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Gradient.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "engine/text/Text.h"

namespace Arena {
class IGameWorld;
class ISnake;
}  // namespace Arena

namespace Shell {

class PlayerScoreWidget : public Engine::Behaviour {
    SA_COMPONENT(PlayerScoreWidget, "Shell.PlayerScoreWidget", Engine::Behaviour)

public:
    PlayerScoreWidget() = default;
    PlayerScoreWidget(const PlayerScoreWidget& other);
    ~PlayerScoreWidget() override;

    std::vector<Engine::Color> gotScoreHighlightColors;
    float gotScoreScaleMultiplier = 1.5f;
    float gotScoreAnimDuration = 0.2f;
    Engine::Gradient comboColors;
    Engine::Ref<Engine::Text> scoreText;
    Engine::Ref<Engine::Text> combo2XPopup;
    Engine::Ref<Engine::Text> combo3XPopup;
    Engine::Ref<Engine::Text> moneyComboPopup;

    // The call-out of a food combo of n: "22Double COMBO" ... "10Decuple COMBO"
    // for 2 to 10 (the leading digits belong to the texts), else
    // "Unreal COMBO x" and n, written into buffer.
    static std::string_view FoodComboText(int n, std::string& buffer);
    // "x{0} $" with n, written into buffer.
    static std::string_view MoneyComboText(int n, std::string& buffer);

    // The world it reads; resolved when enabled, or set before.
    void SetGameWorld(Arena::IGameWorld* world) { _gameWorld = world; }

    void OnStartPlaySession();
    void OnFoodCombo(int combo);
    void OnMoneyCombo(int combo);
    // floor(weight score) of a living player; animated: the punch and tint.
    void ShowScore(bool animated);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnPlayerWeightChanged(Arena::ISnake* snake, float score, bool isGrowing);
    void CrazyComboAnimation(Engine::Text* text);
    void ForgetPlayerSnake();

    Engine::Ref<Engine::RectTransform> scoreTextRectTransform;
    Arena::IGameWorld* _gameWorld = nullptr;
    Arena::ISnake* _listenedSnake = nullptr;
    std::string _textBuffer;
};

}  // namespace Shell
