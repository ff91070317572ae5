/*
 * Builds the meme screens' UI trees in code from a JSON description. The constructor reads the
 * description, then the atlas it names, then the clips it mentions, and only then registers one
 * builder per screen. A builder runs BuildScreen, which picks a branch by screen name, adds the
 * pictures and the screen's component, and fills in its fields. Builders reach the shared art
 * through a weak pointer, so the screens object alone decides how long the art lives, and
 * BuildScreen has to work with no art at all.
 */
#include "content/montage/KraxMemeScreens.h"

#include "audio_montage/audio/AudioPlayer.h"
#include "audio_montage/memes/FewMomentsLaterMeme.h"
#include "audio_montage/memes/MemeScreens.h"
#include "content/montage/KraxContentFiles.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Format.h"
#include "engine/core/TextAnchor.h"
#include "engine/render/Sprite.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Text.h"
#include "engine/ui/HslModifier.h"
#include "engine/ui/Image.h"
#include "ui/ImageTileScroller.h"

namespace Content {

using KraxFiles::Field;
using KraxFiles::Json;
using KraxFiles::List;
using KraxFiles::Section;

// Owns everything the builders hand out as raw pointers. Sprites and clips placed in a template
// are borrowed from here, so they must not be used after this object is destroyed.
struct KraxMemeArt {
    std::unique_ptr<Engine::SpriteAtlas> atlas;
    KraxFiles::ClipStore clips;
    Json description = Json::object();
    // Clips by path, read while loading (a template build only looks them up).
    Engine::AudioClip* Clip(const std::string& path) const {
        // Never loads: a clip that was not named in the description, or failed to load, gives null
        // and the screen is built without it.
        const auto it = clips.find(path);
        return it != clips.end() ? it->second.get() : nullptr;
    }
    Engine::Sprite* Sprite(const std::string& name) const {
        return atlas != nullptr && !name.empty() ? atlas->GetSprite(name) : nullptr;
    }
};

namespace {

constexpr Engine::LogTag kTag{"[KraxMemeScreens] "};
constexpr int kLabelFontSize = 44;
constexpr float kBustedZoom = 1.15f;
constexpr float kBustedZoomSeconds = 0.3f;
const Engine::Color kFewMomentsBackground{1.0f, 0.55f, 0.15f, 1.0f};
const Engine::Color kTileTint{1.0f, 1.0f, 1.0f, 0.5f};
const Engine::Color kToBeContinuedTint{0.45f, 0.35f, 0.2f, 0.35f};

// Anchors on the parent's opposite corners with zero offsets make the rectangle follow the
// parent's size.
void Stretch(Engine::RectTransform* rect) {
    if (rect == nullptr) return;
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetOffsetMin({0.0f, 0.0f});
    rect->SetOffsetMax({0.0f, 0.0f});
}

Engine::SceneObject* Child(Engine::SceneObject* parent, const char* name) {
    auto* o = Engine::SceneObject::Create(name, parent->GetTransform(), true, true);
    Stretch(o->GetRectTransform());
    return o;
}

// The image component is added even without art, so the tree keeps the same shape and only the
// sprite is missing.
Engine::Image* Picture(Engine::SceneObject* o, const KraxMemeArt* art, const Json& entry) {
    auto* image = o->AddComponent<Engine::Image>();
    if (art != nullptr) image->SetSprite(art->Sprite(Field<std::string>(entry, "picture", "")));
    return image;
}

// The screens name their clip under "sound"; the phrases of FewMomentsLaterMeme pass "audio"
// instead. The constructor's clip search accepts just these two keys, so a new key must be added
// there too or the lookup here finds nothing.
Engine::AudioClip* Sound(const KraxMemeArt* art, const Json& entry, const char* key = "sound") {
    return art != nullptr ? art->Clip(Field<std::string>(entry, key, "")) : nullptr;
}

Engine::Text* Label(Engine::SceneObject* parent) {
    auto* text = Child(parent, "Label")->AddComponent<Engine::Text>();
    text->SetFontSize(kLabelFontSize);
    text->SetAlignment(Engine::TextAnchor::MiddleCenter);
    text->SetColor(Engine::Color::White());
    return text;
}

// A phrase whose clip is missing is still returned, with its text and a null audio.
Krax::FewMomentsLaterMeme::MemeVariation Variation(const KraxMemeArt* art, const Json& entry) {
    Krax::FewMomentsLaterMeme::MemeVariation v;
    v.text = Field<std::string>(entry, "text", "");
    v.audio = Sound(art, entry, "audio");
    return v;
}

// Without art the entry is an empty object, so each Field call gives its fallback and each List is
// empty. A name that matches no branch yields a bare stretched root with no screen component. The
// caller receives a new root that has no parent.
Engine::SceneObject* BuildScreen(std::string_view screen, const KraxMemeArt* art) {
    // Static because entry is a reference that is used until the function ends.
    static const Json kNone = Json::object();
    const Json& entry = art != nullptr ? Section(art->description, std::string(screen).c_str()) : kNone;
    auto* root = Engine::SceneObject::Create(std::string(screen), nullptr, true, true);
    Stretch(root->GetRectTransform());
    if (screen == "BSODMeme") {
        Picture(root, art, entry);
        root->AddComponent<Krax::BSODMeme>()->audioClip = Sound(art, entry);
    } else if (screen == "BustedMeme") {
        Picture(root, art, entry);
        // The picture zooms in and settles; the screen lasts as long as this clip.
        auto clip = std::make_shared<Engine::AnimationClip>("Busted");
        // With the fallback of 1.5 the scale runs from 1.15 at 0 s to 1.0 at 0.3 s, then holds at
        // 1.0 until 1.5 s. The last key and the clip length share this value, so changing the
        // description moves both.
        const float seconds = Field<float>(entry, "stampSeconds", 1.5f);
        Engine::AnimationCurve zoom;
        zoom.AddKey(0.0f, kBustedZoom);
        zoom.AddKey(kBustedZoomSeconds, 1.0f);
        zoom.AddKey(seconds, 1.0f);
        clip->SetCurve("", "localScale.x", zoom);
        clip->SetCurve("", "localScale.y", zoom);
        clip->SetLength(seconds);
        auto* animation = root->AddComponent<Engine::Animation>();
        animation->playAutomatically = false;  // the screen plays it when shown
        animation->SetClip(clip);
        auto* meme = root->AddComponent<Krax::BustedMeme>();
        meme->audioClip = Sound(art, entry);
        meme->animation = animation;
    } else if (screen == "DirectedByMeme") {
        Picture(root, art, entry);
        auto* meme = root->AddComponent<Krax::DirectedByMeme>();
        meme->audioClip = Sound(art, entry);
        meme->text = Label(root);
        // Parts keep the order of the description; one without a duration gets 0.8 s.
        for (const Json& part : List(entry, "parts")) {
            meme->parts.push_back({Field<std::string>(part, "text", ""), Field<float>(part, "duration", 0.8f)});
        }
    } else if (screen == "FewMomentsLaterMeme") {
        auto* background = root->AddComponent<Engine::Image>();
        background->SetColor(kFewMomentsBackground);
        auto* hsl = root->AddComponent<Engine::HslModifier>();
        auto* tiles = Child(root, "Tiles")->AddComponent<Framework::UGUI::ImageTileScroller>();
        if (art != nullptr) tiles->SetTileSprite(art->Sprite(Field<std::string>(entry, "tile", "")));
        tiles->SetSpriteTileColor(kTileTint);
        auto* meme = root->AddComponent<Krax::FewMomentsLaterMeme>();
        meme->backgroundHueModifier = hsl;
        meme->imageTileScroller = tiles;
        meme->text = Label(root);
        meme->firstPlay = Variation(art, Section(entry, "firstPlay"));
        meme->secondPlay = Variation(art, Section(entry, "secondPlay"));
        for (const Json& v : List(entry, "returnedVariants")) meme->returnedVariants.push_back(Variation(art, v));
        for (const Json& v : List(entry, "variations")) meme->variations.push_back(Variation(art, v));
        for (const Json& m : List(entry, "music")) {
            // Entries that are not strings or have no loaded clip are dropped, so the music list
            // holds no null clip. Phrases differ: they are kept without audio.
            if (Engine::AudioClip* clip = art != nullptr && m.is_string() ? art->Clip(m.get<std::string>()) : nullptr)
                meme->music.push_back({Engine::Ref<Engine::AudioClip>(clip)});
        }
        for (const Json& s : List(entry, "styles")) {
            Krax::FewMomentsLaterMeme::VisualStyle style;
            // A missing or malformed colour leaves the style's own default in place, because
            // ReadColor writes only on success.
            if (auto it = s.find("textColor"); it != s.end()) KraxFiles::ReadColor(*it, style.textColor);
            style.backgroundHue = Field<float>(s, "hue", 0.0f);
            style.backgroundSaturation = Field<float>(s, "saturation", 0.0f);
            style.backgroundLightness = Field<float>(s, "lightness", 0.0f);
            meme->styles.push_back(style);
        }
    } else if (screen == "NoSignalMeme" || screen == "NoSignalNoise") {
        Picture(root, art, entry);
        // Both components are held through the NoSignalMeme type, so the one clip assignment below
        // serves either.
        Krax::NoSignalMeme* meme = screen == "NoSignalMeme" ? root->AddComponent<Krax::NoSignalMeme>()
                                                            : root->AddComponent<Krax::NoSignalNoise>();
        meme->audioClip = Sound(art, entry);
    } else if (screen == "PoliceLightsMeme") {
        root->AddComponent<Engine::Image>()->SetColor(Engine::Color::Black());
        const Json& lights = List(entry, "lights");
        // The position in the list decides the side: the first entry fills the left half (0 to
        // 0.5), the second the right half (0.5 to 1). Further entries are ignored, and with fewer
        // than two the other half has no object.
        for (std::size_t i = 0; i < lights.size() && i < 2; ++i) {
            auto* light = Child(root, i == 0 ? "Red" : "Blue");
            auto* rect = light->GetRectTransform();
            // Only the anchors change here; the zero offsets set by Child keep each light flush
            // with its half.
            rect->SetAnchorMin({i == 0 ? 0.0f : 0.5f, 0.0f});
            rect->SetAnchorMax({i == 0 ? 0.5f : 1.0f, 1.0f});
            auto* image = light->AddComponent<Engine::Image>();
            // An entry that is not a string still takes up its half, just without a sprite, so it
            // does not shift the other light.
            if (art != nullptr && lights[i].is_string()) image->SetSprite(art->Sprite(lights[i].get<std::string>()));
        }
        root->AddComponent<Krax::PoliceLightsMeme>()->policeSiren = Sound(art, entry);
    } else if (screen == "ScreenCrackMeme") {
        Picture(root, art, entry);
        root->AddComponent<Krax::ScreenCrackMeme>()->audioClip = Sound(art, entry);
    } else if (screen == "ToBeContinuedMeme") {
        root->AddComponent<Engine::Image>()->SetColor(kToBeContinuedTint);
        auto* arrow = Engine::SceneObject::Create("Arrow", root->GetTransform(), true, true);
        auto* rect = arrow->GetRectTransform();
        // The arrow's box covers 40% of the width and 20% of the height near the lower left. On a
        // 320 by 180 screen that is x 16 to 144 and y 9 to 45.
        rect->SetAnchorMin({0.05f, 0.05f});
        rect->SetAnchorMax({0.45f, 0.25f});
        rect->SetOffsetMin({0.0f, 0.0f});
        rect->SetOffsetMax({0.0f, 0.0f});
        Picture(arrow, art, entry)->SetPreserveAspect(true);
        auto* meme = root->AddComponent<Krax::ToBeContinuedMeme>();
        meme->arrowTransform = rect;
        meme->audio = Sound(art, entry);
    }
    return root;
}

// Can be called again for the same names, as the destructor does with an empty pointer. Each
// builder copies the weak pointer and the name, so it relies on nothing local to this function.
void RegisterTemplates(const std::weak_ptr<KraxMemeArt>& weakArt) {
    for (const char* screen : KraxMemeScreens::kScreens) {
        const std::string name = screen;
        Engine::Templates::Register(KraxMemeScreens::TemplateName(name), [weakArt, name] {
            // Locked at build time, not at registration. The shared pointer must stay in scope
            // during the build, since BuildScreen gets only a raw pointer.
            const std::shared_ptr<KraxMemeArt> art = weakArt.lock();
            return BuildScreen(name, art.get());
        });
    }
}

}  // namespace

std::string KraxMemeScreens::TemplateName(std::string_view screen) { return "Krax/Memes/" + std::string(screen); }

KraxMemeScreens::KraxMemeScreens(const std::string& assetsFolder) : _art(std::make_shared<KraxMemeArt>()) {
    // The reader writes straight into _problems, so its warnings show up in Problems() with no
    // copying step.
    KraxFiles::Reader reader(assetsFolder, kTag, _problems);
    _art->description = reader.Description(KraxMemeScreensSettingsFile);
    // Needs the description first, as that may name another atlas; "krax" is used when it does
    // not.
    _art->atlas = reader.Atlas(Field<std::string>(_art->description, "atlas", "krax"));
    // Every clip the description names, loaded now (a template build only looks them up).
    auto clipsOf = [&](const Json& j, const std::string& field, auto& self) -> void {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it->is_string()) {
                const std::string& value = it->get_ref<const std::string&>();
                // The is_object test must come first, because asking an array iterator for its key
                // throws. Strings under other keys, such as "picture" or "text", are passed over.
                const bool soundField = j.is_object() && (it.key() == "sound" || it.key() == "audio");
                // Items of an array have no key of their own, so the array's field path tells
                // whether they are music.
                const bool musicItem = j.is_array() && field.ends_with("music");
                if (soundField || musicItem) reader.Clip(value, field, _art->clips);
            } else if (it->is_structured()) {
                self(*it, j.is_object() ? field + "." + it.key() : field, self);
            }
        }
    };
    clipsOf(_art->description, "memeScreens", clipsOf);
    for (const char* screen : kScreens) {
        // Only a warning: the screen is registered all the same and built from fallbacks.
        if (!_art->description.contains(screen)) reader.Warn(Engine::Format("{0} is not described; it shows bare", screen));
    }
    // Comes last so that no builder can run against half-loaded art.
    RegisterTemplates(_art);
}

KraxMemeScreens::~KraxMemeScreens() {
    // Built templates would keep empty pictures and clips: the names build afresh.
    RegisterTemplates({});
    _art.reset();
}

Engine::SceneObject* KraxMemeScreens::Template(std::string_view screen) const {
    return Engine::Templates::Get(TemplateName(screen));
}

}  // namespace Content
