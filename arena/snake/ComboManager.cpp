/*
 * Each event restarts its run's timer and adds one to its count. Update lets the timers run down,
 * clears the runs that have lapsed and only then fires, so a run that ends in this frame is no
 * longer published.
 */
#include "arena/snake/ComboManager.h"

#include "arena/snake/GameplaySignals.h"
#include "arena/snake/ISnake.h"

namespace Arena {

void ComboManager::Reset() {
    _numFoodCombo = 0;
    _numMoneyCombo = 0;
    _numKilledCombo = 0;
    _lastNumKilledCombo = 0;
}

void ComboManager::EatFood() {
    _eatFoodComboTimer = _eatFoodComboTimeout;
    ++_numFoodCombo;
}

void ComboManager::EatMoney() {
    _eatMoneyComboTimer = _eatMoneyComboTimeout;
    ++_numMoneyCombo;
}

void ComboManager::KillEnemy() {
    _killComboTimer = _killComboTimeout;
    ++_numKilledCombo;
    // -1 equals no count. If a run lapsed after its first kill, the next run's first kill would
    // also count 1 and, with 1 still stored here, stay silent.
    _lastNumKilledCombo = -1;
}

void ComboManager::Update(float dt) {
    if (_snake == nullptr || !_snake->IsPlayer()) {
        _numFoodCombo = 0;
        _numMoneyCombo = 0;
        return;
    }
    _eatFoodComboTimer -= dt;
    _foodComboDelay -= dt;
    _eatMoneyComboTimer -= dt;
    _moneyComboDelay -= dt;
    if (_eatFoodComboTimer <= 0.0f) _numFoodCombo = 0;
    if (_eatMoneyComboTimer <= 0.0f) _numMoneyCombo = 0;
    if (_foodComboDelay <= 0.0f && _numFoodCombo >= 2) {
        _foodComboDelay = SignalInterval;
        FoodComboSignal::Get().Fire(_numFoodCombo);
    }
    if (_numMoneyCombo >= 2 && _moneyComboDelay <= 0.0f) {
        _moneyComboDelay = SignalInterval;
        PickupMoneyCombo::Get().Fire(_numMoneyCombo);
    }
    _killComboTimer -= dt;
    _killComboDelay -= dt;
    if (_killComboTimer <= 0.0f) {
        // Two kills between updates take the count from 0 to 2, which is even, so nothing fires
        // until the third.
        _numKilledCombo = 0;
    } else if (_killComboDelay <= 0.0f && _numKilledCombo % 2 == 1 && _numKilledCombo != _lastNumKilledCombo) {
        _killComboDelay = 0.0f;
        KillComboSignal::Get().Fire(_numKilledCombo);
        _lastNumKilledCombo = _numKilledCombo;
    }
}

}  // namespace Arena
