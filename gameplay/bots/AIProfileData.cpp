/*
 * Reads a bot profile from JSON and decides whether it can drive a bot. ReadSettings passes the
 * text to Read, which lays it over the profile's present values and then asks Problem for the
 * first fault found. An empty string means no fault; any other marks the profile refused, which
 * makes Usable() false. SetEasyDefaults fills in the built-in values instead.
 */
#include "gameplay/bots/AIProfileData.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "gameplay/bots/AiAvoidObstacleEasy.h"

namespace SnakeAI {

namespace {

constexpr Engine::LogTag kTag{"[AIProfileData] "};

// Equal bounds pass, while a minimum of 0.5 with a maximum of 0.3 is refused. The listed values
// are not compared with the bounds.
std::string TimingProblem(const AIDecisionTime& t, const char* name) {
    auto bad = [](float v) { return !std::isfinite(v) || v < 0.0f; };
    if (bad(t.decisionCooldownMin) || bad(t.decisionCooldownMax)) {
        return Engine::Format("{0} has a negative or non-finite decision time", name);
    }
    for (float v : t.semiRandomDecisionValues) {
        if (bad(v)) return Engine::Format("{0} lists a negative or non-finite decision time", name);
    }
    if (t.decisionCooldownMin > t.decisionCooldownMax) {
        return Engine::Format("{0} has decisionCooldownMin above decisionCooldownMax", name);
    }
    return {};
}

}  // namespace

std::string AIProfileData::Problem() const {
    // Has to come first, as the last line calls through this pointer.
    if (escapeDecision == nullptr) return "no avoidance style (escapeDecision)";
    for (const auto& [t, name] : {std::pair{&eatTimings, "eatTimings"}, std::pair{&escapeTimings, "escapeTimings"}}) {
        std::string p = TimingProblem(*t, name);
        if (!p.empty()) return p;
    }
    return escapeDecision->Problem();
}

bool AIProfileData::Read(AIProfileData& profile, std::string_view text, const std::string& file, std::string& error) {
    const Engine::Json::ReadResult result = Engine::Json::ReadOver(text, profile);
    std::string problem;
    if (result.Failed()) {
        problem = "corrupt: " + result.Describe();
    } else {
        // A result that is neither Ok nor Failed only warns; the profile is still checked and may
        // be used.
        if (!result.Ok()) kTag.Warning(Engine::Format("Bot profile '{0}': {1}", file, result.Describe()));
        problem = profile.Problem();
    }
    if (problem.empty()) return true;
    profile._refused = true;
    error = Engine::Format("Bot profile '{0}' refused, bots take the easy profile instead: {1}", file, problem);
    return false;
}

void AIProfileData::ReadSettings(AIProfileData& profile, std::string_view text, const std::string& file) {
    std::string error;
    if (!Read(profile, text, file, error)) kTag.Error(error);
}

// Sets an avoidance style and clears the refusal together, since Usable() needs both.
void AIProfileData::SetEasyDefaults(AIProfileData& p) {
    p.description = "Easy";
    p.escapeTimings = EasyEscapeTimings();
    p.eatTimings = EasyEatTimings();
    p.eatData = EasyEatData();
    p.escapeData = AIAvoidObstaclesData{};
    p.boostedAggressionData = AIBoostedAggressionData{};
    p.escapeDecision = std::make_shared<AIAvoidObstaclesEasyData>();
    p._refused = false;
}

}  // namespace SnakeAI
