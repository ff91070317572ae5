/*
 * Shows short phrase texts taken from a pool and takes each one back when its clip ends. The
 * manager fills its two phrase lists in Start; the spawn calls check their timers and pass a list
 * to Show, which places a pooled text and gives it a phrase. The text then runs by itself until
 * its completion event clears `active` and returns it to the pool. UpdateManager has to be called
 * with the frame time, because both timers and the sweep of ended texts advance only there.
 */
#include "audio_montage/krax/KraxTextEffects.h"

#include "engine/time/Time.h"
#include "framework/pooling/PoolManager.h"
#include "framework/services/ServiceLocator.h"
#include "framework/utils/RandomHelper.h"

namespace Krax {

using Framework::ObjectPooling::PoolManager;

// ---- KraxTextEffect ----------------------------------------------------------

KraxTextEffect::KraxTextEffect(const KraxTextEffect& other)
    : Engine::Behaviour(other), _colors(other._colors), _text(other._text), active(false) {}

// Binds the completion event that ends a text. Without an Animation there is no such event, and
// the text stays up until Stop or CleanUp.
void KraxTextEffect::Awake() {
    _animation = GetComponent<Engine::Animation>();
    _allAnimations.clear();
    if (Engine::Animation* a = _animation.Get()) {
        for (const auto& clip : a->Clips()) _allAnimations.push_back(clip.name);
        a->SetEventHandler(kCompleteEvent, [this] { OnAnimationComplete(); });
    }
}

void KraxTextEffect::SetText(std::string_view text) {
    // Set before the clip starts, since OnAnimationComplete ignores a text that is not active.
    active = true;
    if (Engine::Text* label = _text.Get()) label->SetText(text);
    Engine::Animation* a = _animation.Get();
    if (a != nullptr && !_allAnimations.empty()) {
        const auto index = static_cast<std::size_t>(
            Framework::Utils::RandomHelper::Int(static_cast<int>(_allAnimations.size())));
        a->Play(_allAnimations[index]);
    }
}

void KraxTextEffect::OnAnimationComplete() {
    if (!active) return;  // a second call must not return the object to its pool twice
    // Cleared before the pool call, so a call arriving during Destroy stops at the check above.
    active = false;
    PoolManager::Destroy(GetSceneObject());
}

void KraxTextEffect::Update() {
    // The phase is shared, so it runs faster with more texts: at 60 frames a second one text adds
    // 0.05 a frame, three add 0.15.
    _colorDt += Engine::Time::DeltaTime() * kColorSpeed;
    if (Engine::Text* label = _text.Get()) label->SetColor(_colors.GetColor(_colorDt));
}

// ---- KraxTextEffectManager ---------------------------------------------------

namespace {
// The misspellings are the joke: keep them byte for byte.
const char* const kKillPhrases[] = {
    "WASTED", "#REKT", "R.I.P IN PEPERONNI", "FRIENDZONED", "HOL_YSH*T", "ILLUMINATY CONFIRMED", "9+10=21",
    "MOM get the CAMERA", "DOMINATION",
};
const char* const kEatPhrases[] = {
    "U **** WOT M89", "SONG NAME?",     "GET REKT m986!",     "SAMPLE TEXT",     "1v1 ME!",
    "SWAG ALERT",     "TRIKSHOT CONFIRMED", "PLAYING HARD",   "LIEK N SUBSCREB", "WOOOOW",
    "GET NOSCOPED!",  "2GUD4FAZE",      "15/11 IGN TRICKSHOT CONFIRMED", "OWNED", "EAZY",
    "HARDSCOPE!",     "360 NOSCOPE MASTER",
};
}  // namespace

void KraxTextEffectManager::Start() {
    // Looked up once. With no HUD service the container stays as SetContainer left it.
    if (const auto* hud = ServiceLocator::ResolveForBase<IKraxEffectsContainer>())
        _container = hud->KraxScreenSpaceEffectsContainer();
    _killedSomeone.assign(std::begin(kKillPhrases), std::end(kKillPhrases));
    _eatFoodTexts.assign(std::begin(kEatPhrases), std::end(kEatPhrases));
    // Read only here, so the platform service must be registered before Start for the extra
    // phrases to appear.
    const auto* platform = ServiceLocator::ResolveForBase<IKraxPlatformInfo>();
    if (platform != nullptr && platform->IsPokiPlatform()) {
        _killedSomeone.emplace_back("HELLO POKI!");
        _eatFoodTexts.emplace_back("POKI! POKI! POKI!");
    }
}

void KraxTextEffectManager::SpawnKilledSomeone() {
    if (!active || _killedTextsStartupDelay > 0.0f) return;
    Show(_killedSomeone);
}

void KraxTextEffectManager::SpawnEatFood() {
    // The timer starts at 0, so the first meal shows a phrase at once; the next has to wait
    // `_eatTextDelay` seconds.
    if (!active || _eatTextTimer > 0.0f) return;
    Show(_eatFoodTexts);
    _eatTextTimer = _eatTextDelay;
}

void KraxTextEffectManager::Show(const std::vector<std::string>& phrases) {
    KraxTextEffect* tmpl = _textEffectTemplate.Get();
    if (tmpl == nullptr || phrases.empty()) return;
    const Engine::Vector2 p = GetScreenRandomPos();
    KraxTextEffect* text = PoolManager::Instantiate(tmpl, Engine::Vector3(p.x, p.y, 0.0f),
                                                    Engine::Quaternion::Identity(), _container.Get(), true);
    if (text == nullptr) return;
    text->SetText(phrases[static_cast<std::size_t>(Framework::Utils::RandomHelper::Int(static_cast<int>(phrases.size())))]);
    _activeEffects.emplace_back(text);
}

void KraxTextEffectManager::UpdateManager(float dt) {
    // Runs on below zero and while the manager is inactive; the spawn check only asks whether it
    // is above 0.
    _eatTextTimer -= dt;
    // Counts down from the first update and is never restored: it holds back
    // kill phrases only at the start of the first game after the world loads.
    _killedTextsStartupDelay -= dt;
    // Walks from the back so that the entry moved into a freed slot has already been checked. With
    // five entries and slot 2 ended, entry 4 moves to slot 2 and the walk goes on at 1. The list's
    // order is not kept.
    for (std::size_t i = _activeEffects.size(); i-- > 0;) {
        const KraxTextEffect* t = _activeEffects[i].Get();
        if (t != nullptr && t->active) continue;
        _activeEffects[i] = _activeEffects.back();
        _activeEffects.pop_back();
    }
}

// Ends running texts early by the same path as their clip, so each goes back to the pool; one that
// has already ended is skipped by its own flag.
void KraxTextEffectManager::CleanUp() {
    for (auto& t : _activeEffects) {
        if (KraxTextEffect* text = t.Get()) text->OnAnimationComplete();
    }
    _activeEffects.clear();
}

Engine::Vector2 KraxTextEffectManager::GetScreenRandomPos() const {
    const Engine::RectTransform* c = _container.Get();
    if (c == nullptr) return {};
    const Engine::Rect r = c->GetRect();
    const Engine::Vector3 a = c->TransformPoint({r.xMin(), r.yMin(), 0.0f});
    const Engine::Vector3 b = c->TransformPoint({r.xMax(), r.yMax(), 0.0f});
    // The margin is taken after the transform, so it follows the container's size on screen: a
    // 1000 x 500 container at the origin gives margins of 200 and 100, hence x from 200 to 800 and
    // y from 100 to 400.
    const float mx = kMargin * (b.x - a.x);
    const float my = kMargin * (b.y - a.y);
    return Framework::Utils::RandomHelper::PointInRect(a.x + mx, a.y + my, b.x - mx, b.y - my);
}

}  // namespace Krax
