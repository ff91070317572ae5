/*
 * Converts colours between RGB and hue, saturation and value, with hue held as a fraction of a
 * full turn that is split into six sectors. Neither direction clamps the value, so channels above
 * 1 survive a round trip, while the source alpha is not carried over.
 */
#include "engine/core/Color.h"

namespace Engine {

void Color::RGBToHSV(const Color& c, float& h, float& s, float& v) {
    const float maxC = Mathf::Max(Mathf::Max(c.r, c.g), c.b);
    const float minC = Mathf::Min(Mathf::Min(c.r, c.g), c.b);
    const float delta = maxC - minC;
    v = maxC;
    s = maxC > 0.0f ? delta / maxC : 0.0f;
    // Greys leave here, so delta can divide below without being 0; the negated test also catches a
    // NaN delta.
    if (!(delta > 0.0f)) {
        h = 0.0f;
        return;
    }
    float sector;
    if (maxC == c.r) {
        sector = (c.g - c.b) / delta;
    } else if (maxC == c.g) {
        sector = 2.0f + (c.b - c.r) / delta;
    } else {
        sector = 4.0f + (c.r - c.g) / delta;
    }
    h = sector / 6.0f;
    // Magenta has sector (0 - 1) / 1 = -1, so h = -1/6 becomes 5/6.
    if (h < 0.0f) h += 1.0f;
    // A hue a hair below 0 can round to exactly 1 after the shift.
    if (h >= 1.0f) h -= 1.0f;
}

Color Color::HSVToRGB(float h, float s, float v) {
    if (!(s > 0.0f)) return {v, v, v, 1.0f};
    // Repeat may return exactly 1 (a full turn), which is hue 0.
    float h6 = Mathf::Repeat(h, 1.0f) * 6.0f;
    if (h6 >= 6.0f) h6 = 0.0f;
    const int sector = Mathf::FloorToInt(h6);
    const float f = h6 - static_cast<float>(sector);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
        case 0: return {v, t, p, 1.0f};
        case 1: return {q, v, p, 1.0f};
        case 2: return {p, v, t, 1.0f};
        case 3: return {p, q, v, 1.0f};
        case 4: return {t, p, v, 1.0f};
        default: return {v, p, q, 1.0f};
    }
}

}  // namespace Engine
