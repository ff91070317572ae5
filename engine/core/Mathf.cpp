#include "engine/core/Mathf.h"

// The one place the engine calls libm's transcendentals. Results are
// repeatable per build and platform; swapping these bodies for our own
// implementations is how cross-platform repeatability would be bought.
namespace Engine::Mathf {

float Sin(float v) { return std::sin(v); }
float Cos(float v) { return std::cos(v); }
float Tan(float v) { return std::tan(v); }
float Asin(float v) { return std::asin(v); }
float Acos(float v) { return std::acos(v); }
float Atan(float v) { return std::atan(v); }
float Atan2(float y, float x) { return std::atan2(y, x); }
float Pow(float x, float y) { return std::pow(x, y); }
float Exp(float v) { return std::exp(v); }
float Exp2(float v) { return std::exp2(v); }
float Log(float v) { return std::log(v); }
float Log(float v, float base) { return std::log(v) / std::log(base); }
float Log10(float v) { return std::log10(v); }
float Log2(float v) { return std::log2(v); }
double Pow(double x, double y) { return std::pow(x, y); }
double Exp(double v) { return std::exp(v); }
double Log(double v) { return std::log(v); }

}  // namespace Engine::Mathf
