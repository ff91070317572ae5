#pragma once
// The yes/no question before a rewarded advert that unlocks a skin step by
// step. The answer goes back to the state below as Return data; that state
// starts the advert itself when gotReward is true.
//
//   popup->InitPopup(std::string(TermFormats::kAskWatchRewardedForSkin), 1, 3);
//   // "Watch a video to unlock this skin? Watched 1 of 3"
#include <memory>
#include <string>

#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "shell/ShellState.h"
#include "states/GameStateBase.h"
#include "states/GameStateRecords.h"

namespace Shell {

class RewardedConfirmationPopup;

struct RewardedConfirmationPopupData : ShellStateData<RewardedConfirmationPopup> {};

class RewardedConfirmationPopup : public Framework::States::GameStateMenuBase,
                                  public ShellStateMembers<RewardedConfirmationPopup, RewardedConfirmationPopupData> {
    SA_COMPONENT(RewardedConfirmationPopup, "Shell.RewardedConfirmationPopup", Framework::States::GameStateMenuBase)

public:
    using StateInputData = RewardedConfirmationPopupData;

    class Return final : public Framework::States::ReturnData {
        SA_TYPE(Return, "Shell.RewardedConfirmationPopup.Return", Framework::States::ReturnData)

    public:
        explicit Return(bool reward = false) : gotReward(reward) {}
        bool gotReward = false;  // the player chose to watch
    };

    RewardedConfirmationPopup() = default;
    RewardedConfirmationPopup(const RewardedConfirmationPopup& other)
        : GameStateMenuBase(other), message(other.message), watchButton(other.watchButton), closeButton(other.closeButton) {}

    static std::shared_ptr<StateInputData> BuildStateData() { return std::make_shared<StateInputData>(); }

    // The message is text formatted by the term service with the two numbers
    // as its arguments ("{TERM}" tokens become their translations first).
    void InitPopup(const std::string& text, int numWatchedTimes, int numTargetTimes);
    void OnWatchClick();
    void OnCloseClick();

    Engine::Ref<Engine::Text> message;
    // Wired to OnWatchClick and OnCloseClick when the popup is first made.
    Engine::Ref<Engine::Button> watchButton;
    Engine::Ref<Engine::Button> closeButton;

protected:
    void OnPreInit() override;
};

}  // namespace Shell
