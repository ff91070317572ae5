/*
 * Reads JSON settings text over an existing int variable and turns the outcome into a log entry
 * instead of a return value.
 */
#include "shared_data/variables/GameVariable.h"

#include "engine/core/Log.h"

namespace SharedDataSystem {

namespace {
const Engine::LogTag kLog{"[IntVariable] "};
}

void IntVariable::ReadSettings(IntVariable& variable, std::string_view text, const std::string& file) {
    const Engine::Json::ReadResult read = Engine::Json::ReadOver(text, variable);
    // Tested before Ok, so that a failed read logs its error and not a warning too.
    if (read.Failed()) {
        kLog.Error(Engine::Format("'{0}' not read, the defaults stay: {1}", file, read.Describe()));
    } else if (!read.Ok()) {
        kLog.Warning(Engine::Format("'{0}': {1}", file, read.Describe()));
    }
}

}  // namespace SharedDataSystem
