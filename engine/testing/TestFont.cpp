/*
 * Loads the font from the build's assets, installs it as the default and reuses it on later calls
 * while it is still the default.
 */
#include "engine/testing/TestFont.h"

#include "engine/text/Font.h"

namespace Engine::Testing {

Font* UseBuildFont(std::string* error) {
    static Font* loaded = nullptr;
    if (loaded != nullptr && Font::GetDefault() == loaded) return loaded;
    const std::string path = std::string(SA_BUILD_ASSETS_DIR) + "/" + std::string(Font::kDefaultFontPath);
    auto font = Font::Load(path);
    if (!font) {
        if (error != nullptr) *error = "no font at " + path;
        return nullptr;
    }
    // The raw pointer is taken before the move, which leaves font empty.
    loaded = font.get();
    Font::SetDefault(std::move(font));
    return loaded;
}

}  // namespace Engine::Testing
