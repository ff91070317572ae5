#pragma once
// The handle of one push. It is made when the push is asked for, travels in
// the manager's command, gets the state instance once the manager creates or
// finds it, and carries the callbacks for "initialised", load progress and
// "cleaned up". Handles of different state classes convert into each other and
// then share one record, so the manager's GameStateInfo<GameStateBase> and the
// caller's GameStateInfo<MenuState> see the same instance and callbacks:
//
//   GameStateInfo<MenuState> menu(&MenuState::StaticType());
//   GameStateInfo<GameStateBase> base = menu;        // same record
//   base.SetState(instance);  menu.State() == instance
//
// A default-made handle has a record of its own; GameStateInfo<T>(nullptr) is
// the null handle (no record), which converts to null.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"

namespace Framework::States {

class GameStateBase;

template <typename T>
class GameStateInfo;

// The record that every converted handle of one push shares.
class GameStateInfoProxyData {
public:
    using Callback = std::function<void(const GameStateInfo<GameStateBase>&)>;

    Engine::Ref<GameStateBase> gameState;
    const Engine::TypeInfo* stateType = nullptr;
    std::string scenePath;
    bool cleanedUp = false;
    std::vector<std::function<void(float)>> onLoadingProgress;
    std::vector<Callback> onInitialized;
    std::vector<Callback> onCleanedUp;
};

template <typename T>
class GameStateInfo {
    template <typename U>
    friend class GameStateInfo;

public:
    using OnGameStateInfoCallback = std::function<void(const GameStateInfo<T>&)>;

    GameStateInfo() : _data(std::make_shared<GameStateInfoProxyData>()) {}
    explicit GameStateInfo(const Engine::TypeInfo* stateType) : GameStateInfo() { _data->stateType = stateType; }
    GameStateInfo(std::nullptr_t) noexcept {}

    // Conversion between state classes: the same record (null stays null).
    template <typename U>
        requires(!std::is_same_v<U, T>)
    GameStateInfo(const GameStateInfo<U>& other) noexcept : _data(other._data) {}

    explicit operator bool() const noexcept { return _data != nullptr; }
    friend bool operator==(const GameStateInfo& a, std::nullptr_t) noexcept { return a._data == nullptr; }
    // Same record.
    template <typename U>
    bool SharesRecordWith(const GameStateInfo<U>& other) const noexcept {
        return _data != nullptr && _data == other._data;
    }

    // The instance as a T; null before the manager set it or when it is no T.
    T* State() const {
        if (_data == nullptr) return nullptr;
        return dynamic_cast<T*>(_data->gameState.Get());
    }
    void SetState(GameStateBase* state) {
        if (_data != nullptr) _data->gameState = state;
    }
    const Engine::TypeInfo* StateType() const noexcept { return _data != nullptr ? _data->stateType : nullptr; }
    bool CleanedUp() const noexcept { return _data != nullptr && _data->cleanedUp; }
    void SetCleanedUp(bool value) noexcept {
        if (_data != nullptr) _data->cleanedUp = value;
    }
    std::string ScenePath() const { return _data != nullptr ? _data->scenePath : std::string(); }
    void SetScenePath(std::string path) {
        if (_data != nullptr) _data->scenePath = std::move(path);
    }

    // The callback gets this handle, typed T, whichever handle fires it. The
    // wrapper holds the record weakly: the record owns the wrapper.
    void AddOnInitializeHandler(OnGameStateInfoCallback callback) {
        if (_data != nullptr && callback) _data->onInitialized.push_back(Wrap(std::move(callback)));
    }
    void AddOnCleanUpHandler(OnGameStateInfoCallback callback) {
        if (_data != nullptr && callback) _data->onCleanedUp.push_back(Wrap(std::move(callback)));
    }
    void AddOnProgressHandler(std::function<void(float)> callback) {
        if (_data != nullptr && callback) _data->onLoadingProgress.push_back(std::move(callback));
    }

    // Fired by the state's init and clean-up and by the manager's load.
    // Callbacks added while firing wait for the next time.
    void InvokeInitialized() const { Invoke(&GameStateInfoProxyData::onInitialized); }
    void InvokeCleanedUp() const { Invoke(&GameStateInfoProxyData::onCleanedUp); }
    void InvokeProgress(float progress) const {
        if (_data == nullptr) return;
        const std::size_t n = _data->onLoadingProgress.size();
        for (std::size_t i = 0; i < n && i < _data->onLoadingProgress.size(); ++i) {
            auto callback = _data->onLoadingProgress[i];
            callback(progress);
        }
    }
    bool HasProgressHandlers() const noexcept { return _data != nullptr && !_data->onLoadingProgress.empty(); }

private:
    GameStateInfoProxyData::Callback Wrap(OnGameStateInfoCallback callback) const {
        std::weak_ptr<GameStateInfoProxyData> weak = _data;
        return [weak, callback = std::move(callback)](const GameStateInfo<GameStateBase>&) {
            GameStateInfo<T> typed(nullptr);
            typed._data = weak.lock();
            if (typed._data != nullptr) callback(typed);
        };
    }

    void Invoke(std::vector<GameStateInfoProxyData::Callback> GameStateInfoProxyData::*list) const {
        if (_data == nullptr) return;
        // Keep the record alive and walk a copy: a callback may add handlers.
        std::shared_ptr<GameStateInfoProxyData> keep = _data;
        const std::vector<GameStateInfoProxyData::Callback> callbacks = (*keep).*list;
        GameStateInfo<GameStateBase> base(nullptr);
        base._data = keep;
        for (const auto& callback : callbacks) callback(base);
    }

    std::shared_ptr<GameStateInfoProxyData> _data;
};

}  // namespace Framework::States
