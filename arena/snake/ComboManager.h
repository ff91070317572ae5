#pragma once
// Quick runs of eaten food, picked-up remains and kills of one snake. For the
// player it publishes the runs as signals (GameplaySignals.h); the food count
// also multiplies the player's food. Bots' food and money counts are cleared
// every frame, and their kills are not processed.
namespace Arena {

class ISnake;

class ComboManager {
public:
    static constexpr float FoodComboTimeout = 0.25f;
    static constexpr float MoneyComboTimeout = 0.15f;
    static constexpr float KillComboTimeout = 11.0f;
    // A food or money signal waits this long before it may fire again.
    static constexpr float SignalInterval = 1.0f;

    explicit ComboManager(ISnake* snake) : _snake(snake) {}

    // Counts and the last published kill count to 0; timers and delays keep their values.
    void Reset();
    void EatFood();
    void EatMoney();
    void KillEnemy();
    int FoodCombo() const { return _numFoodCombo; }
    float EatComboIncreaseDelay() const { return _foodComboDelay; }
    int MoneyCombo() const { return _numMoneyCombo; }
    int KillCombo() const { return _numKilledCombo; }

    // Once per frame from the owner's frame tick.
    void Update(float dt);

private:
    float _foodComboDelay = 0.0f;
    float _eatFoodComboTimeout = FoodComboTimeout;
    float _eatFoodComboTimer = 0.0f;
    int _numFoodCombo = 0;
    float _moneyComboDelay = 0.0f;
    float _eatMoneyComboTimeout = MoneyComboTimeout;
    float _eatMoneyComboTimer = 0.0f;
    int _numMoneyCombo = 0;
    float _killComboDelay = 0.0f;
    float _killComboTimeout = KillComboTimeout;
    float _killComboTimer = 0.0f;
    int _numKilledCombo = 0;
    int _lastNumKilledCombo = 0;
    ISnake* _snake = nullptr;
};

}  // namespace Arena
