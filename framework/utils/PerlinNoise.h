#pragma once
// Improved gradient noise in one to three dimensions, with fractal sums. The
// lattice repeats every 256 units; the value is 0 on every lattice point. The
// glitch effect samples the one-dimensional form over time.
#include <array>

#include "engine/core/Vector.h"

namespace Framework::Utils {

class PerlinNoise {
public:
    // In [-1, 1].
    static float Evaluate(float x);
    static float Evaluate(float x, float y);
    static float Evaluate(Engine::Vector2 coord) { return Evaluate(coord.x, coord.y); }
    static float Evaluate(float x, float y, float z);

    // Octaves at lacunarity-scaled coordinates weighted by persistent powers,
    // divided by the total weight so the amplitude stays one octave's.
    static float EvaluateFractal(float x, int numOctaves, float lacunarity, float persistent);
    static float EvaluateFractal(float x, float y, int numOctaves, float lacunarity, float persistent);
    static float EvaluateFractal(Engine::Vector2 coord, int numOctaves, float lacunarity, float persistent) {
        return EvaluateFractal(coord.x, coord.y, numOctaves, lacunarity, persistent);
    }
    static float EvaluateFractal(float x, float y, float z, int numOctaves, float lacunarity, float persistent);
    static float EvaluateFractal(const Engine::Vector3& coord, int numOctaves, float lacunarity, float persistent) {
        return EvaluateFractal(coord.x, coord.y, coord.z, numOctaves, lacunarity, persistent);
    }

    static float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }
    // The weight comes first.
    static float Lerp(float t, float a, float b) { return (b - a) * t + a; }
    static float Grad(int hash, float x) { return (hash & 1) == 0 ? x : -x; }
    static float Grad(int hash, float x, float y) {
        return ((hash & 1) == 0 ? x : -x) + ((hash & 2) == 0 ? y : -y);
    }
    static float Grad(int hash, float x, float y, float z);

    // The reference permutation of 0..255, then its first entry again, so an
    // index plus one may reach 256.
    static const std::array<int, 257>& Perm();
};

}  // namespace Framework::Utils
