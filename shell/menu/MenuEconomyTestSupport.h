#pragma once
// Test doubles of the main menu's economy sides and of the play session:
// each records what the menu asked of it ("level-up", "hat 7", "shop", ...)
// and can run a test's hook on each screen it is asked to show (to push a
// small fake state). Registered<T> puts one in the service registry for the
// life of the test:
//
//   FakeDailyRewardMenu daily; daily.dailyDue = ...;
//   Registered<IDailyRewardMenu> reg(daily);
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/services/ServiceLocator.h"
#include "shell/PlaySession.h"
#include "shell/challenges/HatChallenge.h"
#include "shell/menu/MenuEconomy.h"

namespace Shell::Testing {

// What every fake shares: the calls in order, a hook per shown screen, and
// the popup type after which the menu music goes on.
struct FakeMenuSide {
    std::vector<std::string>* calls = nullptr;  // shared with other fakes when set
    std::vector<std::string> ownCalls;
    std::function<bool(const std::string& screen)> onShow;
    const Engine::TypeInfo* keepsMusicAfter = nullptr;

    bool Shown(const std::string& screen) {
        Record(screen);
        return onShow ? onShow(screen) : true;
    }
    void Record(const std::string& call) { (calls != nullptr ? *calls : ownCalls).push_back(call); }
    const std::vector<std::string>& Calls() const { return calls != nullptr ? *calls : ownCalls; }
    bool Keeps(const Framework::States::ReturnData& r) const {
        return keepsMusicAfter != nullptr && r.ReturnFromStateType() == keepsMusicAfter;
    }
};

class FakeLevelChallengesMenu : public Engine::Typed, public ILevelChallengesMenu, public FakeMenuSide {
public:
    int numChallenges = 10;
    Engine::Event<> claimReward;

    int NumLevelChallenges() const override { return numChallenges; }
    bool HasLevelChallenge(int index) const override { return index >= 0 && index < numChallenges; }
    Engine::Event<>& OnClaimRewardEvent() override { return claimReward; }
    bool ShowLevelUpPopup() override { return Shown("level-up"); }
    bool KeepsMenuMusic(const Framework::States::ReturnData& r) const override { return Keeps(r); }
};

class FakeChallengesPanel : public IChallengesPanel {
public:
    int refreshes = 0;
    void Refresh() override { ++refreshes; }
};

class FakeHatsMenu : public Engine::Typed, public IHatsMenu, public FakeMenuSide {
public:
    // Queued hats, the last one the newest.
    std::vector<HatChallenge*> queue;

    int NumQueuedAchievedHats() const override { return static_cast<int>(queue.size()); }
    HatChallenge* LastAchievedHat() override { return queue.empty() ? nullptr : queue.back(); }
    void PopQueuedLastAchievedHat() override {
        Record("pop hat");
        if (!queue.empty()) queue.pop_back();
    }
    bool ShowNewHatUnlockedPopup(HatChallenge* hat) override {
        return Shown(hat != nullptr ? "hat " + std::to_string(hat->UniqueId()) : "hat none");
    }
    bool ShowWardrobe() override { return Shown("wardrobe"); }
    bool KeepsMenuMusic(const Framework::States::ReturnData& r) const override { return Keeps(r); }
};

class FakeDailyRewardMenu : public Engine::Typed, public IDailyRewardMenu, public FakeMenuSide {
public:
    bool ShowDailyRewardPopup() override { return Shown("daily"); }
    bool ShowLuckyWheelPopup() override { return Shown("wheel"); }
    // Also kept: a return whose data the test marks as a claimed reward.
    std::function<bool(const Framework::States::ReturnData&)> claimed;
    bool KeepsMenuMusic(const Framework::States::ReturnData& r) const override {
        return Keeps(r) || (claimed && claimed(r));
    }
};

class FakeSkinsShopMenu : public Engine::Typed, public ISkinsShopMenu, public FakeMenuSide {
public:
    Framework::States::InputDataPtr lastReturnTo;
    bool ShowSkinsMenu(bool forcePlayAfterUse, bool startBiggerMode) override {
        return Shown(std::string("skins") + (forcePlayAfterUse ? " play" : "") + (startBiggerMode ? " bigger" : ""));
    }
    bool ShowShopPopup(Framework::States::InputDataPtr returnTo) override {
        lastReturnTo = std::move(returnTo);
        return Shown("shop");
    }
};

class FakePlaySession : public Engine::Typed, public IPlaySession, public FakeMenuSide {
public:
    std::vector<Arena::PlayerSnakeStartMode> sessions;
    void PlayGame(Arena::PlayerSnakeStartMode mode) override {
        sessions.push_back(mode);
        Record(mode == Arena::PlayerSnakeStartMode::Bigger   ? "play bigger"
               : mode == Arena::PlayerSnakeStartMode::Revive ? "play revive"
                                                              : "play normal");
    }
};

// The main menu's queue of automatic popups: what is due when it opens,
// the calls it makes of the sides in order ("daily", "level-up", "hat N",
// "pop hat") and each popup's delay after the menu opened or the previous
// popup closed. Run over the fakes and over the real popups.
struct PopupQueueRow {
    const char* name;
    bool dailyDue, levelReward, hatQueued;
    int playerLevel;
    std::vector<std::string> shown;
    std::vector<float> delays;
};
inline const std::vector<PopupQueueRow>& PopupQueueRows() {
    static const std::vector<PopupQueueRow> rows = {
        {"daily alone", true, false, false, 1, {"daily"}, {0.7f}},
        {"level-up alone", false, true, false, 1, {"level-up"}, {0.7f}},
        {"hat alone", false, false, true, 1, {"hat 0", "pop hat"}, {0.2f}},
        {"all three", true, true, true, 3, {"daily", "level-up", "hat 0", "pop hat"}, {0.7f, 0.7f, 0.2f}},
        {"level past the last challenge", false, true, false, 11, {}, {}},
        {"level 0", false, true, false, 0, {}, {}},
    };
    return rows;
}

// Registers a service under I in a layer of its own; removed when it goes.
template <typename I>
class Registered {
public:
    template <typename T>
    explicit Registered(T& service) : _layer(::ServiceLocator::GetUniqueBinderLayer()) {
        if (ServicesHub* hub = ::ServiceLocator::Hub()) hub->RegisterService(Engine::TypeOf<I>(), &service, _layer);
    }
    ~Registered() {
        if (ServicesHub* hub = ::ServiceLocator::Hub()) hub->UnregisterService(Engine::TypeOf<I>(), _layer);
    }
    Registered(const Registered&) = delete;
    Registered& operator=(const Registered&) = delete;

private:
    int _layer;
};

}  // namespace Shell::Testing
