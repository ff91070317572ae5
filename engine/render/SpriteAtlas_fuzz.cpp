// Atlas descriptions from outside bytes: any input gives an atlas or an error.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto atlas = Engine::SpriteAtlas::Parse(
        text,
        [](const std::string& file, std::string& why) -> std::unique_ptr<Engine::Texture2D> {
            if (file.size() > 64) {
                why = "name too long";
                return nullptr;
            }
            return std::make_unique<Engine::Texture2D>(64, 32);
        },
        error);
    if (atlas) {
        for (std::size_t i = 0; i < atlas->SpriteCount(); ++i) (void)atlas->SpriteAt(i)->NormalizedRect();
    } else if (error.empty()) {
        __builtin_trap();  // a failure must say why
    }
    return 0;
}
