#pragma once
// The grid rule shared by the world's tile scroller and the UI's image tile
// scroller: how many tiles cover an area, where tile i sits, and how far the
// container wraps back by whole tiles.
//
//   area 100, pitch 30: ceil(3.33) = 4 (even) -> 5 columns at -60 .. 60
//   area 90,  pitch 30: 3, made even 4        -> 5 columns
//   area 10,  pitch 30: at least 2            -> 3 columns at -30, 0, 30
//   wrap, pitch 30, threshold 15: 40 -> 10, 45 -> -15 (k = 1.5 rounds to even 2), 15 stays
//
// A pitch of 0 (an empty sprite) must not divide 0 / 0 or p / 0: counts of NaN
// or infinity are the minimum, and that axis does not wrap.
namespace Framework::Graphics {

class TileGrid {
public:
    static constexpr int MinCount = 2;
    // Far beyond any screen: a tiny pitch must not make millions of tiles.
    static constexpr int MaxCount = 4096;

    // max(2, ceil(area / pitch)), plus 1 when odd. The tiles placed are this + 1.
    static int Count(float area, float pitch);
    // Tile i of the count: centreOffset - pitch / 2 + (i - count / 2) x pitch.
    static float Position(int i, int count, float pitch, float centreOffset);
    // The container position p wrapped back by whole pitches once |p| passes
    // pitch - centreOffset; unchanged for a pitch that is 0 or not finite.
    static float Wrap(float p, float pitch, float centreOffset);
};

}  // namespace Framework::Graphics
