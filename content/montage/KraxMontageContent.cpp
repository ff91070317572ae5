/*
 * Builds the montage's effect assets from a JSON description and hands them to manager components
 * on one scene object. Constructing a KraxMontage runs Read, which fills the shared art, sets up
 * the templates and gives the managers their assets, and then Register, which publishes services
 * under one layer and wakes the object. The art has to be filled before a template is built, since
 * the builder copies font, colours and clips out of it at that moment. Teardown withdraws the
 * services first and frees the art last. MenusMontage ties a montage of the menus kind to a
 * component's Awake and OnDestroy.
 */
#include "content/montage/KraxMontageContent.h"

#include <map>

#include "audio_montage/krax/KraxBackgroundEffects.h"
#include "audio_montage/krax/KraxBeatDetector.h"
#include "audio_montage/krax/KraxEffectAnimated.h"
#include "audio_montage/krax/KraxEffectSound.h"
#include "audio_montage/krax/KraxLoopableSound.h"
#include "audio_montage/krax/KraxManager.h"
#include "audio_montage/krax/KraxTextEffects.h"
#include "audio_montage/krax/KraxWorldServices.h"
#include "content/montage/KraxContentFiles.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/TextAnchor.h"
#include "engine/io/Files.h"
#include "engine/io/Folders.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Font.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "framework/pooling/PoolManager.h"
#include "framework/pooling/PoolObject.h"
#include "framework/services/ServiceLocator.h"
#include "framework/view/SpriteFullscreenResize.h"
#include "ui/RichTextMultiStyle.h"
#include "ui/SpritesAnimation.h"

