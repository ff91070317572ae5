#pragma once
// Quaternion helpers: guarded normalisation, swing-twist split and shortest
// from-to rotations.
#include "engine/core/Quaternion.h"

namespace Framework::Math {

class QuaternionUtils {
public:
    using Quaternion = Engine::Quaternion;
    using Vector3 = Engine::Vector3;

    // false (and unchanged) when the length is 0.001 or less.
    static bool Normalize(Quaternion& quaternion);
    // twist about the direction, swing the rest: rotation = swing * twist.
    static void SwingTwistDecomposition(const Quaternion& rotation, const Vector3& direction, Quaternion& swing,
                                        Quaternion& twist);
    // to * inverse(from), with w >= 0.
    static Quaternion FromToRotation(const Quaternion& from, const Quaternion& to);
    // The shortest arc; identity when either vector is zero.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
};

}  // namespace Framework::Math
