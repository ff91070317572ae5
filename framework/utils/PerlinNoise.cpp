/*
 * Computes gradient noise by hashing the lattice corners around a point and blending their
 * gradients. Split finds the cell and the offset in it, P hashes the corner indexes through the
 * permutation, Grad turns each hash into a signed sum of offsets, and Fade and Lerp mix the
 * results. The EvaluateFractal overloads add up several scaled calls of Evaluate. The only shared
 * state is the constant table behind Perm.
 */
#include "framework/utils/PerlinNoise.h"

#include "engine/core/Mathf.h"

namespace Framework::Utils {

namespace {

// Ken Perlin's reference permutation from his improved-noise paper.
constexpr int kPermutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

struct Cell {
    int index;   // floor(c) & 255
    float frac;  // c - floor(c)
};

// The mask wraps negative cells too: for c = -0.25 the floor is -1, the index is 255 and the
// fraction 0.75, so the noise runs on without a seam through zero.
Cell Split(float c) {
    const float f = Engine::Mathf::Floor(c);
    return {Engine::Mathf::FloorToInt(c) & 255, c - f};
}

// Unchecked, so i must lie in 0..256. Callers mask their sums to 0..255 and add at most 1.
int P(int i) { return PerlinNoise::Perm()[static_cast<std::size_t>(i)]; }

}  // namespace

const std::array<int, 257>& PerlinNoise::Perm() {
    // Built once, on the first call; C++ makes that initialisation of a local static thread-safe.
    static const std::array<int, 257> perm = [] {
        std::array<int, 257> p{};
        for (int i = 0; i < 256; ++i) p[static_cast<std::size_t>(i)] = kPermutation[i];
        p[256] = kPermutation[0];
        return p;
    }();
    return perm;
}

// The low four hash bits choose two of the three axes and their signs. For h = 5, u is x and v is
// z; bit 0 is set and bit 1 clear, so the result is -x + z.
float PerlinNoise::Grad(int hash, float x, float y, float z) {
    const int h = hash & 15;
    const float u = h < 8 ? x : y;
    const float v = h < 4 ? y : (h == 12 || h == 14 ? x : z);
    return ((h & 1) == 0 ? u : -u) + ((h & 2) == 0 ? v : -v);
}

float PerlinNoise::Evaluate(float x) {
    const Cell cx = Split(x);
    const float fx = cx.frac;
    // With gradients pointing at each other, the middle of a cell reaches only 0.5 before scaling,
    // so doubling it fills the range up to 1.
    return Lerp(Fade(fx), Grad(P(cx.index), fx), Grad(P(cx.index + 1), fx - 1.0f)) * 2.0f;
}

float PerlinNoise::Evaluate(float x, float y) {
    const Cell cx = Split(x);
    const Cell cy = Split(y);
    const float fx = cx.frac;
    const float fy = cy.frac;
    // Hash for the left (a) and right (b) column of the cell. The raw sum can reach 510; the mask
    // brings it back so that a + 1 and b + 1 still fit the 257 entries.
    const int a = (P(cx.index) + cy.index) & 255;
    const int b = (P(cx.index + 1) + cy.index) & 255;
    const float u = Fade(fx);
    // Blends along x on the lower and upper edge, then along y. Offsets are taken from each
    // corner, hence the - 1.0f on the far sides.
    return Lerp(Fade(fy), Lerp(u, Grad(P(a), fx, fy), Grad(P(b), fx - 1.0f, fy)),
                Lerp(u, Grad(P(a + 1), fx, fy - 1.0f), Grad(P(b + 1), fx - 1.0f, fy - 1.0f)));
}

float PerlinNoise::Evaluate(float x, float y, float z) {
    const Cell cx = Split(x);
    const Cell cy = Split(y);
    const Cell cz = Split(z);
    const float fx = cx.frac;
    const float fy = cy.frac;
    const float fz = cz.frac;
    const int a = (P(cx.index) + cy.index) & 255;
    const int b = (P(cx.index + 1) + cy.index) & 255;
    // The first letter is the x side and the second the y side of a cell edge running along z;
    // adding 1 later moves to the corner at its far z end.
    const int aa = (P(a) + cz.index) & 255;
    const int ab = (P(a + 1) + cz.index) & 255;
    const int ba = (P(b) + cz.index) & 255;
    const int bb = (P(b + 1) + cz.index) & 255;
    const float u = Fade(fx);
    const float v = Fade(fy);
    const float w = Fade(fz);
    // The face at cz.index; far is the opposite one, and w blends between them.
    const float near = Lerp(v, Lerp(u, Grad(P(aa), fx, fy, fz), Grad(P(ba), fx - 1.0f, fy, fz)),
                            Lerp(u, Grad(P(ab), fx, fy - 1.0f, fz), Grad(P(bb), fx - 1.0f, fy - 1.0f, fz)));
    const float far =
        Lerp(v, Lerp(u, Grad(P(aa + 1), fx, fy, fz - 1.0f), Grad(P(ba + 1), fx - 1.0f, fy, fz - 1.0f)),
             Lerp(u, Grad(P(ab + 1), fx, fy - 1.0f, fz - 1.0f), Grad(P(bb + 1), fx - 1.0f, fy - 1.0f, fz - 1.0f)));
    return Lerp(w, near, far);
}

// The first octave is evaluated outside the loop, so numOctaves of 1 or less gives plain noise.
// With 3 octaves and persistent 0.5 the weights are 1, 0.5 and 0.25, and the sum is divided by
// 1.75.
float PerlinNoise::EvaluateFractal(float x, int numOctaves, float lacunarity, float persistent) {
    float sum = Evaluate(x);
    float total = 1.0f;
    float f = lacunarity;
    float a = persistent;
    for (int i = 1; i < numOctaves; ++i) {
        sum += a * Evaluate(f * x);
        total += a;
        f *= lacunarity;
        a *= persistent;
    }
    return sum / total;
}

float PerlinNoise::EvaluateFractal(float x, float y, int numOctaves, float lacunarity, float persistent) {
    float sum = Evaluate(x, y);
    float total = 1.0f;
    float f = lacunarity;
    float a = persistent;
    for (int i = 1; i < numOctaves; ++i) {
        // Both coordinates scale together, which keeps the pattern's proportions in each octave.
        // With a whole-number lacunarity, lattice points coincide and the sum is 0 there as well.
        sum += a * Evaluate(f * x, f * y);
        total += a;
        f *= lacunarity;
        a *= persistent;
    }
    return sum / total;
}

float PerlinNoise::EvaluateFractal(float x, float y, float z, int numOctaves, float lacunarity, float persistent) {
    float sum = Evaluate(x, y, z);
    float total = 1.0f;
    float f = lacunarity;
    float a = persistent;
    for (int i = 1; i < numOctaves; ++i) {
        // f and a advance only after use, so octave i has frequency lacunarity^i and weight
        // persistent^i.
        sum += a * Evaluate(f * x, f * y, f * z);
        total += a;
        f *= lacunarity;
        a *= persistent;
    }
    return sum / total;
}

}  // namespace Framework::Utils