namespace Content {

// The values here are what a description without a memeText section ends up with: size 56, a black
// outline 3 wide, an empty palette and no text clips.
struct KraxMontageArt {
    std::unique_ptr<Engine::SpriteAtlas> atlas;
    KraxFiles::ClipStore clips;
    std::unique_ptr<Engine::Font> font;
    int fontSize = 56;
    float outlineWidth = 3.0f;
    Engine::Color outlineColor = Engine::Color::Black();
    std::vector<Engine::Color> colors;
    std::vector<std::shared_ptr<Engine::AnimationClip>> textClips;
};

namespace {

constexpr Engine::LogTag kTag{"[KraxMontage] "};
// Size of the meme text's rectangle. The label is set to overflow sideways, so a phrase wider than
// 900 runs past the edges instead of wrapping to a second line.
constexpr float kTextWidth = 900.0f;
constexpr float kTextHeight = 140.0f;

using KraxFiles::Field;
using KraxFiles::FileExists;
using KraxFiles::Json;
using KraxFiles::List;
using KraxFiles::Section;

// The screen-space container of the meme texts, for runs without a HUD.
class TextContainerService final : public Engine::Typed, public Krax::IKraxEffectsContainer {
public:
    explicit TextContainerService(Engine::RectTransform* container) : _container(container) {}
    Engine::RectTransform* KraxScreenSpaceEffectsContainer() const override { return _container.Get(); }

private:
    // Not owned: the montage creates the object this rectangle sits on and destroys it itself.
    Engine::Ref<Engine::RectTransform> _container;
};

// Builds both animation kinds, the full-screen one differing by its name and the resize component.
// No sprites are set here: each effect asset carries its own frames and refers to this shared
// template, which is why the builder needs no access to the art.
Engine::SceneObject* BuildAnimationTemplate(bool fullscreen) {
    auto* root = Engine::SceneObject::Create(fullscreen ? "KraxOverlay" : "KraxAnimation");
    root->AddComponent<Framework::ObjectPooling::PoolObject>();
    root->AddComponent<Engine::SpriteRenderer>();
    // The template has no frames of its own, so a copy that started by itself would have nothing
    // to play; playback waits until it is started from outside.
    root->AddComponent<Framework::Graphics::SpritesAnimation>()->_playOnStart = false;
    if (fullscreen) root->AddComponent<Framework::View::SpriteFullscreenResize>();
    return root;
}

// The meme text: the coloured label on the root, four offset copies in the
// outline colour behind the face, and the face (a copy taking the label's
// colour) drawn last, over them.
Engine::SceneObject* BuildMemeTextTemplate(const std::weak_ptr<KraxMontageArt>& weakArt) {
    // Locked once for the whole build, so the art cannot vanish between the checks below. A null
    // result means the montage has gone, and each later use falls back to a constant or leaves its
    // part out.
    const std::shared_ptr<KraxMontageArt> art = weakArt.lock();
    auto* root = Engine::SceneObject::Create("MemeText", nullptr, true, true);
    if (auto* rect = root->GetRectTransform()) rect->SetSizeDelta({kTextWidth, kTextHeight});
    root->AddComponent<Framework::ObjectPooling::PoolObject>();
    auto* text = root->AddComponent<Engine::Text>();
    // Phrases pop up anywhere over the play: they must never take a touch meant for the controls.
    text->raycastTarget = false;
    // The label gets a plain pointer to a font the art owns. That is why the montage's destructor
    // takes the font off the labels before it releases the art.
    if (art != nullptr && art->font != nullptr) text->SetFont(art->font.get());
    text->SetFontSize(art != nullptr ? art->fontSize : 56);
    text->SetAlignment(Engine::TextAnchor::MiddleCenter);
    text->SetHorizontalOverflow(Engine::HorizontalWrapMode::Overflow);
    auto* anim = root->AddComponent<Engine::Animation>();
    if (art != nullptr) {
        for (const auto& clip : art->textClips) anim->AddClip(clip, clip->Name());
    }
    auto* styles = root->AddComponent<Framework::UI::RichText::RichTextMultiStyle>();
    const float w = art != nullptr ? art->outlineWidth : 3.0f;
    const Engine::Color outline = art != nullptr ? art->outlineColor : Engine::Color::Black();
    // The copies go to the four diagonals. With the default width of 3 they sit at (-3,-3),
    // (3,-3), (-3,3) and (3,3), each about 4.2 units away from the face.
    const Engine::Vector3 offsets[4] = {{-w, -w, 0.0f}, {w, -w, 0.0f}, {-w, w, 0.0f}, {w, w, 0.0f}};
    for (const Engine::Vector3& offset : offsets) {
        auto entry = styles->AddChildText();
        // Both colour flags are cleared so that the label's changing colour is not copied over the
        // outline colour set below.
        entry.copyColor = false;
        entry.copyProperties.color = false;
        entry.offset = Framework::ToggleVector3(offset, true);
        if (Engine::Text* copy = entry.textField.Get()) {
            copy->raycastTarget = false;
            copy->SetColor(outline);
            copy->GetSceneObject()->SetName("Outline");
        }
        // The entry is a local copy of what AddChildText returned, so the flags and offset set
        // above take effect only once it is pushed into the list.
        styles->ChildStyles().push_back(entry);
    }
    // Keeps the entry's default settings: no offset, so it lies exactly over the root label, and
    // the colour is copied from it.
    auto face = styles->AddChildText();
    if (Engine::Text* copy = face.textField.Get()) {
        copy->raycastTarget = false;
        copy->GetSceneObject()->SetName("Face");
    }
    styles->ChildStyles().push_back(face);
    auto* effect = root->AddComponent<Krax::KraxTextEffect>();
    // The effect works on the root label and not on a child; the outline copies and the face
    // follow that label through the styles component.
    effect->_text = text;
    if (art != nullptr) {
        for (const Engine::Color& c : art->colors) effect->_colors.AddColor(c);
    }
    return root;
}

// Templates hold the art weakly: built after the montage has gone, they come out bare.
void RegisterTemplates(const std::weak_ptr<KraxMontageArt>& weakArt) {
    // Only the builders are stored here. A template comes into being when its name is first
    // requested from Templates.
    Engine::Templates::Register(KraxEffectAnimationTemplate, [] { return BuildAnimationTemplate(false); });
    Engine::Templates::Register(KraxOverlayTemplate, [] { return BuildAnimationTemplate(true); });
    // The weak pointer is captured by value. A shared one would keep the font and atlas alive for
    // as long as the registry holds this builder.
    Engine::Templates::Register(KraxMemeTextTemplate, [weakArt] { return BuildMemeTextTemplate(weakArt); });
}

}  // namespace

// The art exists before the body runs because Read writes straight into it. Read must come before
// Register, which publishes and activates the root object that Read creates.
KraxMontage::KraxMontage(const std::string& assetsFolder, KraxMontageUse use)
    : _art(std::make_shared<KraxMontageArt>()), _use(use) {
    Read(assetsFolder);
    Register();
}

KraxMontage::~KraxMontage() {
    // The layer stays 0 when Register found no hub, and then there is nothing to withdraw. The hub
    // is fetched again instead of being remembered, so one that has gone in the meantime is
    // skipped.
    if (ServicesHub* hub = ::ServiceLocator::Hub(); hub != nullptr && _layer != 0) {
        // Null for the menus' montage, which leaves Register before the world part is made.
        if (_world) _world->Unregister();
        if (_use == KraxMontageUse::Menus) hub->UnregisterService<Krax::KraxManager>(_layer);
        hub->UnregisterService<Krax::KraxBeatDetector>(_layer);
        hub->UnregisterService<Gameplay::IKraxBeatDetector>(_layer);
        // This withdraws the registration only. The switch itself is a function-local static in
        // Register and lives on with its enabled state.
        if (_switch) hub->UnregisterService<Arena::IMontageSettings>(_layer);
        if (_containerService) hub->UnregisterService<Krax::IKraxEffectsContainer>(_layer);
    }
    // The managers are emptied while their assets still exist, because they merely refer to what
    // _assets owns and frees further down.
    if (Krax::KraxManager* effects = Effects()) effects->ClearAll();
    if (Krax::KraxBackgroundEffectManager* backgrounds = Backgrounds()) backgrounds->ClearAll();
    if (Krax::KraxTextEffectManager* texts = Texts()) texts->CleanUp();
    for (auto& asset : _assets) {
        // The two effect families have separate bases, hence the two casts; an asset of neither
        // kind just has its state reset. The forget calls are static, so the record they clear
        // belongs to the manager classes and would outlast the root destroyed below.
        if (auto* effect = dynamic_cast<Krax::KraxEffectBase*>(asset.get())) {
            effect->Stop();
            Krax::KraxManager::ForgetRuntimeEffect(effect);
        } else if (auto* overlay = dynamic_cast<Krax::KraxBackgroundEffectBase*>(asset.get())) {
            Krax::KraxBackgroundEffectManager::ForgetRuntimeEffect(overlay);
        }
        asset->ResetInternalState();
    }
    // Destroyed at once and not at the end of the frame: _assets is emptied right after, and the
    // managers on the root still refer to it.
    if (_root != nullptr) Engine::DestroyImmediate(_root);
    if (_textContainer != nullptr) Engine::DestroyImmediate(_textContainer);
    _assets.clear();
    // The templates and their pooled copies point at this montage's font and
    // art: the copies go, the templates (which live as long as the runtime)
    // let go of the font, and the names are registered afresh so that a later
    // request builds new ones.
    for (const Engine::Ref<Engine::SceneObject>& t : _templates) {
        // The reference yields null when the template was destroyed earlier, for instance by the
        // runtime shutting down before the montage.
        Engine::SceneObject* object = t.Get();
        if (object == nullptr) continue;
        if (Framework::ObjectPooling::PoolManager::Active()) Framework::ObjectPooling::PoolManager::DestroyPool(object);
        std::vector<Engine::Text*> labels;
        // The true argument takes in inactive labels as well, so a hidden copy does not keep the
        // font pointer.
        object->GetComponentsInChildren(labels, true);
        for (Engine::Text* label : labels) label->SetFont(nullptr);
    }
    _templates.clear();
    // Any other text still on the font (a copy a pool kept) lets go of it too.
    if (Engine::Font* font = _art->font.get()) {
        // Walks over the live texts of the whole scene, inactive ones included, and touches just
        // those using this montage's font. Without a font there is nothing to look for and the
        // walk is skipped.
        for (Engine::Text* label : Engine::FindObjectsOfType<Engine::Text>(true)) {
            if (label->GetFont() == font) label->SetFont(nullptr);
        }
    }
    // An empty weak pointer locks to null, so a meme text built from these builders gets size 56,
    // a black outline of 3, no palette and no clips.
    RegisterTemplates({});
    // Made on the first overlay shown; engine objects, so they go with the montage too.
    Krax::KraxAnimatedBackgroundEffect::ReleaseSharedMaterials();
    // This is the one lasting owner, since the builders hold weak pointers. Font and atlas are
    // therefore freed here, after the labels have let go, and not with the remaining members.
    _art.reset();
}

// Looked up on the root at each call, and null while there is no root. The three accessors below
// work alike. Read adds all four components in both uses, so they answer even where a montage does
// not publish them as services.
Krax::KraxManager* KraxMontage::Effects() const {
    return _root != nullptr ? _root->GetComponent<Krax::KraxManager>() : nullptr;
}
Krax::KraxTextEffectManager* KraxMontage::Texts() const {
    return _root != nullptr ? _root->GetComponent<Krax::KraxTextEffectManager>() : nullptr;
}
Krax::KraxBackgroundEffectManager* KraxMontage::Backgrounds() const {
    return _root != nullptr ? _root->GetComponent<Krax::KraxBackgroundEffectManager>() : nullptr;
}
Krax::KraxBeatDetector* KraxMontage::Beats() const {
    return _root != nullptr ? _root->GetComponent<Krax::KraxBeatDetector>() : nullptr;
}

// A bad entry costs only itself: it adds a line to _problems and is left out, and reading goes on.
// Even an empty folder therefore yields a root with its four components, just with nothing to
// play.
void KraxMontage::Read(const std::string& folder) {
    KraxFiles::Reader reader(folder, kTag, _problems);
    const Json description = reader.Description(KraxMontageSettingsFile);
    _art->atlas = reader.Atlas(Field<std::string>(description, "atlas", "krax"));
    // Each lookup passes the art's clip store, which outlives the assets because the art is
    // released after them.
    auto clip = [&](const std::string& path, const std::string& field) {
        return reader.Clip(path, field, _art->clips);
    };
    auto Warn = [&](std::string message) { reader.Warn(std::move(message)); };
    // Frame names are the prefix, an underscore and an index from zero: "hit" with a frameCount of
    // 3 asks for hit_0, hit_1 and hit_2. If hit_1 is missing, a warning names it and the result is
    // a sequence of two, without a gap. A count of zero or less gives an empty list, which the
    // callers treat as no effect.
    auto frames = [&](const Json& entry, const std::string& field) {
        std::vector<Engine::Ref<Engine::Sprite>> out;
        const std::string prefix = Field<std::string>(entry, "frames", "");
        const int count = Field<int>(entry, "frameCount", 0);
        // Without an atlas the list comes back empty straight away, so the caller gives one "no
        // frames" warning per effect instead of one per frame here.
        if (_art->atlas == nullptr) return out;
        for (int i = 0; i < count; ++i) {
            const std::string name = prefix + "_" + std::to_string(i);
            Engine::Sprite* sprite = _art->atlas->GetSprite(name);
            if (sprite == nullptr) {
                Warn(Engine::Format("{0}: the atlas has no sprite '{1}'", field, name));
                continue;
            }
            out.emplace_back(sprite);
        }
        return out;
    };
    // Takes ownership of a finished asset. Callers fill it first, so OnEnable sees the complete
    // data. The returned pointer stays valid when _assets grows, because only the unique_ptrs
    // move, not the objects.
    auto own = [&](auto asset) {
        auto* raw = asset.get();
        raw->OnEnable();
        _assets.push_back(std::move(asset));
        return raw;
    };

    // The meme text's look.
    const Json& text = Section(description, "memeText");
    const std::string fontFile = Field<std::string>(text, "font", "fonts/DejaVuSans-Bold.ttf");
    const std::string fontPath = folder + "/" + fontFile;
    // The file name comes from the description, so it is loaded only if it stays inside the assets
    // folder and exists. Any failure leaves the font null, which the next line reports.
    if (KraxFiles::InsideFolder(fontFile) && FileExists(fontPath)) _art->font = Engine::Font::Load(fontPath);
    if (_art->font == nullptr) Warn(Engine::Format("memeText.font: no font at {0}; the texts take the default font", fontPath));
    // The current value is passed as the fallback, so a key that is left out keeps the default
    // from KraxMontageArt. The outline width works the same way.
    _art->fontSize = Field<int>(text, "fontSize", _art->fontSize);
    const Json& outline = Section(text, "outline");
    _art->outlineWidth = Field<float>(outline, "width", _art->outlineWidth);
    KraxFiles::ReadColor(List(outline, "color"), _art->outlineColor);
    for (const Json& c : List(text, "colors")) {
        Engine::Color colour;
        // The type is tested first because get<std::string> throws on any other JSON type. The
        // warning uses dump, which can print numbers and objects too.
        if (c.is_string() && KraxFiles::ParseHexColor(c.get<std::string>(), colour)) {
            _art->colors.push_back(colour);
        } else {
            Warn(Engine::Format("memeText.colors: '{0}' is not a #RRGGBB colour; left out", c.dump()));
        }
    }
    for (const Json& c : List(text, "clips")) {
        // A new clip per entry means that one failing half way through is dropped whole.
        auto parsed = std::make_shared<Engine::AnimationClip>();
        std::string error;
        if (!Engine::ReadJson(c, *parsed, error)) {
            Warn(Engine::Format("memeText.clips: {0}; the clip is left out", error));
            continue;
        }
        _art->textClips.push_back(std::move(parsed));
    }

    // Replaces the builders an earlier montage may have left behind, which point at no art, before
    // the Get calls below build from them.
    RegisterTemplates(_art);

    // Created inactive so that the managers do not wake while their fields are still being filled;
    // Register activates it.
    _root = Engine::SceneObject::Create("KraxMontage", nullptr, false);
    auto* beats = _root->AddComponent<Krax::KraxBeatDetector>();
    auto* manager = _root->AddComponent<Krax::KraxManager>();
    auto* backgrounds = _root->AddComponent<Krax::KraxBackgroundEffectManager>();
    auto* texts = _root->AddComponent<Krax::KraxTextEffectManager>();
    (void)beats;
    if (Engine::SceneObject* t = Engine::Templates::Get(KraxMemeTextTemplate)) {
        texts->_textEffectTemplate = t->GetComponent<Krax::KraxTextEffect>();
        // Remembered so that the destructor can destroy the template's pool and take the font off
        // its labels.
        _templates.emplace_back(t);
    }

    // Music.
    const Json& music = Section(description, "music");
    // A track whose clip cannot be had is skipped: of three tracks with one missing, two remain.
    // If none remain, the asset is dropped and the manager's field is null, so no playlist held by
    // a manager is empty.
    auto playlist = [&](const char* key) -> Krax::KraxLoopableSound* {
        auto asset = std::make_unique<Krax::KraxLoopableSound>();
        asset->SetName(key);
        for (const Json& t : List(music, key)) {
            Krax::KraxLoopableSound::LoopableMusic track;
            track.clip = clip(Field<std::string>(t, "clip", ""), std::string("music.") + key);
            if (track.clip.Get() == nullptr) continue;
            // At least one pass, so a loops value of 0 or -2 in the description becomes 1.
            track.loops = std::max(1, Field<int>(t, "loops", 1));
            asset->_sounds.push_back(std::move(track));
        }
        if (asset->_sounds.empty()) {
            Warn(Engine::Format("music.{0}: no track to play; left out", key));
            return nullptr;
        }
        return own(std::move(asset));
    };
    manager->gameplayBackgroundMusicEpic = playlist("gameplayBackgroundMusicEpic");
    manager->gameplayBackgroundMusicGFunk = playlist("gameplayBackgroundMusicGFunk");
    manager->boostEffects = playlist("boostEffects");
    manager->mainMenuMusic = playlist("mainMenuMusic");
    manager->luckyWheelMusic = playlist("luckyWheelMusic");
    manager->claimRewardMusic = playlist("claimRewardMusic");
    manager->dailyRewardMusic = playlist("dailyRewardMusic");

    // Sounds.
    const Json& sounds = Section(description, "sounds");
    auto entries = [&](const char* key) {
        std::vector<Krax::KraxEffectSound> out;
        for (const Json& s : List(sounds, key)) {
            Krax::KraxEffectSound sound;
            sound._volume = Field<float>(s, "volume", 1.0f);
            // A bundle reference wins over a clip named in the same entry. It is not resolved
            // here, so it counts as a sound even while its bundle is not loaded, whereas a file
            // clip that cannot be had is dropped at once.
            if (const std::string guid = Field<std::string>(s, "bundleGuid", ""); !guid.empty()) {
                sound._audioClipAsset = std::make_shared<BundlesSystem::BundleAssetAudioClipRef>(guid);
            } else {
                sound._audioClip = clip(Field<std::string>(s, "clip", ""), std::string("sounds.") + key);
                if (sound._audioClip.Get() == nullptr) continue;
            }
            out.push_back(sound);
        }
        if (out.empty()) Warn(Engine::Format("sounds.{0}: no sound to play; left out", key));
        return out;
    };
    auto group = [&](const char* key) -> Krax::KraxSoundsGroup* {
        auto asset = std::make_unique<Krax::KraxSoundsGroup>();
        asset->SetName(key);
        asset->_sounds = entries(key);
        // An empty list was already reported by entries, so null is returned without a second
        // warning.
        return asset->_sounds.empty() ? nullptr : own(std::move(asset));
    };
    manager->killComboSounds = group("killComboSounds");
    manager->eatComboSounds = group("eatComboSounds");
    manager->instantGameOverSounds = group("instantGameOverSounds");
    {
        auto violin = std::make_unique<Krax::KraxEffectSoundData>();
        violin->SetName("violinEffect");
        // The violin is a single sound but uses the same list format. The first usable entry is
        // taken: if the first of two has no clip, the second one plays.
        std::vector<Krax::KraxEffectSound> list = entries("violinEffect");
        if (!list.empty()) {
            violin->_sound = list.front();
            manager->violinEffect = own(std::move(violin));
        }
    }

    // Animated effects.
    Engine::SceneObject* animationTemplate = Engine::Templates::Get(KraxEffectAnimationTemplate);
    // Recorded whether or not an effect ends up using it, since the Get call above may have built
    // it.
    if (animationTemplate != nullptr) _templates.emplace_back(animationTemplate);
    const Json& effects = Section(description, "effects");
    auto animated = [&](const char* key, std::vector<Engine::Ref<Krax::KraxEffectBase>>& slot) {
        int index = 0;
        for (const Json& e : List(effects, key)) {
            // The index moves on before an entry can be skipped, so the name matches the position
            // in the description. If entry 0 has no frames, the next one is still called [1].
            const std::string field = Engine::Format("effects.{0}[{1}]", key, index++);
            auto asset = std::make_unique<Krax::KraxEffectAnimated>();
            asset->SetName(field);
            asset->_sprites = frames(e, field);
            if (asset->_sprites.empty()) {
                Warn(Engine::Format("{0}: no frames; left out", field));
                continue;
            }
            asset->_fps = Field<int>(e, "fps", asset->_fps);
            asset->_loopAnimation = Field<bool>(e, "loop", false);
            const float duration = Field<float>(e, "duration", 0.0f);
            // A duration that is absent, zero or negative leaves the toggle off, while 1.5
            // switches it on with that value.
            asset->_duration = Framework::ToggleFloat(duration, duration > 0.0f);
            asset->_volume = Field<float>(e, "volume", 1.0f);
            for (const Json& s : List(e, "sounds")) {
                // An entry that is not a string becomes an empty path, which avoids the exception
                // get would throw. A missing sound does not cost the effect, which is kept without
                // it.
                if (Engine::AudioClip* c = clip(s.is_string() ? s.get<std::string>() : std::string(), field)) {
                    asset->_sounds.emplace_back(c);
                }
            }
            // The presence of a non-empty section switches zooming on. With only a speed given,
            // the range is 1 to 1.
            if (const Json& zoom = Section(e, "zoom"); !zoom.empty()) {
                asset->_animateZoom = true;
                asset->_zoomSpeed = Field<float>(zoom, "speed", 1.0f);
                asset->_zoomRange = Framework::RangedFloat(Field<float>(zoom, "min", 1.0f), Field<float>(zoom, "max", 1.0f));
            }
            if (animationTemplate != nullptr) {
                asset->_spritesAnimationTemplate = animationTemplate->GetComponent<Framework::Graphics::SpritesAnimation>();
            }
            slot.emplace_back(own(std::move(asset)));
        }
    };
    animated("killSomeoneEffects", manager->killSomeoneEffects);
    animated("eatComboVisualEffects", manager->eatComboVisualEffects);
    animated("gameOverVisualEffects", manager->gameOverVisualEffects);

    // Overlays.
    Engine::SceneObject* overlayTemplate = Engine::Templates::Get(KraxOverlayTemplate);
    if (overlayTemplate != nullptr) _templates.emplace_back(overlayTemplate);
    const Json& overlays = Section(description, "overlays");
    auto overlay = [&](const char* key, std::vector<Engine::Ref<Krax::KraxBackgroundEffectBase>>& slot) {
        int index = 0;
        for (const Json& e : List(overlays, key)) {
            const std::string field = Engine::Format("overlays.{0}[{1}]", key, index++);
            auto asset = std::make_unique<Krax::KraxAnimatedBackgroundEffect>();
            asset->SetName(field);
            asset->_sprites = frames(e, field);
            if (asset->_sprites.empty()) {
                Warn(Engine::Format("{0}: no frames; left out", field));
                continue;
            }
            asset->_fps = Field<int>(e, "fps", asset->_fps);
            // Unlike the animated effects, an overlay has its duration switched on in every case,
            // with one second when the description gives none.
            asset->_duration = Framework::ToggleFloat(Field<float>(e, "duration", 1.0f), true);
            // The comparison is exact: "Add" selects additive blending, while "add" or any other
            // word gives Normal without a warning.
            asset->_blendMode = Field<std::string>(e, "blend", "Normal") == "Add"
                                    ? Krax::KraxAnimatedBackgroundEffect::EffectBlendMode::Add
                                    : Krax::KraxAnimatedBackgroundEffect::EffectBlendMode::Normal;
            asset->_randomFlipX = Field<bool>(e, "randomFlipX", false);
            asset->_randomFlipY = Field<bool>(e, "randomFlipY", false);
            // The key's presence decides, not its value: an explicit rotation of 0 still enables
            // the toggle, and an absent key keeps the asset's default.
            if (e.contains("rotation")) asset->_rotation = Framework::ToggleFloat(Field<float>(e, "rotation", 0.0f), true);
            if (overlayTemplate != nullptr) {
                asset->_spritesAnimationTemplate = overlayTemplate->GetComponent<Framework::Graphics::SpritesAnimation>();
            }
            slot.emplace_back(own(std::move(asset)));
        }
    };
    overlay("availableEffects", backgrounds->availableEffects);
    overlay("killComboFullScreenEffects", backgrounds->killComboFullScreenEffects);
}

// Without a hub nothing is published and the layer stays 0, yet the root is still activated and
// the montage can be used through its accessors.
void KraxMontage::Register() {
    ServicesHub* hub = ::ServiceLocator::Hub();
    if (_use == KraxMontageUse::Menus) {
        if (hub != nullptr) {
            _layer = ::ServiceLocator::GetUniqueBinderLayer();
            hub->RegisterService(Effects(), _layer);
        }
        // The montage keeps a plain pointer to the root, so the object must not be destroyed by a
        // scene change behind its back.
        Engine::SceneManager::SurviveSceneLoads(_root);
        _root->SetActive(true);
        return;
    }
    if (hub != nullptr) {
        _layer = ::ServiceLocator::GetUniqueBinderLayer();
        hub->RegisterService(Beats(), _layer);
        // The hub receives a plain pointer to this wrapper, so it has to stay alive until the
        // destructor has withdrawn it. It is registered under the interface, apart from the
        // detector itself.
        _foodBeat = std::make_unique<Krax::KraxFoodBeat>(Beats());
        hub->RegisterService(Engine::TypeOf<Gameplay::IKraxBeatDetector>(), _foodBeat.get(), _layer);
        // A switch that is already registered stays in charge. _switch is then null, which also
        // tells the destructor to withdraw nothing.
        if (::ServiceLocator::ResolveAny<Arena::IMontageSettings>() == nullptr) {
            // Made on first use and shared by later montages in the process, so a disabled state
            // set in one world carries over to the next.
            static Krax::KraxMontageSwitch processSwitch;
            _switch = &processSwitch;
            hub->RegisterService(Engine::TypeOf<Arena::IMontageSettings>(), _switch, _layer);
        }
        if (::ServiceLocator::ResolveForBase<Krax::IKraxEffectsContainer>() == nullptr) {
            _textContainer = Engine::SceneObject::Create("KraxScreenSpaceEffects", nullptr, true, true);
            _textContainer->AddComponent<Engine::Canvas>();
            auto* rect = _textContainer->GetRectTransform();
            // Anchors and pivot in the corner at (0,0) make the rectangle run from the origin to
            // the screen size, for example to (1920, 1080). The size is read once, here.
            rect->SetAnchorMin({0, 0});
            rect->SetAnchorMax({0, 0});
            rect->SetPivot({0, 0});
            rect->SetSizeDelta({static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height())});
            _containerService = std::make_unique<TextContainerService>(rect);
            hub->RegisterService(Engine::TypeOf<Krax::IKraxEffectsContainer>(), _containerService.get(), _layer);
        }
    }
    // Activated once the services are in the hub, so that a component looking one up as it wakes
    // can find it.
    _root->SetActive(true);
    // Made even without a hub, so World() is non-null for every montage of the world kind.
    _world = std::make_unique<Krax::KraxWorldMontage>(Effects(), Texts(), Backgrounds());
    if (hub != nullptr) _world->Register(_layer);
}

