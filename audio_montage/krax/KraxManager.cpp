/*
 * Turns effect assets into running effects and tracks them until they finish. The play calls end
 * in PlayEffectBase, which swaps the asset for its runtime effect, starts it, places it and lists
 * it if it started. UpdateManager then ages the listed effects and drops the finished ones, so its
 * caller has to run it regularly or the list only grows. The table of runtime copies is static and
 * shared by all managers, while the active list belongs to one manager. Awake has to run before
 * the music getter and the effect slots are used, since it reads the test flag and empties slots
 * that cannot play.
 */
#include "audio_montage/krax/KraxManager.h"

#include "engine/assets/Resources.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "framework/services/ServiceLocator.h"
#include "framework/utils/RandomHelper.h"

namespace Krax {

namespace {
constexpr Engine::LogTag kTag{"[KraxManager] "};

std::string AssetName(const KraxEffectBase& e) {
    return !e.AssetPath().empty() ? e.AssetPath() : (!e.Name().empty() ? e.Name() : e.GetType().Name());
}

// True when the asset cannot play; logs which field is at fault.
template <typename T>
bool Refused(const T* effect, std::string_view slot) {
    // An empty slot is not a refusal: nothing is logged and it stays empty.
    if (effect == nullptr) return false;
    std::string error;
    if (effect->Validate(error)) return false;
    kTag.Error(Engine::Format("{0} ({1}): {2}; the effect is left out", AssetName(*effect), slot, error));
    return true;
}
}  // namespace

void KraxManager::InitStatic() { _runtimeEffectInstances.clear(); }

// The flag is read once here, so a later change reaches only managers that wake afterwards.
// Without the service the epic music is used.
void KraxManager::Awake() {
    const auto* flag = ServiceLocator::ResolveForBase<IKraxMusicAbTest>();
    _gFunkMusic = flag != nullptr && flag->IsTesting_G_Funk_music();
    RefuseMalformedEffects();
}

void KraxManager::RefuseMalformedEffects() {
    auto single = [](auto& ref, std::string_view slot) {
        if (Refused(ref.Get(), slot)) ref = nullptr;
    };
    single(boostEffects, "boostEffects");
    single(mainMenuMusic, "mainMenuMusic");
    single(luckyWheelMusic, "luckyWheelMusic");
    single(gameplayBackgroundMusicEpic, "gameplayBackgroundMusicEpic");
    single(gameplayBackgroundMusicGFunk, "gameplayBackgroundMusicGFunk");
    single(claimRewardMusic, "claimRewardMusic");
    single(dailyRewardMusic, "dailyRewardMusic");
    single(violinEffect, "violinEffect");
    single(killComboSounds, "killComboSounds");
    single(eatComboSounds, "eatComboSounds");
    single(instantGameOverSounds, "instantGameOverSounds");
    auto list = [](std::vector<Engine::Ref<KraxEffectBase>>& effects, std::string_view slot) {
        // Null entries need their own test because Refused answers false for them; otherwise they
        // would stay in the list and could be drawn at random.
        std::erase_if(effects, [&](const Engine::Ref<KraxEffectBase>& e) { return e.Get() == nullptr || Refused(e.Get(), slot); });
        if (effects.empty()) kTag.Warning(Engine::Format("{0} holds no effect", slot));
    };
    list(killSomeoneEffects, "killSomeoneEffects");
    list(eatComboVisualEffects, "eatComboVisualEffects");
    list(gameOverVisualEffects, "gameOverVisualEffects");
}

// Null when the chosen slot is unset or was refused in Awake; there is no fallback to the other
// music.
KraxLoopableSound* KraxManager::GetGameplayBackgroundMusic() const {
    return _gFunkMusic ? gameplayBackgroundMusicGFunk.Get() : gameplayBackgroundMusicEpic.Get();
}

KraxEffectBase* KraxManager::GetRandomEffect(const std::vector<Engine::Ref<KraxEffectBase>>& list) {
    if (list.empty()) return nullptr;
    return list[static_cast<std::size_t>(Framework::Utils::RandomHelper::Int(static_cast<int>(list.size())))].Get();
}

KraxEffectBase* KraxManager::PlayRandomEffect(const std::vector<Engine::Ref<KraxEffectBase>>& list, float posX,
                                              float posY) {
    return PlayEffect(GetRandomEffect(list), posX, posY);
}

KraxEffectBase* KraxManager::PlayRandomEffectCenter(const std::vector<Engine::Ref<KraxEffectBase>>& list) {
    return PlayEffectCenter(GetRandomEffect(list));
}

KraxEffectBase* KraxManager::GetRuntimeEffectBase(KraxEffectBase* effect) {
    if (effect == nullptr) return nullptr;
    if (dynamic_cast<KraxLoopableSound*>(effect) != nullptr) return effect;  // music is shared
    auto it = _runtimeEffectInstances.find(effect);
    if (it != _runtimeEffectInstances.end()) {
        // An entry whose copy has since been destroyed falls through and is overwritten with a new
        // copy below.
        if (KraxEffectBase* copy = it->second.Get()) return copy;
    }
    // A deep copy through the copy constructor; enabling it runs OnInit.
    KraxEffectBase* copy = Engine::Instantiate(effect);
    _runtimeEffectInstances[effect] = copy;
    return copy;
}

void KraxManager::ForgetRuntimeEffect(const KraxEffectBase* asset) {
    auto it = _runtimeEffectInstances.find(asset);
    if (it == _runtimeEffectInstances.end()) return;
    if (KraxEffectBase* copy = it->second.Get()) {
        copy->Stop();
        Engine::ResourceStore::Get().DestroyAsset(*copy);
    }
    _runtimeEffectInstances.erase(it);
}

KraxEffectBase* KraxManager::PlayEffectBase(KraxEffectBase* effect, float posX, float posY) {
    if (!IsEnabled()) return nullptr;
    KraxEffectBase* e = GetRuntimeEffectBase(effect);
    if (e == nullptr) return nullptr;
    // The transform is set after Play because the same copy serves every start and may still carry
    // the last one's values. When Play declines, the effect is neither moved nor listed, but it is
    // still returned.
    if (e->Play()) {
        e->SetRotation(0.0f);
        e->SetScale(1.0f);
        e->SetPosition(posX, posY);
        _activeEffects.emplace_back(e);  // listed again when already running: it then ages twice as fast
        e->AddToContainer(_effectsContainer.Get());
    }
    return e;
}

void KraxManager::UpdateManager(float dt) {
    // Going backwards makes the swap removal sound: the last entry moved into slot i was already
    // updated in this pass. With three entries and the middle one finished, entry 2 moves to slot
    // 1 and the loop goes on at 0, so nothing is skipped or updated twice.
    for (std::size_t i = _activeEffects.size(); i-- > 0;) {
        KraxEffectBase* e = _activeEffects[i].Get();
        if (e != nullptr) e->UpdateEffect(dt);
        if (e == nullptr || !e->Active()) {
            _activeEffects[i] = _activeEffects.back();
            _activeEffects.pop_back();
        }
    }
}

// Only listed effects are stopped; one that UpdateManager has already dropped keeps any sound it
// left playing.
void KraxManager::ClearAll() {
    for (auto& e : _activeEffects) {
        if (KraxEffectBase* effect = e.Get()) effect->Stop();
    }
    _activeEffects.clear();
}

}  // namespace Krax
