#pragma once
// The blocking overlay an interstitial advert is shown from (AdManager):
// pushed before the advert, popped once it is over.
#include <memory>

#include "shell/ShellState.h"
#include "states/GameStateBase.h"

namespace Shell {

class PreloadingAdsPopup;

struct PreloadingAdsPopupData : ShellStateData<PreloadingAdsPopup> {};

class PreloadingAdsPopup : public Framework::States::GameStateMenuBase,
                           public ShellStateMembers<PreloadingAdsPopup, PreloadingAdsPopupData> {
    SA_COMPONENT(PreloadingAdsPopup, "Shell.PreloadingAdsPopup", Framework::States::GameStateMenuBase)

public:
    using StateInputData = PreloadingAdsPopupData;

    PreloadingAdsPopup() = default;
    PreloadingAdsPopup(const PreloadingAdsPopup& other) : GameStateMenuBase(other) {}

    static std::shared_ptr<StateInputData> BuildStateData() { return std::make_shared<StateInputData>(); }

    // Pops the popup.
    void OnAdClosed() { PopMe(); }
};

}  // namespace Shell
