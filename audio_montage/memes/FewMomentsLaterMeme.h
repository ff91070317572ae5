#pragma once
// "A few moments later": a spoken phrase over a short music sting, with a
// styled label over a scrolling tiled background. The phrase depends on how
// many games were played (first, second, later) and on whether the game was
// opened from a notification (a "welcome back" phrase, once per process).
// The screen ends when the longer of the two sounds ends; a longer music
// fades out around the phrase's end. A missing sound is skipped: the screen
// then ends on the other one, or after the duration with neither.
#include <string>
#include <vector>

#include "audio_montage/audio/AudioSourceEx.h"
#include "audio_montage/memes/MemeScreens.h"
#include "engine/core/Color.h"
#include "engine/ui/HslModifier.h"
#include "framework/utils/RangedValues.h"
#include "ui/ImageTileScroller.h"

namespace Krax {

// Whether the application was opened from a local notification (the shell's
// local notification manager), resolved through the service registry.
class IKraxNotificationLaunch {
    SA_INTERFACE(IKraxNotificationLaunch, "Krax.IKraxNotificationLaunch")

public:
    virtual ~IKraxNotificationLaunch() = default;
    virtual bool WasOpenedFromNotification() const = 0;
};

class FewMomentsLaterMeme : public MemeScreenBase {
    SA_COMPONENT(FewMomentsLaterMeme, "Krax.FewMomentsLaterMeme", MemeScreenBase)

public:
    static constexpr float kPhraseDelay = 0.05f;
    static constexpr float kMusicVolume = 0.3f;

    struct MemeVariation {
        Engine::Ref<Engine::AudioClip> audio;
        Framework::RangedFloat pitch{0.9f, 1.1f};
        std::string text;
    };
    struct BackgroundMusicVariation {
        Engine::Ref<Engine::AudioClip> audio;
    };
    struct VisualStyle {
        Engine::Color textColor = Engine::Color::White();
        float backgroundHue = 0.0f;
        float backgroundLightness = 0.0f;
        float backgroundSaturation = 0.0f;
    };

    float fadeDuration = 0.5f;
    float voiceVolume = 1.0f;
    Engine::Vector2 scrollSpeed{30.0f, 15.0f};
    MemeVariation firstPlay;
    MemeVariation secondPlay;
    std::vector<MemeVariation> returnedVariants;
    std::vector<MemeVariation> variations;
    std::vector<BackgroundMusicVariation> music;
    std::vector<VisualStyle> styles;
    Engine::Ref<Engine::HslModifier> backgroundHueModifier;
    Engine::Ref<Framework::UGUI::ImageTileScroller> imageTileScroller;
    Engine::Ref<Engine::Text> text;

    void Show(float duration) override;

    static bool ShouldBeShownWhileLoading();
    static bool IsOpenedFromNotification();
    static void ReInitStatic() { _returnedShown = false; }

    // What the last Show chose (for tests and logs).
    const MemeVariation* ShownVariation() const { return _shown; }
    const Framework::Audio::AudioSourceExRef& PhraseSource() const { return _phraseSource; }
    const Framework::Audio::AudioSourceExRef& MusicSource() const { return _musicSource; }

protected:
    void Update() override;

private:
    const MemeVariation& ChooseVariation();
    void FinishOn(Framework::Audio::AudioSourceExRef& source);
    Engine::Routine FinishAfter(float seconds);

    Framework::Audio::AudioSourceExRef _phraseSource;
    Framework::Audio::AudioSourceExRef _musicSource;
    const MemeVariation* _shown = nullptr;
    static inline bool _returnedShown = false;
};

}  // namespace Krax
