/*
 * Picks sprites out of an atlas, by exact name or by numbered prefix, and turns elapsed time into
 * whole animation frames. The lookups return plain lists of handles. The clock knows nothing of a
 * list's length, so wrapping or stopping at the end is up to its caller.
 */
#include "engine/anim/SpriteFrames.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/render/Sprite.h"

namespace Engine {

std::vector<Ref<Sprite>> SpritesByName(const SpriteAtlas& atlas, const std::vector<std::string>& names) {
    std::vector<Ref<Sprite>> out;
    out.reserve(names.size());
    for (const std::string& name : names) {
        Sprite* s = atlas.GetSprite(name);
        if (s == nullptr) {
            LogTag{"[SpriteFrames] "}.Warning(Format("No sprite '{0}' in atlas '{1}'", name, atlas.Name()));
            continue;
        }
        out.emplace_back(s);
    }
    return out;
}

std::vector<Ref<Sprite>> SpritesWithPrefix(const SpriteAtlas& atlas, std::string_view prefix) {
    std::vector<std::pair<std::uint64_t, Sprite*>> numbered;
    for (std::size_t i = 0; i < atlas.SpriteCount(); ++i) {
        Sprite* s = atlas.SpriteAt(i);
        const std::string& name = s->Name();
        if (name.size() <= prefix.size() || std::string_view(name).substr(0, prefix.size()) != prefix) continue;
        const char* first = name.data() + prefix.size();
        const char* last = name.data() + name.size();
        std::uint64_t number = 0;
        const auto [end, ec] = std::from_chars(first, last, number);
        // The whole rest of the name must be a number: coin_x fails at once, a tail like 3b stops
        // early, and a value too large for 64 bits is an error.
        if (ec != std::errc() || end != last) continue;
        numbered.emplace_back(number, s);
    }
    // Stable, so names with equal values, such as 01 and 1, stay in atlas order.
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Ref<Sprite>> out;
    out.reserve(numbered.size());
    for (const auto& entry : numbered) out.emplace_back(entry.second);
    return out;
}

int SpriteFrameClock::Advance(float deltaTime, float fps) {
    // The negated comparisons also catch NaN; the carry is left as it was.
    if (!(fps > 0.0f) || !(deltaTime > 0.0f)) return 0;
    _carry += deltaTime * fps;
    // At 30 fps a step of 0.05 s makes the carry 1.5: one frame is returned and 0.5 stays.
    const int frames = Mathf::TruncToIntClamped(_carry, 0, 1 << 20);
    _carry -= static_cast<float>(frames);
    if (!(_carry >= 0.0f)) _carry = 0.0f;
    return frames;
}

}  // namespace Engine
