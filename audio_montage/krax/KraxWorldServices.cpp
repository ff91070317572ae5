/*
 * Passes the arena world's montage calls on to the scene's managers, which are held by weak
 * references; when a manager is gone, its call does nothing or returns null or zero. A play call
 * picks an asset or a list, lets the manager play it and wraps the resulting runtime effect in a
 * handle that is cached by the effect's address. The three adapters are registered as services
 * together under one layer and removed together. The montage switch and the food's beat value
 * stand apart from that registration.
 */
#include "audio_montage/krax/KraxWorldServices.h"

#include "framework/services/ServiceLocator.h"

namespace Krax {

void KraxWorldEffect::Stop() {
    if (KraxEffectBase* effect = _effect.Get()) effect->Stop();
}

void KraxWorldEffect::SetScale(float scale) {
    if (KraxEffectBase* effect = _effect.Get()) effect->SetScale(scale);
}

// Gives the same handle for the same effect as long as that effect lives. The map owns the handles
// through unique_ptr, so their addresses hold while it grows. Its key is only compared, never
// followed, since the effect behind it may be gone.
Arena::IMontageEffect* KraxWorldEffects::Handle(KraxEffectBase* effect) {
    if (effect == nullptr) return nullptr;
    auto it = _handles.find(effect);
    // A runtime effect destroyed and another made at its address gets a fresh handle.
    if (it != _handles.end() && it->second->Effect() != effect) it = _handles.erase(it);
    if (it == _handles.end()) it = _handles.emplace(effect, std::make_unique<KraxWorldEffect>(effect)).first;
    return it->second.get();
}

Arena::IMontageEffect* KraxWorldEffects::PlayEffectCenter(CenterEffect effect) {
    KraxManager* manager = _effects.Get();
    if (manager == nullptr) return nullptr;
    // Stays null when the manager has no asset for the choice; a null result from the manager then
    // comes back as a null handle.
    KraxEffectBase* asset = nullptr;
    switch (effect) {
        case CenterEffect::Boost: asset = manager->boostEffects.Get(); break;
        case CenterEffect::EatComboSounds: asset = manager->eatComboSounds.Get(); break;
        case CenterEffect::KillComboSounds: asset = manager->killComboSounds.Get(); break;
    }
    return Handle(manager->PlayEffectCenter(asset));
}

Arena::IMontageEffect* KraxWorldEffects::PlayGameplayBackgroundMusic() {
    KraxManager* manager = _effects.Get();
    if (manager == nullptr) return nullptr;
    return Handle(manager->PlayEffectCenter(manager->GetGameplayBackgroundMusic()));
}

Arena::IMontageEffect* KraxWorldEffects::PlayRandomEffect(RandomEffect list, float x, float y) {
    KraxManager* manager = _effects.Get();
    if (manager == nullptr) return nullptr;
    // Any value other than KillSomeone plays from the eat-combo list, so a new list in the enum
    // needs its own case here.
    const auto& effects =
        list == RandomEffect::KillSomeone ? manager->killSomeoneEffects : manager->eatComboVisualEffects;
    return Handle(manager->PlayRandomEffect(effects, x, y));
}

void KraxWorldEffects::ClearAll() {
    if (KraxManager* manager = _effects.Get()) manager->ClearAll();
}

void KraxWorldEffects::UpdateManager(float dt) {
    if (KraxManager* manager = _effects.Get()) manager->UpdateManager(dt);
}

void KraxWorldTexts::SpawnEatFood() {
    if (KraxTextEffectManager* texts = _texts.Get()) texts->SpawnEatFood();
}

void KraxWorldTexts::SpawnKilledSomeone() {
    if (KraxTextEffectManager* texts = _texts.Get()) texts->SpawnKilledSomeone();
}

// Needed each frame: the phrase delays and the sweep of ended texts move only through this call.
void KraxWorldTexts::UpdateManager(float dt) {
    if (KraxTextEffectManager* texts = _texts.Get()) texts->UpdateManager(dt);
}

void KraxWorldTexts::CleanUp() {
    if (KraxTextEffectManager* texts = _texts.Get()) texts->CleanUp();
}

void KraxWorldBackgrounds::SetAlpha(float alpha) {
    if (KraxBackgroundEffectManager* backgrounds = _backgrounds.Get()) backgrounds->SetAlpha(alpha);
}

void KraxWorldBackgrounds::PlayRandomEffect() {
    if (KraxBackgroundEffectManager* backgrounds = _backgrounds.Get()) backgrounds->PlayRandomEffect();
}

void KraxWorldBackgrounds::PlayRandomKillComboEffect() {
    if (KraxBackgroundEffectManager* backgrounds = _backgrounds.Get())
        backgrounds->PlayRandomEffect(backgrounds->killComboFullScreenEffects);
}

void KraxWorldBackgrounds::ClearAll() {
    if (KraxBackgroundEffectManager* backgrounds = _backgrounds.Get()) backgrounds->ClearAll();
}

void KraxWorldBackgrounds::UpdateManager(float dt) {
    if (KraxBackgroundEffectManager* backgrounds = _backgrounds.Get()) backgrounds->UpdateManager(dt);
}

// Moves the adapters if they were already registered: going from layer 3 to 5 first removes them
// from 3. `_layer` is set after Unregister, which resets it to 0. Pass a non-zero layer, because 0
// means not registered and Unregister would return early.
void KraxWorldMontage::Register(int binderLayer) {
    ServicesHub* hub = ::ServiceLocator::Hub();
    if (hub == nullptr) return;
    Unregister();
    _layer = binderLayer;
    hub->RegisterService(Engine::TypeOf<Arena::IMontageEffectManager>(), &effects, _layer);
    hub->RegisterService(Engine::TypeOf<Arena::IMontageTextEffects>(), &texts, _layer);
    hub->RegisterService(Engine::TypeOf<Arena::IMontageBackgroundEffects>(), &backgrounds, _layer);
}

void KraxWorldMontage::Unregister() {
    if (_layer == 0) return;
    if (ServicesHub* hub = ::ServiceLocator::Hub()) {
        hub->UnregisterService<Arena::IMontageEffectManager>(_layer);
        hub->UnregisterService<Arena::IMontageTextEffects>(_layer);
        hub->UnregisterService<Arena::IMontageBackgroundEffects>(_layer);
    }
    // Reset even when the hub is already gone, so a second call, such as the one from the
    // destructor, does nothing.
    _layer = 0;
}

void KraxMontageSwitch::SetEnabled(bool enabled) {
    if (enabled == _enabled) return;
    // Stored before the event, so listeners that ask for the state get the new value.
    _enabled = enabled;
    _changed.Invoke();
}

float KraxFoodBeat::GetAnyBeatValue() const {
    KraxBeatDetector* beats = _beats.Get();
    return beats != nullptr ? beats->GetAnyBeatValue() : 0.0f;
}

}  // namespace Krax
