#pragma once
// What an editor would hold for the meme screens: one template per screen,
// registered by name ("Krax/Memes/<component>", e.g. "Krax/Memes/BSODMeme"),
// each a full-screen UI tree (stretched over its parent) with its pictures,
// labels and animations and the one ICompleteWait component that plays the
// sound. Described by "settings/KraxMemeScreens.json" over the stand-in
// pictures of "atlases/krax.json" and the sounds tools/assetgen writes; a
// missing file leaves out what needs it, with a warning. The templates hold
// the art weakly: once the screens object has gone, the names build bare
// screens (which still finish: a screen skips a missing sound).
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Content {

inline constexpr const char* KraxMemeScreensSettingsFile = "settings/KraxMemeScreens.json";

struct KraxMemeArt;

class KraxMemeScreens {
public:
    // The nine screens, by the name of their component.
    static constexpr std::array<const char*, 9> kScreens = {
        "BSODMeme",         "BustedMeme",      "DirectedByMeme", "FewMomentsLaterMeme", "NoSignalMeme",
        "NoSignalNoise",    "PoliceLightsMeme", "ScreenCrackMeme", "ToBeContinuedMeme"};
    static std::string TemplateName(std::string_view screen);

    // Reads the description and the stand-ins and registers the nine templates.
    explicit KraxMemeScreens(const std::string& assetsFolder);
    ~KraxMemeScreens();
    KraxMemeScreens(const KraxMemeScreens&) = delete;
    KraxMemeScreens& operator=(const KraxMemeScreens&) = delete;

    // The built template of a screen; none for an unknown name.
    Engine::SceneObject* Template(std::string_view screen) const;
    const std::vector<std::string>& Problems() const { return _problems; }

private:
    std::shared_ptr<KraxMemeArt> _art;
    std::vector<std::string> _problems;
};

}  // namespace Content
