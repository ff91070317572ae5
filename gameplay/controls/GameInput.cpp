/*
 * Builds the text of the input asset from two constant tables and wraps the asset made from it.
 * The text is generated once and shared, while each GameInput parses it into its own asset and
 * keeps raw pointers to the map and the four actions inside. PlayerActions hooks receivers to
 * those actions and uses the wrapper's receiver list to keep the hooks unique. Dispose drops list,
 * pointers and asset together. The maker at the end puts a factory for such instances into the
 * service registry.
 */
#include "gameplay/controls/GameInput.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Delegate.h"
#include "framework/services/ServiceLocator.h"

namespace Gameplay {

namespace {

// The actions of map "Player", and its bindings in the order the actions
// read them; every 2D composite is analog (mode 2), so a stick's value passes
// unchanged.
constexpr const char* kMapName = "Player";
constexpr const char* kMapId = "12d4be69-585c-52ec-a755-4f30a73bb203";

// One action as it goes into the description. With initialStateCheck set, as on the two value
// actions, a key already held when the action is enabled counts at once; the buttons leave it off.
struct ActionRow {
    const char* name;
    const char* type;
    const char* id;
    const char* expectedControlType;
    bool initialStateCheck;
};
// The names tie three places together: these rows, the action column of kBindings and the lookups
// in the constructor. Renaming one here alone makes the constructor fail.
constexpr ActionRow kActions[] = {
    {"Movement", "Value", GameInput::kMovementId, "Vector2", true},
    {"PokiMovement", "Value", "89ec5517-7724-52bc-aa20-61ea6d3dc3fe", "Vector2", true},
    {"Boost", "Button", GameInput::kBoostId, "Button", false},
    {"PokiBoost", "Button", "2fe557bb-d989-5f21-8fb0-93cf46bade87", "Button", false},
};

// A composite's parts follow it.
enum BindingKind { kSingle, kComposite, kPart };
// For a composite, path holds the composite's type and name is a label; for a part, name is the
// slot it fills, such as "up"; a single binding has an empty name.
struct BindingRow {
    BindingKind kind;
    const char* name;
    const char* id;
    const char* path;
    const char* action;
};
// Parts carry no link to their composite, so position alone ties them to it: a row moved between a
// composite and its parts would break the group. The up arrow drives both Movement and PokiBoost,
// and PokiMovement therefore has no up arrow; users enable one pair of actions or the other.
constexpr BindingRow kBindings[] = {
    {kComposite, "GamePad", "415f3f15-8d8b-59ac-8eff-77b679cb4396", "2DVector(mode=2)", "Movement"},
    {kPart, "up", "7ae25ef0-d434-5e13-be64-6cffdf8226c1", "<GamePad>/leftStick/up", "Movement"},
    {kPart, "down", "d48ff123-cdc9-5f3c-8d0d-981ed06344c8", "<GamePad>/leftStick/down", "Movement"},
    {kPart, "left", "b69ff901-9b87-5cec-ba64-1ac3da8824b9", "<GamePad>/leftStick/left", "Movement"},
    {kPart, "right", "5f3b486a-7ab9-5af0-9761-de4b643a4292", "<GamePad>/leftStick/right", "Movement"},
    {kSingle, "", "744e8f27-ca06-5366-872f-575ff79dc43e", "<GamePad>/buttonSouth", "Boost"},
    {kSingle, "", "a21be51b-4765-582b-82eb-16255e7f5519", "<Keyboard>/shift", "Boost"},
    {kSingle, "", "840711db-4501-5e2d-ae8f-3e6bacb9af33", "<Keyboard>/space", "Boost"},
    {kSingle, "", "2792f4e1-4749-5c69-8420-c5b015938f8b", "<GamePad>/buttonSouth", "PokiBoost"},
    {kSingle, "", "f75b7ebb-eb71-5b4b-9fad-7262ca663d9d", "<Keyboard>/shift", "PokiBoost"},
    {kSingle, "", "e61f02c3-da69-55f8-a350-fc09f022b08e", "<Keyboard>/space", "PokiBoost"},
    {kSingle, "", "98568b1b-4bd7-550c-b3b6-885138acbe20", "<Keyboard>/upArrow", "PokiBoost"},
    {kComposite, "Keyboard AWSD", "de14020a-a029-570b-bbf1-506f46d2b7c1", "2DVector(mode=2)", "Movement"},
    {kPart, "up", "8ae91ab2-37dc-52ae-80a8-414778bd1f44", "<Keyboard>/w", "Movement"},
    {kPart, "down", "2034ad93-a8e6-56c0-bfb7-ed929006c74a", "<Keyboard>/s", "Movement"},
    {kPart, "left", "3b141c54-43e8-5064-abad-4fd61553899a", "<Keyboard>/a", "Movement"},
    {kPart, "right", "1a6f2cc3-06d2-5616-9710-7254ce6d3d0d", "<Keyboard>/d", "Movement"},
    {kComposite, "Keyboard Arrows", "e2360022-0c98-5039-ac8b-20c32d6913d2", "2DVector(mode=2)", "Movement"},
    {kPart, "up", "38a0ae8b-5eeb-53e2-8873-b53ef9f8e064", "<Keyboard>/upArrow", "Movement"},
    {kPart, "down", "d99a7bec-7e18-55e9-9f78-b199d27e3f20", "<Keyboard>/downArrow", "Movement"},
    {kPart, "left", "6e20f82c-8471-5912-9e9e-15c7ae71c5ed", "<Keyboard>/leftArrow", "Movement"},
    {kPart, "right", "6c5c7152-eff9-5226-93fc-60aa9810418f", "<Keyboard>/rightArrow", "Movement"},
    {kComposite, "1D Axis", "50cca933-dfa9-59db-9ce1-fcba91136008", "1DAxis", "PokiMovement"},
    {kPart, "negative", "83049083-1f31-5e6d-a732-493032f76380", "<Keyboard>/leftArrow", "PokiMovement"},
    {kPart, "positive", "8cc6b1c6-8f2b-5720-a204-55f5c4d4d6f4", "<Keyboard>/rightArrow", "PokiMovement"},
    {kComposite, "Keyboard AWSD", "053d5a2d-5f5f-53d7-86a8-7aef06e1cf44", "2DVector(mode=2)", "PokiMovement"},
    {kPart, "up", "332eabb8-41c8-5a50-b2f0-e953e1607f3e", "<Keyboard>/w", "PokiMovement"},
    {kPart, "down", "effb6230-05ae-5281-aa69-12a13de306cc", "<Keyboard>/s", "PokiMovement"},
    {kPart, "left", "6b0d2b09-58fa-5046-8d10-cc2534d072b2", "<Keyboard>/a", "PokiMovement"},
    {kPart, "right", "37f91321-96b0-51ce-9f93-c45c747c6dab", "<Keyboard>/d", "PokiMovement"},
    {kComposite, "GamePad", "a14815d6-2240-5563-9444-449c887255a9", "2DVector(mode=2)", "PokiMovement"},
    {kPart, "up", "14a1039f-14bd-5ae5-8994-eaec8feaa00e", "<GamePad>/leftStick/up", "PokiMovement"},
    {kPart, "down", "f452f8e4-1fb0-5816-926f-240dfb159bd4", "<GamePad>/leftStick/down", "PokiMovement"},
    {kPart, "left", "4d63ec4f-84d2-53b7-872f-ea0756b0c03d", "<GamePad>/leftStick/left", "PokiMovement"},
    {kPart, "right", "1be52a82-64e0-5b6c-80ee-dd8108016f0a", "<GamePad>/leftStick/right", "PokiMovement"},
};

// The description as the input system reads it: one map, no control schemes.
std::string MakeDescription() {
    // ordered_json keeps keys in the order written here, where plain json would sort them by name.
    nlohmann::ordered_json actions = nlohmann::ordered_json::array();
    for (const ActionRow& a : kActions) {
        actions.push_back({{"name", a.name},
                           {"type", a.type},
                           {"id", a.id},
                           {"expectedControlType", a.expectedControlType},
                           {"processors", ""},
                           {"interactions", ""},
                           {"initialStateCheck", a.initialStateCheck}});
    }
    nlohmann::ordered_json bindings = nlohmann::ordered_json::array();
    // The row's kind becomes two flags: a composite gives true/false, a part false/true and a
    // single binding false/false.
    for (const BindingRow& b : kBindings) {
        bindings.push_back({{"name", b.name},
                            {"id", b.id},
                            {"path", b.path},
                            {"interactions", ""},
                            {"processors", ""},
                            {"groups", ""},
                            {"action", b.action},
                            {"isComposite", b.kind == kComposite},
                            {"isPartOfComposite", b.kind == kPart}});
    }
    nlohmann::ordered_json map = {{"name", kMapName}, {"id", kMapId}};
    map["actions"] = std::move(actions);
    map["bindings"] = std::move(bindings);
    nlohmann::ordered_json description = {{"name", "GameInput"}};
    // The explicit array() keeps "maps" a list even though it has one element.
    description["maps"] = nlohmann::ordered_json::array({std::move(map)});
    description["controlSchemes"] = nlohmann::ordered_json::array();
    return "\n" + description.dump(4);
}

// Built on the first call and kept for the rest of the process, which is why Description() can
// hand out a view of it without a copy.
const std::string& DescriptionText() {
    static const std::string text = MakeDescription();
    return text;
}

// The three notifications of one action, attached for one receiver.
template <auto Handler>
void Attach(Engine::InputAction& action, GameInput::IPlayerActions* receiver) {
    // Handler is a template argument, so the lambda needs to capture only the receiver. The
    // pointer is raw: the receiver has to stay alive until it is detached or the actions are gone.
    const auto call = [receiver](const GameInput::CallbackContext& c) { (receiver->*Handler)(c); };
    action.started.Add(Engine::Delegate::Of(receiver, call));
    action.performed.Add(Engine::Delegate::Of(receiver, call));
    action.canceled.Add(Engine::Delegate::Of(receiver, call));
}

// Mirrors Attach over the same three events. A receiver left on one of them would still be called
// through its raw pointer.
template <auto Handler>
void Detach(Engine::InputAction& action, GameInput::IPlayerActions* receiver) {
    const auto call = [receiver](const GameInput::CallbackContext& c) { (receiver->*Handler)(c); };
    action.started.Remove(Engine::Delegate::Of(receiver, call));
    action.performed.Remove(Engine::Delegate::Of(receiver, call));
    action.canceled.Remove(Engine::Delegate::Of(receiver, call));
}

}  // namespace

std::string_view GameInput::Description() { return DescriptionText(); }

// Passing true makes a failed lookup throw, so a constructed instance has no null action pointers.
// If one does throw, _asset is already a complete member and is freed. The pointers are borrowed
// from the asset and live as long as it does.
GameInput::GameInput() : _asset(Engine::InputActionAsset::FromJson(DescriptionText())) {
    m_Player = _asset->FindActionMap(kMapName, true);
    m_Player_Movement = m_Player->FindAction("Movement", true);
    m_Player_PokiMovement = m_Player->FindAction("PokiMovement", true);
    m_Player_Boost = m_Player->FindAction("Boost", true);
    m_Player_PokiBoost = m_Player->FindAction("PokiBoost", true);
}

GameInput::~GameInput() = default;

// A second call returns at once because _asset is then null. The asset is disabled while it still
// exists, and the borrowed pointers are cleared before it is freed so that none is left dangling.
// Clearing the list only forgets the receivers; their delegates go with the actions.
void GameInput::Dispose() {
    if (!_asset) return;
    _asset->Disable();
    m_PlayerActionsCallbackInterfaces.clear();
    m_Player = nullptr;
    m_Player_Movement = m_Player_PokiMovement = m_Player_Boost = m_Player_PokiBoost = nullptr;
    _asset.reset();
}

// The list is what prevents duplicates: without the check, adding a receiver twice would deliver
// each notification twice. One registration hooks twelve delegates, three phases on each of four
// actions.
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
    // Null cannot be in the list, since AddCallbacks refuses it, so both tests end in the same
    // quiet return.
    if (receiver == nullptr || it == list.end()) return;
    list.erase(it);
    Detach<&IPlayerActions::OnMovement>(Movement(), receiver);
    Detach<&IPlayerActions::OnPokiMovement>(PokiMovement(), receiver);
    Detach<&IPlayerActions::OnBoost>(Boost(), receiver);
    Detach<&IPlayerActions::OnPokiBoost>(PokiBoost(), receiver);
}

void GameInput::PlayerActions::SetCallbacks(IPlayerActions* receiver) const {
    // A copy, because RemoveCallbacks erases from the member list and would invalidate a loop
    // running over it. Passing null ends with no receiver at all; a receiver that was already
    // registered is taken off and hooked afresh.
    const auto registered = _wrapper->m_PlayerActionsCallbackInterfaces;
    for (IPlayerActions* r : registered) RemoveCallbacks(r);
    AddCallbacks(receiver);
}

void GameInputMaker::RegisterInServices() {
    // Static because the hub is given a bare pointer to it: the maker has to outlive each registry
    // it is put into.
    static GameInputMaker maker;
    ServicesHub* hub = ServiceLocator::Hub();
    // The registry is made anew with each runtime: register once per registry.
    if (hub == nullptr || hub->ResolveForBase<Arena::IGameInputActionsMaker>() != nullptr) return;
    // Reached only when this hub cannot yet resolve a maker, so repeated calls on one hub add
    // nothing.
    hub->RegisterService(Engine::TypeOf<GameInputMaker>(), &maker, ServiceLocator::GetUniqueBinderLayer());
}

}  // namespace Gameplay
