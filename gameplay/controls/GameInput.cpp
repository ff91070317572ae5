#include "gameplay/controls/GameInput.h"

#include <algorithm>

#include "engine/core/Delegate.h"
#include "framework/services/ServiceLocator.h"

namespace Gameplay {

namespace {

// Bindings in the order the actions read them; every 2D composite is analog
// (mode 2), so a stick's value passes unchanged.
constexpr const char* kDescription = R"json(
{
    "name": "GameInput",
    "maps": [
        {
            "name": "Player",
            "id": "12d4be69-585c-52ec-a755-4f30a73bb203",
            "actions": [
                {
                    "name": "Movement",
                    "type": "Value",
                    "id": "3a9e4c21-8f6b-4b57-a2d3-5e7f1c0b8d42",
                    "expectedControlType": "Vector2",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                },
                {
                    "name": "PokiMovement",
                    "type": "Value",
                    "id": "89ec5517-7724-52bc-aa20-61ea6d3dc3fe",
                    "expectedControlType": "Vector2",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                },
                {
                    "name": "Boost",
                    "type": "Button",
                    "id": "7c1f3b8e-52a4-4d8e-9e0b-4a6f2d1c9b31",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "PokiBoost",
                    "type": "Button",
                    "id": "2fe557bb-d989-5f21-8fb0-93cf46bade87",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                }
            ],
            "bindings": [
                {
                    "name": "GamePad",
                    "id": "415f3f15-8d8b-59ac-8eff-77b679cb4396",
                    "path": "2DVector(mode=2)",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Movement",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
                {
                    "name": "up",
                    "id": "7ae25ef0-d434-5e13-be64-6cffdf8226c1",
                    "path": "<GamePad>/leftStick/up",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Movement",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "down",
                    "id": "d48ff123-cdc9-5f3c-8d0d-981ed06344c8",
                    "path": "<GamePad>/leftStick/down",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Movement",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "left",
                    "id": "b69ff901-9b87-5cec-ba64-1ac3da8824b9",
                    "path": "<GamePad>/leftStick/left",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Movement",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "right",
                    "id": "5f3b486a-7ab9-5af0-9761-de4b643a4292",
                    "path": "<GamePad>/leftStick/right",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Movement",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "",
                    "id": "744e8f27-ca06-5366-872f-575ff79dc43e",
                    "path": "<GamePad>/buttonSouth",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Boost",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "a21be51b-4765-582b-82eb-16255e7f5519",
                    "path": "<Keyboard>/shift",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Boost",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "840711db-4501-5e2d-ae8f-3e6bacb9af33",
                    "path": "<Keyboard>/space",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Boost",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "2792f4e1-4749-5c69-8420-c5b015938f8b",
                    "path": "<GamePad>/buttonSouth",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "PokiBoost",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "f75b7ebb-eb71-5b4b-9fad-7262ca663d9d",
                    "path": "<Keyboard>/shift",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "PokiBoost",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "e61f02c3-da69-55f8-a350-fc09f022b08e",
                    "path": "<Keyboard>/space",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "PokiBoost",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "98568b1b-4bd7-550c-b3b6-885138acbe20",
                    "path": "<Keyboard>/upArrow",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "PokiBoost",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "Keyboard AWSD",
                    "id": "de14020a-a029-570b-bbf1-506f46d2b7c1",
                    "path": "2DVector(mode=2)",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Movement",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
                {
                    "name": "up",
                    "id": "8ae91ab2-37dc-52ae-80a8-414778bd1f44",
                    "path": "<Keyboard>/w",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Movement",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "down",
                    "id": "2034ad93-a8e6-56c0-bfb7-ed929006c74a",
                    "path": "<Keyboard>/s",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Movement",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "left",
                    "id": "3b141c54-43e8-5064-abad-4fd61553899a",
                    "path": "<Keyboard>/a",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Movement",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "right",
                    "id": "1a6f2cc3-06d2-5616-9710-7254ce6d3d0d",
                    "path": "<Keyboard>/d",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Movement",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "Keyboard Arrows",
                    "id": "e2360022-0c98-5039-ac8b-20c32d6913d2",
                    "path": "2DVector(mode=2)",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Movement",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
                {
                    "name": "up",
                    "id": "38a0ae8b-5eeb-53e2-8873-b53ef9f8e064",
                    "path": "<Keyboard>/upArrow",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Movement",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "down",
                    "id": "d99a7bec-7e18-55e9-9f78-b199d27e3f20",
                    "path": "<Keyboard>/downArrow",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Movement",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "left",
                    "id": "6e20f82c-8471-5912-9e9e-15c7ae71c5ed",
                    "path": "<Keyboard>/leftArrow",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Movement",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "right",
                    "id": "6c5c7152-eff9-5226-93fc-60aa9810418f",
                    "path": "<Keyboard>/rightArrow",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Movement",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "1D Axis",
                    "id": "50cca933-dfa9-59db-9ce1-fcba91136008",
                    "path": "1DAxis",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "PokiMovement",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
                {
                    "name": "negative",
                    "id": "83049083-1f31-5e6d-a732-493032f76380",
                    "path": "<Keyboard>/leftArrow",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "PokiMovement",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "positive",
                    "id": "8cc6b1c6-8f2b-5720-a204-55f5c4d4d6f4",
                    "path": "<Keyboard>/rightArrow",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "PokiMovement",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "Keyboard AWSD",
                    "id": "053d5a2d-5f5f-53d7-86a8-7aef06e1cf44",
                    "path": "2DVector(mode=2)",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "PokiMovement",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
                {
                    "name": "up",
                    "id": "332eabb8-41c8-5a50-b2f0-e953e1607f3e",
                    "path": "<Keyboard>/w",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "PokiMovement",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "down",
                    "id": "effb6230-05ae-5281-aa69-12a13de306cc",
                    "path": "<Keyboard>/s",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "PokiMovement",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "left",
                    "id": "6b0d2b09-58fa-5046-8d10-cc2534d072b2",
                    "path": "<Keyboard>/a",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "PokiMovement",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "right",
                    "id": "37f91321-96b0-51ce-9f93-c45c747c6dab",
                    "path": "<Keyboard>/d",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "PokiMovement",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "GamePad",
                    "id": "a14815d6-2240-5563-9444-449c887255a9",
                    "path": "2DVector(mode=2)",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "PokiMovement",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
                {
                    "name": "up",
                    "id": "14a1039f-14bd-5ae5-8994-eaec8feaa00e",
                    "path": "<GamePad>/leftStick/up",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "PokiMovement",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "down",
                    "id": "f452f8e4-1fb0-5816-926f-240dfb159bd4",
                    "path": "<GamePad>/leftStick/down",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "PokiMovement",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "left",
                    "id": "4d63ec4f-84d2-53b7-872f-ea0756b0c03d",
                    "path": "<GamePad>/leftStick/left",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "PokiMovement",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "right",
                    "id": "1be52a82-64e0-5b6c-80ee-dd8108016f0a",
                    "path": "<GamePad>/leftStick/right",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "PokiMovement",
                    "isComposite": false,
                    "isPartOfComposite": true
                }
            ]
        }
    ],
    "controlSchemes": []
})json";

// The three notifications of one action, attached for one receiver.
template <auto Handler>
void Attach(Engine::InputAction& action, GameInput::IPlayerActions* receiver) {
    const auto call = [receiver](const GameInput::CallbackContext& c) { (receiver->*Handler)(c); };
    action.started.Add(Engine::Delegate::Of(receiver, call));
    action.performed.Add(Engine::Delegate::Of(receiver, call));
    action.canceled.Add(Engine::Delegate::Of(receiver, call));
}

template <auto Handler>
void Detach(Engine::InputAction& action, GameInput::IPlayerActions* receiver) {
    const auto call = [receiver](const GameInput::CallbackContext& c) { (receiver->*Handler)(c); };
    action.started.Remove(Engine::Delegate::Of(receiver, call));
    action.performed.Remove(Engine::Delegate::Of(receiver, call));
    action.canceled.Remove(Engine::Delegate::Of(receiver, call));
}

}  // namespace

std::string_view GameInput::Description() { return kDescription; }

GameInput::GameInput() : _asset(Engine::InputActionAsset::FromJson(kDescription)) {
    m_Player = _asset->FindActionMap("Player", true);
    m_Player_Movement = m_Player->FindAction("Movement", true);
    m_Player_PokiMovement = m_Player->FindAction("PokiMovement", true);
    m_Player_Boost = m_Player->FindAction("Boost", true);
    m_Player_PokiBoost = m_Player->FindAction("PokiBoost", true);
}

GameInput::~GameInput() = default;

void GameInput::Dispose() {
    if (!_asset) return;
    _asset->Disable();
    m_PlayerActionsCallbackInterfaces.clear();
    m_Player = nullptr;
    m_Player_Movement = m_Player_PokiMovement = m_Player_Boost = m_Player_PokiBoost = nullptr;
    _asset.reset();
}

void GameInput::PlayerActions::AddCallbacks(IPlayerActions* receiver) const {
    auto& list = _wrapper->m_PlayerActionsCallbackInterfaces;
    if (receiver == nullptr || std::find(list.begin(), list.end(), receiver) != list.end()) return;
    list.push_back(receiver);
    Attach<&IPlayerActions::OnMovement>(Movement(), receiver);
    Attach<&IPlayerActions::OnPokiMovement>(PokiMovement(), receiver);
    Attach<&IPlayerActions::OnBoost>(Boost(), receiver);
    Attach<&IPlayerActions::OnPokiBoost>(PokiBoost(), receiver);
}

void GameInput::PlayerActions::RemoveCallbacks(IPlayerActions* receiver) const {
    auto& list = _wrapper->m_PlayerActionsCallbackInterfaces;
    const auto it = std::find(list.begin(), list.end(), receiver);
    if (receiver == nullptr || it == list.end()) return;
    list.erase(it);
    Detach<&IPlayerActions::OnMovement>(Movement(), receiver);
    Detach<&IPlayerActions::OnPokiMovement>(PokiMovement(), receiver);
    Detach<&IPlayerActions::OnBoost>(Boost(), receiver);
    Detach<&IPlayerActions::OnPokiBoost>(PokiBoost(), receiver);
}

void GameInput::PlayerActions::SetCallbacks(IPlayerActions* receiver) const {
    const auto registered = _wrapper->m_PlayerActionsCallbackInterfaces;
    for (IPlayerActions* r : registered) RemoveCallbacks(r);
    AddCallbacks(receiver);
}

void GameInputMaker::RegisterInServices() {
    static GameInputMaker maker;
    ServicesHub* hub = ServiceLocator::Hub();
    // The registry is made anew with each runtime: register once per registry.
    if (hub == nullptr || hub->ResolveForBase<Arena::IGameInputActionsMaker>() != nullptr) return;
    hub->RegisterService(Engine::TypeOf<GameInputMaker>(), &maker, ServiceLocator::GetUniqueBinderLayer());
}

}  // namespace Gameplay
