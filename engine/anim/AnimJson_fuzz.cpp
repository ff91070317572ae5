// Curve, gradient, min-max, clip and controller readers on arbitrary settings text: a reader
// either accepts the value or leaves the target as it was, and whatever it
// accepts evaluates anywhere without a fault.
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/anim/AnimJson.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/io/Json.h"

namespace {

template <typename T>
void Check(const nlohmann::json& data) {
    T value;
    const T before = value;
    std::string error;
    if (!Engine::ReadJson(data, value, error)) {
        if (!(value == before) || error.empty()) std::abort();
        return;
    }
    std::string again;
    T copy;
    if (!Engine::ReadJson(Engine::ToJson(value), copy, again)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parsed = Engine::Json::ParseWide(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed.ok) return 0;
    const nlohmann::json& json = parsed.value;
    Check<Engine::AnimationCurve>(json);
    Check<Engine::Gradient>(json);
    Check<Engine::MinMaxCurve>(json);
    Check<Engine::MinMaxGradient>(json);

    Engine::AnimationCurve curve;
    std::string error;
    if (Engine::ReadJson(json, curve, error)) {
        const float probes[] = {-1e30f, -2.5f, 0.0f, 0.5f, 1.0f, 3.7f, 1e30f, NAN, INFINITY, -INFINITY};
        for (float t : probes) (void)curve.Evaluate(t);
    }
    // Clips and controllers: a refused value leaves the target as it was.
    Engine::AnimationClip clip("Kept");
    if (!Engine::ReadJson(json, clip, error)) {
        if (clip.Name() != "Kept" || !clip.Tracks().empty()) std::abort();
    } else {
        (void)clip.Length();
    }
    Engine::AnimatorController controller;
    controller.name = "Kept";
    const auto clips = [](std::string_view name) -> Engine::AnimationClipPtr {
        return name == "Pulse" ? std::make_shared<Engine::AnimationClip>("Pulse") : nullptr;
    };
    if (!Engine::ReadJson(json, controller, error, clips)) {
        if (controller.name != "Kept" || !controller.states.empty()) std::abort();
    }

    Engine::MinMaxGradient gradient;
    if (Engine::ReadJson(json, gradient, error)) {
        for (float t : {-1.0f, 0.0f, 0.3f, 1.0f, 2.0f, NAN}) (void)gradient.Evaluate(t, t);
    }
    return 0;
}
