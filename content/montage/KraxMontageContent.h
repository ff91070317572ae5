#pragma once
// What an editor would hold for the montage: its effect assets (music
// playlists, combo and game-over sounds, the violin, kill and eat effect
// sequences, full-screen overlays), the meme text template (DejaVu Sans Bold
// with an outline layer of offset child copies, four clips ending in
// OnAnimationComplete, seven rainbow colours), and the scene object with the
// montage managers and the beat service. Everything is described by
// "settings/KraxMontage.json" over the stand-in art and sounds that
// tools/assetgen writes ("atlases/krax.json", sounds/, music/). A file that is
// missing leaves out what needs it, with a warning naming it.
//
// KraxMontage also registers what the live world and the food look up: the
// world's three montage interfaces, the montage switch (unless one is
// registered already), the beat service, and a screen-sized container for the
// meme texts when no HUD provides one.
//
// The menus have a montage of their own (MenusMontage::Start, once for the
// run), so their music plays before any play scene exists and outlives each
// world's montage. It registers none of the world's services,
// only its effects manager (under Krax::KraxManager) for the menus to find, so
// it lives beside a world's montage without either taking the other's place.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/core/TypeInfo.h"

namespace Engine {
class AudioClip;
class Font;
class RectTransform;
class SceneObject;
class SpriteAtlas;
}  // namespace Engine
namespace Framework {
class ResetableSettingsAsset;
}
namespace Krax {
class KraxBackgroundEffectManager;
class KraxBeatDetector;
class KraxFoodBeat;
class KraxManager;
class KraxMontageSwitch;
class KraxTextEffectManager;
class KraxWorldMontage;
}  // namespace Krax

namespace Content {

inline constexpr const char* KraxMontageSettingsFile = "settings/KraxMontage.json";
inline constexpr const char* KraxEffectAnimationTemplate = "Krax/EffectAnimation";
inline constexpr const char* KraxOverlayTemplate = "Krax/Overlay";
inline constexpr const char* KraxMemeTextTemplate = "Krax/MemeText";

// The art, clips and font the montage's assets and templates point at; the
// template builders hold it weakly, so a template built after the montage has
// gone comes out without art. The montage destroys the templates it used, and
// their pools, when it goes.
struct KraxMontageArt;

// A world's montage registers the world's services; the menus' one only its
// effects manager, and its scene object survives scene loads.
enum class KraxMontageUse { World, Menus };

class KraxMontage {
public:
    // Reads the description and the stand-ins from the assets folder and makes
    // the managers' scene object (awake, active). Needs a started runtime with
    // a pool manager.
    explicit KraxMontage(const std::string& assetsFolder, KraxMontageUse use = KraxMontageUse::World);
    ~KraxMontage();
    KraxMontage(const KraxMontage&) = delete;
    KraxMontage& operator=(const KraxMontage&) = delete;

    Krax::KraxManager* Effects() const;
    Krax::KraxTextEffectManager* Texts() const;
    Krax::KraxBackgroundEffectManager* Backgrounds() const;
    Krax::KraxBeatDetector* Beats() const;
    Krax::KraxWorldMontage* World() const { return _world.get(); }
    // The switch this montage registered; none when another was registered before.
    Krax::KraxMontageSwitch* Switch() const { return _switch; }
    // The problems met while reading, one line each (also logged as warnings).
    const std::vector<std::string>& Problems() const { return _problems; }

private:
    void Read(const std::string& assetsFolder);
    void Register();

    std::shared_ptr<KraxMontageArt> _art;
    std::vector<std::unique_ptr<Framework::ResetableSettingsAsset>> _assets;
    std::vector<Engine::Ref<Engine::SceneObject>> _templates;
    Engine::SceneObject* _root = nullptr;
    Engine::SceneObject* _textContainer = nullptr;
    std::unique_ptr<Krax::KraxWorldMontage> _world;
    // One switch for the process: a world of another montage may still be
    // subscribed to it when this montage goes.
    Krax::KraxMontageSwitch* _switch = nullptr;
    std::unique_ptr<Krax::KraxFoodBeat> _foodBeat;
    std::unique_ptr<Engine::Typed> _containerService;
    int _layer = 0;
    KraxMontageUse _use = KraxMontageUse::World;
    std::vector<std::string> _problems;
};

// The menus' montage, made when it wakes (from the streaming assets folder
// unless told another) and gone with it.
class MenusMontage : public Engine::Behaviour {
    SA_COMPONENT(MenusMontage, "Content.MenusMontage", Engine::Behaviour)

public:
    MenusMontage();
    MenusMontage(const MenusMontage& other);
    ~MenusMontage() override;

    std::string assetsFolder;
    KraxMontage* Montage() const { return _montage.get(); }

    // The object holding it, made once for the run (kept across scene loads);
    // a second call finds the first.
    static MenusMontage* Start(const std::string& assetsFolder = {});

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::unique_ptr<KraxMontage> _montage;
};

}  // namespace Content
