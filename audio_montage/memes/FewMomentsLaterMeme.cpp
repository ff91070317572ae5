/*
 * Picks a phrase, a label style and a music track at random, starts the sounds and leaves one
 * trigger to end the screen: a finish handler on one of the sources, or a timed routine. The
 * choice of phrase and the question whether to show the screen during loading rest on the same two
 * inputs, the number of games played and the notification launch. The flag for the used-up welcome
 * phrase is static, so all instances share it until ReInitStatic clears it. Update does nothing
 * but scroll the background.
 */
#include "audio_montage/memes/FewMomentsLaterMeme.h"

#include "audio_montage/audio/AudioPlayer.h"
#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "framework/services/ServiceLocator.h"
#include "framework/utils/RandomHelper.h"
#include "shared_data/variables/SharedVars.h"

namespace Krax {

using Framework::Audio::AudioFadeEffectCompleteAction;
using Framework::Audio::AudioPlayer2D;
using Framework::Audio::AudioSourceEx;
using Framework::Audio::AudioSourceExRef;

namespace {
constexpr Engine::LogTag kTag{"[FewMomentsLaterMeme] "};

// Returns a pointer into the list, valid while the list is unchanged, or null for an empty one, so
// the random call never gets a range of 0.
template <typename T>
const T* RandomOf(const std::vector<T>& list) {
    if (list.empty()) return nullptr;
    return &list[static_cast<std::size_t>(Framework::Utils::RandomHelper::Int(static_cast<int>(list.size())))];
}
}  // namespace

// Turns false once a welcome phrase has been chosen, even if the launch service still says yes.
// With no service registered the answer is false.
bool FewMomentsLaterMeme::IsOpenedFromNotification() {
    if (_returnedShown) return false;
    const auto* launch = ServiceLocator::ResolveForBase<IKraxNotificationLaunch>();
    return launch != nullptr && launch->WasOpenedFromNotification();
}

bool FewMomentsLaterMeme::ShouldBeShownWhileLoading() {
    if (SharedDataSystem::Variables::Generated::SharedVars::Persistent::GamesPlayed.Value() <= 1) return true;
    return IsOpenedFromNotification();
}

// The play count is tested first, so a player with 0 or 1 games gets the matching early phrase
// even after a notification, and the welcome phrase stays unused. The flag is set only when a
// welcome phrase was really found. Empty lists fall through to firstPlay, so the returned
// reference always names a member.
const FewMomentsLaterMeme::MemeVariation& FewMomentsLaterMeme::ChooseVariation() {
    const int games = SharedDataSystem::Variables::Generated::SharedVars::Persistent::GamesPlayed.Value();
    if (games <= 0) return firstPlay;
    if (games == 1) return secondPlay;
    if (IsOpenedFromNotification()) {
        if (const MemeVariation* v = RandomOf(returnedVariants)) {
            _returnedShown = true;
            return *v;
        }
    }
    const MemeVariation* v = RandomOf(variations);
    return v != nullptr ? *v : firstPlay;
}

void FewMomentsLaterMeme::Show(float duration) {
    GetSceneObject()->SetActive(true);
    BeginShow();
    const MemeVariation& variation = ChooseVariation();
    _shown = &variation;
    if (Engine::Text* label = text.Get()) label->SetText(variation.text);
    if (const VisualStyle* style = RandomOf(styles)) {
        if (Engine::Text* label = text.Get()) label->SetColor(style->textColor);
        if (Engine::HslModifier* hsl = backgroundHueModifier.Get())
            hsl->SetHsl(style->backgroundHue, style->backgroundSaturation, style->backgroundLightness);
    }
    const BackgroundMusicVariation* track = RandomOf(music);

    if (Engine::AudioClip* phrase = variation.audio.Get())
        _phraseSource = AudioPlayer2D::PlaySound(phrase, voiceVolume, 0.0f, 0, 0.0f, variation.pitch.GetRandom(),
                                                 kPhraseDelay);
    if (track != nullptr && track->audio.Get() != nullptr)
        _musicSource = AudioPlayer2D::PlaySound(track->audio.Get(), kMusicVolume);

    const bool hasPhrase = _phraseSource.IsValid();
    const bool hasMusic = _musicSource.IsValid();
    if (hasPhrase && hasMusic && _musicSource.Duration() > _phraseSource.Duration()) {
        // The fade is centred on the phrase's length. For a 2 s phrase and a fadeDuration of 0.5 s
        // it starts at 1.5 s into the music, lasts 1 s and reaches silence at 2.5 s.
        if (Framework::Audio::AudioPlayer* player = Framework::Audio::AudioPlayer::Get())
            player->SetFadeAtPosition(_musicSource, _phraseSource.Duration() - fadeDuration, 2.0f * fadeDuration,
                                      _musicSource.Volume(), 0.0f, AudioFadeEffectCompleteAction::Stop);
        FinishOn(_musicSource);
    } else if (hasPhrase) {
        FinishOn(_phraseSource);
    } else if (hasMusic) {
        FinishOn(_musicSource);
    } else {
        // The one case in which the caller's duration counts.
        StartRoutine(FinishAfter(duration));
    }
}

// The handler can outlive this screen, so it holds a reference it can test, and it compares the
// reporting source with the handle saved here before it ends anything.
void FewMomentsLaterMeme::FinishOn(AudioSourceExRef& source) {
    const AudioSourceExRef handle = source;
    Engine::Ref<FewMomentsLaterMeme> self = this;
    source.OnFinished()->Add(Engine::Delegate::Of(this, [self, handle](AudioSourceEx* s, bool) {
        if (!self || !(handle == s)) return;
        // The name is copied before Finish, which runs outside handlers; after those the source
        // may no longer hold its clip.
        const std::string name = s->Clip() != nullptr ? s->Clip()->Name() : std::string();
        self->Finish();
        kTag.Info("Finished: " + name);
    }));
}

Engine::Routine FewMomentsLaterMeme::FinishAfter(float seconds) {
    co_yield Engine::WaitSeconds{seconds};
    Finish();
}

void FewMomentsLaterMeme::Update() {
    Framework::UGUI::ImageTileScroller* scroller = imageTileScroller.Get();
    if (scroller == nullptr) return;
    // The speed is per second: at 60 frames per second, 30 moves the offset by 0.5 a frame.
    const float dt = Engine::Time::DeltaTime();
    scroller->SetOffsetX(scroller->OffsetX() + scrollSpeed.x * dt);
    scroller->SetOffsetY(scroller->OffsetY() + scrollSpeed.y * dt);
}

}  // namespace Krax
