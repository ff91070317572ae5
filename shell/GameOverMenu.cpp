/*
 * Shows the result of a session on top of the main menu's own set-up and clean-up. OnInit reads
 * Arena::GameSessionParams::score, so the session score has to be stored before this menu is
 * shown. Initialize then starts up to two independent routines, and each pushes and pops an input
 * hold of its own. Music comes from a KraxManager, either set beforehand or found in the loaded
 * scenes.
 */
#include "shell/GameOverMenu.h"

#include <string>

#include "arena/world/GameWorldNew.h"
#include "audio_montage/audio/AudioGroup.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "framework/services/ServiceLocator.h"
#include "sdk/zentiq/SdkServices.h"
#include "sdk/zentiq/Zentiq.h"
#include "shell/AdManager.h"
#include "shell/menu/MenuEconomy.h"
#include "shell/profile/PlayerData.h"
#include "shell/terms/TermFormats.h"
#include "shell/terms/TermService.h"

namespace Shell {

namespace {
const Engine::LogTag kLog{"[GameOverMenu] "};
// The wardrobe's class, by name: the rating prompt is not asked on the way back from it.
constexpr const char* kWardrobeState = "Shell.SkinWardrobeMenu";
}  // namespace

void GameOverMenu::OnPreInit() {
    if (Engine::SceneObject* l = loader.Get()) l->SetActive(false);
    _parentCanvas = Engine::Ref<Engine::Canvas>(GetComponentInParent<Engine::Canvas>(true));
    _playerData = ::ServiceLocator::ResolveAny<PlayerData>();
    if (_playerData == nullptr) kLog.Warning("No player profile is registered; the best score is not kept");
}

void GameOverMenu::OnInit() {
    MainMenu::OnInit();
    // A second look, for a profile that was registered after OnPreInit ran.
    if (_playerData == nullptr) _playerData = ::ServiceLocator::ResolveAny<PlayerData>();
    const int score = Arena::GameSessionParams::score;
    // Without a profile the session score doubles as the best. With a stored best of 900, a score
    // of 1200 shows 1200 twice, while a score of 500 shows 500 and 900.
    int best = score;
    if (_playerData != nullptr) {
        PlayerData::PlayerInfoData& data = _playerData->Data();
        if (data.bestScore < score) data.bestScore = score;
        best = data.bestScore;
        _playerData->Save();
    }
    if (Engine::Text* text = TextScore.Get()) text->SetText(TermService::Format(TermFormats::kFinalLength, std::to_string(score)));
    if (Engine::Text* text = TextBestScore.Get()) text->SetText(TermService::Format(TermFormats::kBestLength, std::to_string(best)));
    if (Engine::SceneObject* camera = _uiCamera.Get()) camera->SetActive(true);
}

void GameOverMenu::Initialize() {
    const Framework::States::InputDataPtr& previous = PreviousStateInputData();
    // With no previous state the type stays null, which counts as not coming from the wardrobe.
    const Engine::TypeInfo* previousType = previous != nullptr ? previous->StateType() : nullptr;
    const bool fromWardrobe = previousType != nullptr && previousType->FullName() == kWardrobeState;
    if (!fromWardrobe && !AdManager::LastInterstitialAdsShown()) StartRoutine(RateRoutine());
    StartRoutine(InputDelayRoutine());
}

Engine::Routine GameOverMenu::RateRoutine() {
    _ratePending = true;
    PushInputDisabled();
    co_yield Engine::WaitSeconds{kRatePromptDelay};
    // The hold is released before the rater is asked, so input comes back even when no rater is
    // available.
    PopInputDisabled();
    _ratePending = false;
    if (ZentiqSDK::IAppRater* rater = ZentiqSDK::Zentiq::AppRater()) rater->TryToShow([] {});
}

// When the rating wait runs too, this hold ends at 0.2 s but input stays off until the other one
// ends at 0.5 s.
Engine::Routine GameOverMenu::InputDelayRoutine() {
    PushInputDisabled();
    co_yield Engine::WaitSeconds{kInputDelay};
    PopInputDisabled();
}

void GameOverMenu::PlayBackgroundMusic() {
    // The montage lives with the play scene, which stays loaded under this
    // menu: without an editor reference the menu plays on the scene's.
    if (kraxManager.Get() == nullptr) kraxManager = Engine::FindObjectOfType<Krax::KraxManager>();
    Krax::KraxManager* krax = kraxManager.Get();
    // With no montage in the scene the menu simply stays silent.
    if (krax == nullptr) return;
    _musicEffect = Engine::Ref<Krax::KraxEffectBase>(krax->PlayEffectCenter(krax->violinEffect.Get()));
}

void GameOverMenu::OnPlayClickGameOverMenu() { OnPlayClick(); }

void GameOverMenu::OnShowShopClick() {
    // Clicks made during the opening input holds are dropped, not kept for later.
    if (!InputEnabled()) return;
    if (auto* shop = ::ServiceLocator::ResolveAny<ISkinsShopMenu>()) {
        // The shop shows this menu again when it closes.
        shop->ShowShopPopup(GameStateBase::InputData());
    } else {
        kLog.Warning("No shop is registered");
    }
}

void GameOverMenu::OnCleanUp() {
    MainMenu::OnCleanUp();
    if (Engine::SceneObject* camera = _uiCamera.Get()) camera->SetActive(false);
}

}  // namespace Shell
