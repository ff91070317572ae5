#pragma once
// The shop: free horns for a rewarded advert, at most once per cool-down.
// Opened by a screen that passes its own input data; closing shows that
// screen again, with its own flags.
//
//   ShopPopup::BuildStateData(menu->InputData())->Show();
//
// The button is live when the cool-down is over, else off with the time left
// ("09m 59s", "05s"); it turns live by itself. A click while live asks for a
// rewarded advert (a notice when none is ready; the internet is not checked
// here); while the advert runs the popup takes no input. On success the
// profile gets the horns and the cool-down starts, saved at once; a failed or
// skipped advert pays nothing and leaves the cool-down as it was.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/ui/Button.h"
#include "shell/ShellState.h"
#include "shell/menu/FreeCoinsButton.h"
#include "states/GameStateBase.h"

namespace Shell {

class PlayerData;
class ShopPopup;

struct ShopPopupData : ShellStateData<ShopPopup> {
    Framework::States::InputDataPtr previousState;  // the opener, shown again on close
};

class ShopPopup : public Framework::States::GameStateMenuBase, public ShellStateMembers<ShopPopup, ShopPopupData> {
    SA_COMPONENT(ShopPopup, "Shell.ShopPopup", Framework::States::GameStateMenuBase)

public:
    using StateInputData = ShopPopupData;
    using ShellStateMembers<ShopPopup, ShopPopupData>::InputData;

    ShopPopup() = default;
    ShopPopup(const ShopPopup& other)
        : GameStateMenuBase(other),
          _freeCoinsReward(other._freeCoinsReward),
          _frreeCoinsDelay(other._frreeCoinsDelay),
          freeCoinsButton(other.freeCoinsButton),
          closeButton(other.closeButton),
          _playerData(other._playerData) {}

    static std::shared_ptr<StateInputData> BuildStateData(Framework::States::InputDataPtr previousState);

    // The cool-down's text: leading zeros, minutes only when there are any,
    // hours folded into the minutes ("10m 00s", "05s").
    static std::string TimerText(std::int64_t remainingSeconds);

    void OnFreeCoinsClick();
    void OnCloseClick();
    // Seconds until the next free horns; <= 0 when they can be had now.
    std::int64_t RemainingSeconds();

    int _freeCoinsReward = 10;  // horns per advert
    int _frreeCoinsDelay = 600;  // seconds of cool-down after a rewarded advert
    Engine::Ref<FreeCoinsButton> freeCoinsButton;
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<PlayerData> _playerData;

protected:
    void OnPreInit() override;
    void OnInit() override;
    void Update() override;

private:
    PlayerData* Profile();
    void Refresh();
    bool _advertRunning = false;
};

}  // namespace Shell
