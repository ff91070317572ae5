#include "framework/graphics/TileGrid.h"

#include <cmath>

namespace Framework::Graphics {

int TileGrid::Count(float area, float pitch) {
    const double q = std::ceil(static_cast<double>(area) / static_cast<double>(pitch));
    int count = MinCount;
    // NaN and infinity stay at the minimum; the clamp comes before the int conversion.
    if (std::isfinite(q) && q > MinCount) count = q > MaxCount ? MaxCount : static_cast<int>(q);
    if (count % 2 != 0) ++count;
    return count;
}

float TileGrid::Position(int i, int count, float pitch, float centreOffset) {
    return centreOffset - pitch / 2.0f + static_cast<float>(i - count / 2) * pitch;
}

float TileGrid::Wrap(float p, float pitch, float centreOffset) {
    if (!(pitch != 0.0f) || !std::isfinite(pitch)) return p;
    if (std::fabs(p) > pitch - centreOffset) {
        // Nearest integer, halves to the even one (the default rounding mode).
        const float k = std::nearbyint(p / pitch);
        p -= k * pitch;
    }
    return p;
}

}  // namespace Framework::Graphics
