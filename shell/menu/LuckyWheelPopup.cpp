/*
 * Runs the lucky wheel screen: a click on the spin button goes through the reward gate, and a
 * granted reward spins the wheel. The prize is added to the profile and saved as soon as the wheel
 * has drawn its sector, while the disc is still turning. The wheel's end event later brings the
 * effects, the flash of the sector's highlight and, after a delay, the horns counter. OnPreInit
 * has to come first, as it connects the buttons and the wheel and clears _wheelUsable when the
 * scene does not fit the sector table.
 */
#include "shell/menu/LuckyWheelPopup.h"

#include <string>

#include "audio_montage/audio/AudioPlayer.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/Delegate.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "framework/services/ServiceLocator.h"
#include "framework/utils/MotionExtensions.h"
#include "shell/RewardGate.h"
#include "shell/menu/ButtonsCallbacks.h"
#include "shell/profile/PlayerData.h"

namespace Shell {

namespace {
const Engine::LogTag kLog{"[LuckyWheelPopup] "};

// Gives null for each gap on the way: no list, an index past its end, an empty slot or an object
// without a T. Callers therefore only test the result.
template <typename T>
T* ComponentOn(const Engine::Ref<DistributeTransformsPolarCoordinates>& list, std::size_t index) {
    const DistributeTransformsPolarCoordinates* d = list.Get();
    if (d == nullptr || index >= d->objects.size()) return nullptr;
    Engine::RectTransform* t = d->objects[index].Get();
    return t != nullptr ? t->GetSceneObject()->GetComponent<T>() : nullptr;
}

std::size_t ObjectCount(const Engine::Ref<DistributeTransformsPolarCoordinates>& list) {
    const DistributeTransformsPolarCoordinates* d = list.Get();
    return d != nullptr ? d->objects.size() : 0;
}
}  // namespace

LuckyWheelPopup::LuckyWheelPopup(const LuckyWheelPopup& other)
    : GameStateBase(other),
      ShellStateMembers<LuckyWheelPopup, LuckyWheelPopupData>(),
      wheelSectorsData(other.wheelSectorsData),
      rotationDuration(other.rotationDuration),
      hornsPanel(other.hornsPanel),
      kraxManager(other.kraxManager),
      spinEndParticlesEffect(other.spinEndParticlesEffect),
      winAudioClip(other.winAudioClip),
      luckyWheel(other.luckyWheel),
      sectorsEffectsDistribution(other.sectorsEffectsDistribution),
      sectorsTexts(other.sectorsTexts),
      sectorAlphaAnimation(other.sectorAlphaAnimation),
      animation(other.animation),
      spinButton(other.spinButton),
      closeButton(other.closeButton) {}

void LuckyWheelPopup::VisitRefs(Engine::RefRemapper& remapper) {
    GameStateBase::VisitRefs(remapper);
    remapper.Remap(hornsPanel);
    remapper.Remap(kraxManager);
    remapper.Remap(spinEndParticlesEffect);
    remapper.Remap(luckyWheel);
    remapper.Remap(sectorsEffectsDistribution);
    remapper.Remap(sectorsTexts);
    remapper.Remap(animation);
    remapper.Remap(spinButton);
    remapper.Remap(closeButton);
}

// The scene's montage player unless one is set.
Krax::KraxManager* LuckyWheelPopup::Montage() const {
    // The search result is not stored, so each call without a set player searches again; it may
    // find none, and OnInit checks for that.
    if (Krax::KraxManager* krax = kraxManager.Get()) return krax;
    return Engine::FindObjectOfType<Krax::KraxManager>();
}

// Looked up on each call and null while no profile is registered, so callers have to check it.
PlayerData* LuckyWheelPopup::Profile() const { return ::ServiceLocator::ResolveAny<PlayerData>(); }

void LuckyWheelPopup::OnPreInit() {
    if (Engine::Button* b = spinButton.Get()) b->onClick.Add(Engine::Delegate::Of<&LuckyWheelPopup::OnSpinButtonClick>(this));
    if (Engine::Button* b = closeButton.Get()) b->onClick.Add(Engine::Delegate::Of<&LuckyWheelPopup::OnCloseClick>(this));
    if (LuckyWheel* wheel = luckyWheel.Get()) wheel->onSpinEndEvent.Add(Engine::Delegate::Of<&LuckyWheelPopup::OnWheelSpinEnd>(this));

    const LuckyWheelItemsData* data = wheelSectorsData.Get();
    const std::string asset = data != nullptr && !data->AssetPath().empty() ? data->AssetPath()
                                                                            : std::string(LuckyWheelItemsData::AssetName);
    if (data == nullptr || luckyWheel.Get() == nullptr) {
        kLog.Error("wheelSectorsData or luckyWheel is missing; the wheel will not spin");
        _wheelUsable = false;
        return;
    }
    // A refused table arrives here with no sectors. Both counts then suffice and _wheelUsable is
    // left alone; it is Rotate, with nothing to draw, that returns -1 and keeps the wheel still.
    const std::size_t sectors = data->sectors.size();
    // More labels than sectors are accepted, fewer are not: 8 sectors need at least 8 labels. The
    // highlights are checked even if the labels fail, so both faults reach the log.
    if (ObjectCount(sectorsTexts) < sectors) {
        kLog.Error(Engine::Format("sectorsTexts holds {0} labels for the {1} sectors of {2}; the wheel will not spin",
                                  ObjectCount(sectorsTexts), sectors, asset));
        _wheelUsable = false;
    }
    if (ObjectCount(sectorsEffectsDistribution) < sectors) {
        kLog.Error(Engine::Format(
            "sectorsEffectsDistribution holds {0} highlights for the {1} sectors of {2}; the wheel will not spin",
            ObjectCount(sectorsEffectsDistribution), sectors, asset));
        _wheelUsable = false;
    }
    for (std::size_t i = 0; i < sectors; ++i) {
        // Label i shows the reward of sector i, so the objects of the list must be in the order of
        // the table.
        if (Engine::Text* label = ComponentOn<Engine::Text>(sectorsTexts, i)) {
            label->SetText(std::to_string(data->sectors[i].hornsReward));
        }
    }
}

// The counter's own refresh has to be off before the first spin: GiveReward raises the profile's
// horns at the start, and a panel refreshing each frame would show the prize before the disc
// stops.
void LuckyWheelPopup::OnInit() {
    if (Krax::KraxManager* krax = Montage()) {
        krax->ClearAll();
        krax->PlayEffectCenter(krax->luckyWheelMusic.Get());
    }
    // The count changes only when animated.
    if (HornsPanel* panel = hornsPanel.Get()) panel->autoRefreshNumHornsActive = false;
}

void LuckyWheelPopup::OnSpinButtonClick() {
    if (!InputEnabled() || !_wheelUsable) return;
    if (LuckyWheel* wheel = luckyWheel.Get(); wheel == nullptr || wheel->IsSpinning()) return;
    // The callbacks may run after the popup is gone, so they hold a Ref and test it instead of
    // capturing `this`.
    Engine::Ref<LuckyWheelPopup> self(this);
    RewardGate::ShowRewarded(
        InternetCheck::EngineReachability,
        [self] {
            if (LuckyWheelPopup* popup = self.Get()) popup->PushInputDisabled();
        },
        [self](bool ok) {
            LuckyWheelPopup* popup = self.Get();
            if (popup == nullptr) return;
            // Undoes the push of the first callback whether or not the reward was granted, so a
            // refusal leaves the button usable. The two must stay paired.
            popup->PopInputDisabled();
            if (ok) popup->RotateWheel();
        });
}

void LuckyWheelPopup::RotateWheel() {
    LuckyWheel* wheel = luckyWheel.Get();
    const LuckyWheelItemsData* data = wheelSectorsData.Get();
    // Checked again because this runs from the gate's callback, some time after the click was
    // checked.
    if (wheel == nullptr || data == nullptr || !_wheelUsable) return;
    if (Engine::Animation* a = animation.Get()) a->Play(kStartSpinClip);
    const int sector = wheel->Rotate(rotationDuration.GetRandom(), *data);
    // Paid as the spin starts; a refused spin pays nothing.
    if (sector >= 0) GiveReward(sector);
}

// Saving here, and not at the end of the spin, means that leaving the screen while the disc turns
// does not cost the player the horns. The index is checked against the table before it is used.
void LuckyWheelPopup::GiveReward(int sectorIndex) {
    const LuckyWheelItemsData* data = wheelSectorsData.Get();
    PlayerData* profile = Profile();
    if (data == nullptr || sectorIndex < 0 || static_cast<std::size_t>(sectorIndex) >= data->sectors.size()) return;
    if (profile == nullptr) {
        kLog.Error("no player profile registered; the reward is not paid");
        return;
    }
    const int reward = data->sectors[static_cast<std::size_t>(sectorIndex)].hornsReward;
    profile->Data().AddHorns(reward);
    profile->Save();
    kLog.Info(Engine::Format("Reward horns = {0}", reward));
}

// Called through the wheel's end event with the sector that Rotate returned, so the highlight that
// flashes belongs to the reward already paid.
void LuckyWheelPopup::OnWheelSpinEnd(int sectorIndex) {
    if (Engine::Animation* a = animation.Get()) a->Play(kEndSpinClip);
    if (Engine::ParticleSystem* p = spinEndParticlesEffect.Get()) p->Play();
    if (Engine::AudioClip* clip = winAudioClip.Get()) Framework::Audio::AudioPlayer2D::PlaySound(clip);
    if (sectorIndex >= 0) {
        if (Engine::Image* highlight = ComponentOn<Engine::Image>(sectorsEffectsDistribution, static_cast<std::size_t>(sectorIndex))) {
            Engine::Color c = highlight->GetColor();
            // The alpha is reset before the tween is built, so a flash does not depend on where an
            // earlier one left the highlight.
            c.a = 0.0f;
            highlight->SetColor(c);
            Engine::Tween flash = MotionExtensions::DoAlpha(*highlight, 1.0f, kFlashDuration)
                                      .From(true)
                                      .SetEase(sectorAlphaAnimation)
                                      .SetLink(highlight->GetSceneObject());
            Engine::Sequence sequence = Engine::TweenManager::Main().NewSequence();
            // The flash is inserted at kFlashDelay from the start of the sequence and does not
            // wait for the interval to end.
            sequence.AppendInterval(kFlashSequenceLength).Insert(kFlashDelay, flash);
            sequence.SetLink(highlight->GetSceneObject());
        }
    }
    // The reward was paid when the spin started; the counter shows it now.
    StartRoutine(CounterRoutine());
}

// The panel is fetched after the wait, so one destroyed in the meantime is skipped.
Engine::Routine LuckyWheelPopup::CounterRoutine() {
    co_yield Engine::WaitSeconds{kCounterDelay};
    if (HornsPanel* panel = hornsPanel.Get()) panel->UpdateAnimated();
}

// Needs no check for a running spin, since the reward was saved when it started.
void LuckyWheelPopup::OnCloseClick() {
    if (IMenuScreens* screens = ::ServiceLocator::ResolveAny<IMenuScreens>()) {
        screens->ShowMainMenu();
    } else {
        kLog.Warning("no menu screens registered; the main menu is not shown");
    }
}

}  // namespace Shell