MenusMontage::MenusMontage() = default;
// Copies the folder alone. The montage has a single owner, so a cloned component begins without
// one and makes its own when it wakes.
MenusMontage::MenusMontage(const MenusMontage& other) : Engine::Behaviour(other), assetsFolder(other.assetsFolder) {}
MenusMontage::~MenusMontage() = default;

MenusMontage* MenusMontage::Start(const std::string& assetsFolder) {
    // The search includes inactive objects. When a holder is found, the folder passed in is
    // ignored and the running montage keeps its own.
    if (MenusMontage* running = Engine::FindObjectOfType<MenusMontage>(true)) return running;
    // Inactive at first, because Awake reads assetsFolder: on an active object it could run inside
    // AddComponent, before the folder is set.
    auto* object = Engine::SceneObject::Create("MenusMontage", nullptr, false);
    auto* holder = object->AddComponent<MenusMontage>();
    holder->assetsFolder = assetsFolder;
    Engine::SceneManager::SurviveSceneLoads(object);
    object->SetActive(true);
    return holder;
}

void MenusMontage::Awake() {
    const std::string folder = assetsFolder.empty() ? Engine::Folders::StreamingAssetsPath() : assetsFolder;
    // All reading happens here in one go, so a caller of Start finds Montage() ready as soon as
    // the object has been activated.
    _montage = std::make_unique<KraxMontage>(folder, KraxMontageUse::Menus);
}

// Released with the scene object and not left to the component's destructor, so the services are
// withdrawn as part of that destruction.
void MenusMontage::OnDestroy() { _montage.reset(); }

}  // namespace Content
