// Input-action descriptions on hostile text: either a clear error or an asset
// that enables, updates and goes away cleanly.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Errors.h"
#include "engine/input/Input.h"
#include "engine/input/InputActions.h"

// Feeds the raw bytes to the JSON parser and, when they parse, takes the asset through enable, one
// update, lookups and disable. Only EngineError counts as a proper rejection; another exception
// type escapes and ends the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Engine;
    // Runs once per process, so later inputs find the same devices with W and the stick still held
    // instead of adding them again.
    static const bool devices = [] {
        Input::AddKeyboard();
        Input::AddGamepad(1);
        Input::QueueKey(Key::W, true);
        Input::QueueGamepadAxis(1, GamepadAxis::LeftStickX, 0.7f);
        Input::Update();
        return true;
    }();
    (void)devices;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<InputActionAsset> asset;
    try {
        asset = InputActionAsset::FromJson(text);
    } catch (const EngineError&) {
        return 0;
    }
    asset->Enable();
    Input::Update();
    for (const auto& map : asset->actionMaps()) {
        for (const auto& action : map->actions()) {
            (void)action->ReadValueAsObject();
            // Names may repeat, so a different action is accepted; null is not.
            if (asset->FindAction(action->name()) == nullptr) std::abort();
        }
    }
    InputAction* found = nullptr;
    (void)asset->FindBinding(InputBinding::MaskByGroup("Keyboard"), found);
    asset->Disable();
    return 0;
}
