/*
 * Converts packed hexadecimal colours and reads or rewrites a cyclic colour list. Positions and
 * stored progress both pass through Wrap; Locate then splits a wrapped position into an index, its
 * successor and a blend fraction for the two readers. The recolouring methods replace the entries
 * in place and leave the progress alone. Progress is wrapped against the list's size when it is
 * set, and the readers wrap it again, so a list that has since changed size is still indexed
 * within bounds.
 */
#include "framework/graphics/ColorInterpolator.h"

#include <cmath>
#include <utility>

#include "framework/utils/ColorExtensions.h"
#include "framework/utils/RandomHelper.h"

namespace Framework::Graphics {

namespace {

// Keeps the low byte only, so callers just shift their channel down: 0x80 is 128, and 128 x
// 0.00392 = 0.50176.
float Channel(std::uint32_t v) { return static_cast<float>(v & 0xFFu) * ColorHelper::ChannelFactor; }

// Into [0, n); a value that rounds up to n itself is 0.
float Wrap(float value, int n) {
    const float fn = static_cast<float>(n);
    // floor, unlike truncation, also brings negatives up: for -0.5 and n = 3 the quotient floors
    // to -1, giving 2.5.
    float p = value - std::floor(value / fn) * fn;
    // The negated comparison also catches NaN. A tiny negative such as -0.0000001 plus 3 rounds to
    // 3.0 in float, which would index past the last colour.
    if (!(p >= 0.0f) || p >= fn) p = 0.0f;
    return p;
}

}  // namespace

Engine::Color ColorHelper::FromHex(std::int32_t hex) {
    const auto u = static_cast<std::uint32_t>(hex);
    return {Channel(u >> 16), Channel(u >> 8), Channel(u), 1.0f};
}

Engine::Color ColorHelper::FromHexWithAlpha(std::int32_t hex) {
    // A red of 0x80 or more makes the signed value negative; the unsigned copy shifts down without
    // carrying the sign along.
    const auto u = static_cast<std::uint32_t>(hex);
    return {Channel(u >> 24), Channel(u >> 16), Channel(u >> 8), Channel(u)};
}

ColorInterpolator::ColorInterpolator(std::span<const Engine::Color> colors, float progress)
    : _colors(colors.begin(), colors.end()) {
    // The list must be filled first, because the progress is wrapped by its size.
    SetProgress(progress);
}

ColorInterpolator::ColorInterpolator(std::span<const std::int32_t> hexColors, float progress) {
    _colors.reserve(hexColors.size());
    for (std::int32_t hex : hexColors) _colors.push_back(ColorHelper::FromHex(hex));
    SetProgress(progress);
}

Engine::Color ColorInterpolator::operator[](int index) const {
    if (index < 0 || index >= NumColors()) return Engine::Color::White();
    return _colors[static_cast<std::size_t>(index)];
}

void ColorInterpolator::SetProgress(float value) {
    // An empty list would wrap by 0 / 0.
    if (_colors.empty() || !std::isfinite(value)) {
        _progress = 0.0f;
        return;
    }
    _progress = Wrap(value, NumColors());
}

float ColorInterpolator::ProgressNormalized() const {
    return _colors.empty() ? 0.0f : _progress / static_cast<float>(NumColors());
}

bool ColorInterpolator::Locate(float position, int& index, int& next, float& t) const {
    const int n = NumColors();
    if (n == 0) return false;
    if (!std::isfinite(position)) position = 0.0f;
    const float p = Wrap(position, n);
    index = static_cast<int>(std::floor(p));
    if (index >= n) index = n - 1;
    // The last colour's successor is the first. With a single colour both indices are 0 and it
    // blends with itself.
    next = index + 1 < n ? index + 1 : 0;
    t = p - static_cast<float>(index);
    return true;
}

Engine::Color ColorInterpolator::GetColor(float position) const {
    int i = 0;
    int next = 0;
    float t = 0.0f;
    if (!Locate(position, i, next, t)) return Engine::Color::White();
    // t lies in [0, 1), so the unclamped blend stays between the two colours.
    return Engine::Color::LerpUnclamped(_colors[static_cast<std::size_t>(i)], _colors[static_cast<std::size_t>(next)],
                                        t);
}

Engine::Color ColorInterpolator::GetColorBanded(float position) const {
    int i = 0;
    int next = 0;
    float t = 0.0f;
    if (!Locate(position, i, next, t)) return Engine::Color::White();
    return _colors[static_cast<std::size_t>(i)];
}

void ColorInterpolator::ShuffleColors() {
    const int n = NumColors();
    for (int k = 0; k < n; ++k) {
        const int j = Utils::RandomHelper::Int(n);
        std::swap(_colors[static_cast<std::size_t>(k)], _colors[static_cast<std::size_t>(j)]);
    }
}

void ColorInterpolator::ColorShift(float hueAngle) {
    for (auto& c : _colors) c = ColorExtensions::ShiftHue(c, hueAngle);
}

void ColorInterpolator::Brighten(float amount) {
    for (auto& c : _colors) c = ColorExtensions::Brighten(c, amount, true);
}

void ColorInterpolator::Darken(float amount) {
    for (auto& c : _colors) c = ColorExtensions::Darken(c, amount, true);
}

void ColorInterpolator::Saturate(float amount) {
    for (auto& c : _colors) c = ColorExtensions::Saturate(c, amount, true);
}

void ColorInterpolator::Desaturate(float amount) {
    for (auto& c : _colors) c = ColorExtensions::Desaturate(c, amount, true);
}

void ColorInterpolator::GammaCorection(float amount) {
    // An amount of 2 gives the exponent 0.5, so 0.25 becomes 0.5; amounts above 1 lighten channels
    // between 0 and 1.
    const float e = 1.0f / amount;
    for (auto& c : _colors) c = {std::pow(c.r, e), std::pow(c.g, e), std::pow(c.b, e), c.a};
}

}  // namespace Framework::Graphics
