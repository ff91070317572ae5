/*
 * Runs the daily reward screen from opening to its return to the main menu. OnInit fixes today's
 * step from the profile and picks one of two views; in the waiting view TimerRoutine polls until
 * the reward is due and then switches to the claim view. OnClaimClick pays and saves at once and
 * leaves the showing to CloseRoutine, so the payment does not depend on the routine finishing.
 * HasReward is the shared gate for the views, the cells and the claim, and both exits go through
 * ShowMainMenu.
 */
#include "shell/menu/DailyRewardPopup.h"

#include <algorithm>

#include "engine/core/Delegate.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "framework/services/ServiceLocator.h"
#include "framework/utils/TimeUtils.h"
#include "shell/LocalNotificationManager.h"
#include "shell/menu/ButtonsCallbacks.h"
#include "shell/profile/PlayerData.h"
#include "shell/terms/TermFormats.h"
#include "shell/terms/TermService.h"

namespace Shell {

namespace {
const Engine::LogTag kLog{"[DailyRewardPopup] "};

void SetShown(const Engine::Ref<Engine::SceneObject>& object, bool shown) {
    if (Engine::SceneObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

// --- DailyRewardItem ---------------------------------------------------------

void DailyRewardItem::VisitRefs(Engine::RefRemapper& remapper) {
    Behaviour::VisitRefs(remapper);
    remapper.Remap(animator);
    remapper.Remap(dayText);
    remapper.Remap(rewardText);
}

void DailyRewardItem::SetDay(int day) {
    if (Engine::Text* text = dayText.Get()) text->SetText(TermService::Format(TermFormats::kRewardDayNumber, day));
}

void DailyRewardItem::SetReward(int reward) {
    if (Engine::Text* text = rewardText.Get()) text->SetText(std::to_string(reward));
}

void DailyRewardItem::SetCompleted() { Fire(kCompleteTrigger); }
void DailyRewardItem::SetActive() { Fire(kActiveTrigger); }
void DailyRewardItem::SetDisabled() { Fire(kDisabledTrigger); }

// The trigger is recorded even when no animator is set, so LastTrigger tells the cell's state
// either way.
void DailyRewardItem::Fire(const char* trigger) {
    _lastTrigger = trigger;
    if (Engine::Animator* a = animator.Get()) a->SetTrigger(trigger);
}

// --- DailyRewardPopup --------------------------------------------------------

DailyRewardPopup::DailyRewardPopup(const DailyRewardPopup& other)
    : GameStateMenuBase(other),
      ShellStateMembers<DailyRewardPopup, DailyRewardPopupData>(),
      claimButton(other.claimButton),
      closeButton(other.closeButton),
      confettiFountain(other.confettiFountain),
      timerText(other.timerText),
      kraxManager(other.kraxManager),
      daysItems(other.daysItems),
      rewardNum(other.rewardNum) {}

void DailyRewardPopup::VisitRefs(Engine::RefRemapper& remapper) {
    GameStateMenuBase::VisitRefs(remapper);
    remapper.Remap(claimButton);
    remapper.Remap(closeButton);
    remapper.Remap(confettiFountain);
    remapper.Remap(timerText);
    remapper.Remap(kraxManager);
    for (auto& item : daysItems) remapper.Remap(item);
}

// A time already past counts as zero, so a late reward shows no negative time; 3661 seconds give
// "01:01:01".
std::string DailyRewardPopup::FormatTimer(std::int64_t secondsLeft) {
    return Framework::Utils::TimeUtils::FormatTime(static_cast<float>(std::max<std::int64_t>(secondsLeft, 0)), ":",
                                                   true, true, true, true, true, true);
}

// The scene's montage player unless one is set.
Krax::KraxManager* DailyRewardPopup::Montage() const {
    if (Krax::KraxManager* krax = kraxManager.Get()) return krax;
    return Engine::FindObjectOfType<Krax::KraxManager>();
}

PlayerData* DailyRewardPopup::Profile() const { return ::ServiceLocator::ResolveAny<PlayerData>(); }

// False without a profile or with a refused ladder, whatever the clock says.
bool DailyRewardPopup::HasReward() const {
    PlayerData* profile = Profile();
    return _ladderValid && profile != nullptr && profile->Data().HasDailyReward();
}

// Clamps the profile's step into the reward table: with seven rewards a stored 9 gives 6, and no
// profile gives 0. The inner max keeps the upper bound from falling below the lower one when the
// table is empty; the 0 returned then is no valid index, and HasReward keeps a claim from using
// it.
int DailyRewardPopup::RewardIndex() const {
    PlayerData* profile = Profile();
    const int last = static_cast<int>(rewardNum.size()) - 1;
    return std::clamp(profile != nullptr ? profile->Data().playConsequentDays : 0, 0, std::max(last, 0));
}

void DailyRewardPopup::OnPreInit() {
    // A Button on either object runs its handler.
    if (Engine::SceneObject* o = claimButton.Get()) {
        if (auto* b = o->GetComponent<Engine::Button>()) b->onClick.Add(Engine::Delegate::Of<&DailyRewardPopup::OnClaimClick>(this));
    }
    if (Engine::SceneObject* o = closeButton.Get()) {
        if (auto* b = o->GetComponent<Engine::Button>()) b->onClick.Add(Engine::Delegate::Of<&DailyRewardPopup::OnCloseClick>(this));
    }
    // A table longer than the cells is accepted; only a shorter or empty one is refused, because
    // some cell would then have no reward.
    if (rewardNum.empty() || rewardNum.size() < daysItems.size()) {
        kLog.Error(Engine::Format("rewardNum holds {0} rewards for {1} days; the daily reward cannot be claimed",
                                  rewardNum.size(), daysItems.size()));
        _ladderValid = false;
    }
    if (Profile() == nullptr) kLog.Error("no player profile registered; the daily reward cannot be claimed");
}

void DailyRewardPopup::OnInit() {
    // Reset on each opening, so a claim made in an earlier showing does not block this one.
    _claimed = false;
    // Kept for the whole showing. A claim moves the profile's step on, and CloseRoutine still has
    // to mark the cell that was paid.
    _currentDay = RewardIndex();
    const bool claimable = HasReward();
    ShowClaimable(claimable);
    if (!claimable) {
        RefreshTimer();
        _timer = StartRoutine(TimerRoutine());
    }
    InitItems();
}

// Also ends a CloseRoutine that is still waiting, so it cannot call for the main menu after the
// popup has been cleaned up.
void DailyRewardPopup::OnCleanUp() {
    StopAllRoutines();
    _timer = {};
}

void DailyRewardPopup::ShowClaimable(bool claimable) {
    SetShown(claimButton, claimable);
    SetShown(closeButton, !claimable);
    if (Engine::Text* text = timerText.Get()) text->GetSceneObject()->SetActive(!claimable);
}

// With _currentDay 2 and a reward due, cells 0 and 1 are completed, cell 2 is active and the rest
// are disabled; while waiting, cell 2 is disabled too. Unset cells are skipped but keep their
// place in the count.
void DailyRewardPopup::InitItems() {
    const bool available = HasReward();
    for (std::size_t i = 0; i < daysItems.size(); ++i) {
        DailyRewardItem* item = daysItems[i].Get();
        if (item == nullptr) continue;
        const int day = static_cast<int>(i);
        // Days are shown from 1, indices run from 0.
        item->SetDay(day + 1);
        if (day < _currentDay) {
            item->SetCompleted();
        } else if (day == _currentDay && available) {
            item->SetActive();
        } else {
            item->SetDisabled();
        }
        if (i < rewardNum.size()) item->SetReward(rewardNum[i]);
    }
}

void DailyRewardPopup::RefreshTimer() {
    Engine::Text* text = timerText.Get();
    PlayerData* profile = Profile();
    if (text == nullptr || profile == nullptr) return;
    text->SetText(FormatTimer(profile->Data().nextDailyReward - Framework::Utils::TimeUtils::GetTotalSecondsNow()));
}

// Rewrites the time left and checks the reward on each pass, then yields. Once the reward is due
// it switches the view, redraws the cells so that today's turns active, and ends.
Engine::Routine DailyRewardPopup::TimerRoutine() {
    while (true) {
        RefreshTimer();
        if (HasReward()) {
            ShowClaimable(true);
            InitItems();
            co_return;
        }
        co_yield nullptr;
    }
}

void DailyRewardPopup::OnClaimClick() {
    PlayerData* profile = Profile();
    // _claimed stops a second click within this showing; HasReward stops a claim that is early or
    // on a refused ladder. Past this line the table is not empty, so the clamped RewardIndex is a
    // valid position in it.
    if (_claimed || profile == nullptr || !HasReward()) return;
    _claimed = true;
    SetShown(claimButton, false);
    if (Engine::ParticleSystem* confetti = confettiFountain.Get()) confetti->Play(true);

    // Paid and saved before anything is shown: a crash from here on keeps
    // the reward, and the next reward is a day away.
    profile->Data().RegisterDailyRewardReceived(rewardNum[static_cast<std::size_t>(RewardIndex())]);
    profile->Save();
    // Comes after the claim is registered, so that the reminder can be planned from the new reward
    // time.
    if (auto* notifications = ::ServiceLocator::ResolveAny<LocalNotificationManager>()) {
        notifications->RescheduleDailyReminder();
    }
    StartRoutine(CloseRoutine());
}

// The screen's part of a claim, about 2.35 s in all: music, then the cell's mark, then the menu.
// Nothing here touches the profile.
Engine::Routine DailyRewardPopup::CloseRoutine() {
    if (Krax::KraxManager* krax = Montage()) krax->PlayEffectCenter(krax->dailyRewardMusic.Get());
    co_yield Engine::WaitSeconds{kMarkCompletedAfter};
    // The reward table may be longer than the cells: with ten rewards and seven cells, step 8 pays
    // but has no cell to mark.
    if (_currentDay >= 0 && static_cast<std::size_t>(_currentDay) < daysItems.size()) {
        if (DailyRewardItem* item = daysItems[static_cast<std::size_t>(_currentDay)].Get()) item->SetCompleted();
    }
    co_yield Engine::WaitSeconds{kReturnAfter};
    ShowMainMenu(true);
}

void DailyRewardPopup::OnCloseClick() { ShowMainMenu(false); }

// The flag travels to the main menu inside Return and tells it whether a reward was claimed.
void DailyRewardPopup::ShowMainMenu(bool claim) {
    if (IMenuScreens* screens = ::ServiceLocator::ResolveAny<IMenuScreens>()) {
        screens->ShowMainMenuReturning(std::make_shared<Return>(claim));
    } else {
        kLog.Warning("no menu screens registered; the main menu is not shown");
    }
}

}  // namespace Shell
