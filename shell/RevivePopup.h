#pragma once
// The offer to continue a lost game. Made for a rewarded advert
// (promptWatchAds, after no interstitial) and with one ready, the button
// plays the advert first and shows the description and the advert icon;
// otherwise both are hidden and the button revives at once. A revive is a
// new play session in Revive mode; closing, or an advert without its
// reward, shows the game-over menu. Taps while the advert runs, or after the
// choice is made, do nothing.
#include <memory>

#include "engine/scene/SceneObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "shell/ShellState.h"
#include "states/GameStateBase.h"

namespace Shell {

class RevivePopup;

struct RevivePopupData : ShellStateData<RevivePopup> {
    RevivePopupData() = default;
    explicit RevivePopupData(bool prompt) : promptWatchAds(prompt) {}
    bool promptWatchAds = false;
};

class RevivePopup : public Framework::States::GameStateMenuBase,
                    public ShellStateMembers<RevivePopup, RevivePopupData> {
    SA_COMPONENT(RevivePopup, "Shell.RevivePopup", Framework::States::GameStateMenuBase)

public:
    using StateInputData = RevivePopupData;

    RevivePopup() = default;
    RevivePopup(const RevivePopup& other)
        : GameStateMenuBase(other),
          titleText(other.titleText),
          descText(other.descText),
          reviveBtnIcon(other.reviveBtnIcon),
          watchButton(other.watchButton),
          closeButton(other.closeButton) {}

    static std::shared_ptr<StateInputData> BuildStateData(bool promptWatchAds) {
        return std::make_shared<StateInputData>(promptWatchAds);
    }

    void Initialize();
    void OnWatchClick();
    void OnCloseClick();

    bool CanShowAds() const { return _canShowAds; }
    bool AdvertRunning() const { return _advertRunning; }

    // Editor-set.
    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<Engine::Text> descText;
    Engine::Ref<Engine::SceneObject> reviveBtnIcon;
    // Wired to OnWatchClick and OnCloseClick when the popup is first made.
    Engine::Ref<Engine::Button> watchButton;
    Engine::Ref<Engine::Button> closeButton;

protected:
    void OnPreInit() override;
    void OnInit() override;

private:
    void Revive();
    void Close();

    bool _canShowAds = false;
    bool _advertRunning = false;
    bool _chosen = false;
};

}  // namespace Shell
