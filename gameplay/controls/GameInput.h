#pragma once
// The player's input actions: one asset built from the description below,
// map "Player" with Movement, PokiMovement (2D values that take up held keys
// when enabled), Boost and PokiBoost (buttons). Every GameInput is its own
// asset with its own enable state; the play state, each control scheme and
// each tutorial make their own. The ids in the description are fixed, so a
// virtual button gating on Boost sees every instance's Boost as one action.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "arena/world/GameModeServices.h"
#include "engine/core/TypeInfo.h"
#include "engine/input/InputActions.h"

namespace Gameplay {

class GameInput final : public Engine::Typed, public Arena::IGameInputActions {
    SA_TYPE(GameInput, "Gameplay.GameInput", Engine::Typed, Arena::IGameInputActions)

public:
    using CallbackContext = Engine::InputAction::CallbackContext;

    // The description every instance is built from.
    static std::string_view Description();
    static constexpr const char* kBoostId = "7c1f3b8e-52a4-4d8e-9e0b-4a6f2d1c9b31";
    static constexpr const char* kMovementId = "3a9e4c21-8f6b-4b57-a2d3-5e7f1c0b8d42";

    // Receives the started, performed and canceled notifications of the four actions.
    class IPlayerActions {
    public:
        virtual ~IPlayerActions() = default;
        virtual void OnMovement(const CallbackContext& context) = 0;
        virtual void OnPokiMovement(const CallbackContext& context) = 0;
        virtual void OnBoost(const CallbackContext& context) = 0;
        virtual void OnPokiBoost(const CallbackContext& context) = 0;
    };

    // The "Player" map of one instance.
    class PlayerActions {
    public:
        explicit PlayerActions(GameInput& wrapper) : _wrapper(&wrapper) {}
        Engine::InputAction& Movement() const { return *_wrapper->m_Player_Movement; }
        Engine::InputAction& PokiMovement() const { return *_wrapper->m_Player_PokiMovement; }
        Engine::InputAction& Boost() const { return *_wrapper->m_Player_Boost; }
        Engine::InputAction& PokiBoost() const { return *_wrapper->m_Player_PokiBoost; }
        Engine::InputActionMap& Get() const { return *_wrapper->m_Player; }
        void Enable() const { Get().Enable(); }
        void Disable() const { Get().Disable(); }
        bool enabled() const { return Get().enabled(); }
        // A null or already registered receiver is ignored.
        void AddCallbacks(IPlayerActions* receiver) const;
        // Only a registered receiver is detached.
        void RemoveCallbacks(IPlayerActions* receiver) const;
        // Detaches every registered receiver, then adds this one.
        void SetCallbacks(IPlayerActions* receiver) const;

    private:
        GameInput* _wrapper;
    };

    // Fails (ArgumentError) when the description lacks the map or an action.
    GameInput();
    ~GameInput() override;
    GameInput(const GameInput&) = delete;
    GameInput& operator=(const GameInput&) = delete;

    PlayerActions Player() { return PlayerActions(*this); }
    Engine::InputActionAsset& asset() const { return *_asset; }

    // Every action of the asset.
    void Enable() { _asset->Enable(); }
    void Disable() { _asset->Disable(); }
    // Disables and frees the asset; the instance is unusable after.
    void Dispose();

    const std::optional<Engine::InputBinding>& bindingMask() const { return _asset->bindingMask(); }
    void SetBindingMask(std::optional<Engine::InputBinding> mask) { _asset->SetBindingMask(std::move(mask)); }
    const std::optional<std::vector<std::string>>& devices() const { return _asset->devices(); }
    void SetDevices(std::optional<std::vector<std::string>> d) { _asset->SetDevices(std::move(d)); }
    std::span<const Engine::InputControlScheme> controlSchemes() const { return _asset->controlSchemes(); }
    std::vector<Engine::InputBinding> bindings() const { return _asset->bindings(); }
    bool Contains(const Engine::InputAction& action) const { return _asset->Contains(action); }
    std::span<const std::unique_ptr<Engine::InputAction>> actions() const { return m_Player->actions(); }
    Engine::InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const {
        return _asset->FindAction(nameOrId, throwIfNotFound);
    }
    int FindBinding(const Engine::InputBinding& mask, Engine::InputAction*& action) const {
        return _asset->FindBinding(mask, action);
    }

    // What the game mode enables of its own instance.
    void EnablePlayerMovement() override { m_Player_Movement->Enable(); }
    void EnablePlayerBoost() override { m_Player_Boost->Enable(); }

private:
    std::unique_ptr<Engine::InputActionAsset> _asset;
    Engine::InputActionMap* m_Player = nullptr;
    Engine::InputAction* m_Player_Movement = nullptr;
    Engine::InputAction* m_Player_PokiMovement = nullptr;
    Engine::InputAction* m_Player_Boost = nullptr;
    Engine::InputAction* m_Player_PokiBoost = nullptr;
    std::vector<IPlayerActions*> m_PlayerActionsCallbackInterfaces;
};

// Registered in the service registry: the game mode makes its own instance with it.
class GameInputMaker final : public Engine::Typed, public Arena::IGameInputActionsMaker {
    SA_TYPE(GameInputMaker, "Gameplay.GameInputMaker", Engine::Typed, Arena::IGameInputActionsMaker)

public:
    std::unique_ptr<Arena::IGameInputActions> MakeGameInput() override { return std::make_unique<GameInput>(); }

    // Registers one maker for the process under its own binder layer (once).
    static void RegisterInServices();
};

}  // namespace Gameplay
