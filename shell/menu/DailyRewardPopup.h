#pragma once
// The daily reward: a ladder of seven horns rewards, one claim a day. The
// popup shows the ladder with today's step, and either the claim button
// (claimable) or a close button and the time left, "HH:MM:SS" (waiting);
// waiting turns claimable by itself when the time comes. A claim pays the
// step, saves the profile and plans the reminder again before anything is
// shown, then plays the reward music, marks the step done after 0.35 s and
// returns to the main menu 2 s later with Return{claim = true}.
//
// The step index advances only by claims and wraps after the seventh:
//   claims pay 5, 10, 15, 20, 25, 30, 50, then 5 again.
#include <memory>
#include <string>
#include <vector>

#include "audio_montage/krax/KraxManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Text.h"
#include "engine/time/Routine.h"
#include "shell/ShellState.h"
#include "states/GameStateBase.h"

namespace Shell {

class PlayerData;

// One cell of the ladder.
class DailyRewardItem : public Engine::Behaviour {
    SA_COMPONENT(DailyRewardItem, "Shell.DailyRewardItem", Engine::Behaviour)

public:
    static constexpr const char* kCompleteTrigger = "Complete";
    static constexpr const char* kActiveTrigger = "Active";
    static constexpr const char* kDisabledTrigger = "Disabled";

    DailyRewardItem() = default;
    DailyRewardItem(const DailyRewardItem&) = default;

    // "Day {0}" through the term "Reward day number".
    void SetDay(int day);
    void SetReward(int reward);
    void SetCompleted();
    void SetActive();
    void SetDisabled();

    // The trigger fired last (none yet: empty).
    const std::string& LastTrigger() const { return _lastTrigger; }

    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::Text> dayText;
    Engine::Ref<Engine::Text> rewardText;

    void VisitRefs(Engine::RefRemapper& remapper) override;

private:
    void Fire(const char* trigger);
    std::string _lastTrigger;
};

class DailyRewardPopup;

struct DailyRewardPopupData : ShellStateData<DailyRewardPopup> {};

class DailyRewardPopup : public Framework::States::GameStateMenuBase,
                         public ShellStateMembers<DailyRewardPopup, DailyRewardPopupData> {
    SA_COMPONENT(DailyRewardPopup, "Shell.DailyRewardPopup", Framework::States::GameStateMenuBase)

public:
    using StateInputData = DailyRewardPopupData;
    using ShellStateMembers<DailyRewardPopup, DailyRewardPopupData>::InputData;

    class Return : public Framework::States::ReturnData {
        SA_TYPE(Return, "Shell.DailyRewardPopup.Return", Framework::States::ReturnData)

    public:
        explicit Return(bool claim_ = false) : claim(claim_) {}
        bool claim = false;
    };

    // Seconds of the close routine: the step marked done, then the menu.
    static constexpr float kMarkCompletedAfter = 0.35f;
    static constexpr float kReturnAfter = 2.0f;

    DailyRewardPopup() = default;
    DailyRewardPopup(const DailyRewardPopup& other);

    static std::shared_ptr<StateInputData> BuildStateData() { return std::make_shared<StateInputData>(); }

    void OnClaimClick();
    void OnCloseClick();

    int CurrentDay() const { return _currentDay; }
    // "23:59:59": hours, minutes and seconds, each two digits.
    static std::string FormatTimer(std::int64_t secondsLeft);

    // Editor-set.
    Engine::Ref<Engine::SceneObject> claimButton;
    Engine::Ref<Engine::SceneObject> closeButton;
    Engine::Ref<Engine::ParticleSystem> confettiFountain;
    Engine::Ref<Engine::Text> timerText;
    Engine::Ref<Krax::KraxManager> kraxManager;
    std::vector<Engine::Ref<DailyRewardItem>> daysItems;
    std::vector<int> rewardNum{5, 10, 15, 20, 25, 30, 50};

    void VisitRefs(Engine::RefRemapper& remapper) override;

protected:
    // Wires a Button on claimButton and on closeButton, and checks the ladder
    // once: a reward table shorter than the cells (or empty) is refused with
    // an error, and the popup then offers no claim.
    void OnPreInit() override;
    void OnInit() override;
    void OnCleanUp() override;

private:
    Krax::KraxManager* Montage() const;
    PlayerData* Profile() const;
    bool HasReward() const;
    int RewardIndex() const;
    void InitItems();
    void ShowClaimable(bool claimable);
    void RefreshTimer();
    Engine::Routine TimerRoutine();
    Engine::Routine CloseRoutine();
    void ShowMainMenu(bool claim);

    int _currentDay = 0;
    bool _ladderValid = true;
    bool _claimed = false;
    Engine::RoutineHandle _timer;
};

}  // namespace Shell
