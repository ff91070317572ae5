#include "shell/GameOverMenu.h"

#include <string>

#include "arena/world/GameWorldNew.h"
#include "engine/core/Log.h"
#include "framework/services/ServiceLocator.h"
#include "sdk/zentiq/SdkServices.h"
#include "sdk/zentiq/Zentiq.h"
#include "shell/AdManager.h"
#include "shell/profile/PlayerData.h"
#include "shell/terms/TermFormats.h"
#include "shell/terms/TermService.h"

namespace Shell {

namespace {
// The wardrobe's class, by name: the rating prompt is not asked on the way back from it.
constexpr const char* kWardrobeState = "Shell.SkinWardrobeMenu";
}

void GameOverMenu::OnPreInit() { _playerData = ::ServiceLocator::ResolveAny<PlayerData>(); }

void GameOverMenu::OnInit() {
    if (_playerData == nullptr) _playerData = ::ServiceLocator::ResolveAny<PlayerData>();
    const int score = Arena::GameSessionParams::score;
    int best = score;
    if (_playerData != nullptr) {
        PlayerData::PlayerInfoData& data = _playerData->Data();
        if (data.bestScore < score) data.bestScore = score;
        best = data.bestScore;
        _playerData->Save();
    } else {
        Engine::LogTag{"[GameOverMenu] "}.Warning("No player profile is registered; the best score is not kept");
    }
    if (Engine::Text* text = TextScore.Get()) text->SetText(TermService::Format(TermFormats::kFinalLength, std::to_string(score)));
    if (Engine::Text* text = TextBestScore.Get()) text->SetText(TermService::Format(TermFormats::kBestLength, std::to_string(best)));
    if (Engine::SceneObject* camera = _uiCamera.Get()) camera->SetActive(true);
}

void GameOverMenu::Initialize() {
    const Framework::States::InputDataPtr& previous = PreviousStateInputData();
    const Engine::TypeInfo* previousType = previous != nullptr ? previous->StateType() : nullptr;
    const bool fromWardrobe = previousType != nullptr && previousType->FullName() == kWardrobeState;
    if (!fromWardrobe && !AdManager::LastInterstitialAdsShown()) StartRoutine(RateRoutine());
    StartRoutine(InputDelayRoutine());
}

Engine::Routine GameOverMenu::RateRoutine() {
    _ratePending = true;
    PushInputDisabled();
    co_yield Engine::WaitSeconds{kRatePromptDelay};
    PopInputDisabled();
    _ratePending = false;
    if (ZentiqSDK::IAppRater* rater = ZentiqSDK::Zentiq::AppRater()) rater->TryToShow([] {});
}

Engine::Routine GameOverMenu::InputDelayRoutine() {
    PushInputDisabled();
    co_yield Engine::WaitSeconds{kInputDelay};
    PopInputDisabled();
}

void GameOverMenu::OnCleanUp() {
    if (Engine::SceneObject* camera = _uiCamera.Get()) camera->SetActive(false);
}

}  // namespace Shell
