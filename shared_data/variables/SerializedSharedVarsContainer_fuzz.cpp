// The profile's shared-variable block on hostile text: no crash, no leak, and
// whatever it accepts writes back to text that reads to the same values (once
// the duplicate item has taken its value, see below).
#include <cstdlib>
#include <string>

#include "shared_data/variables/SerializedSharedVarsContainer.h"
#include "shared_data/variables/SharedVars.h"

namespace {
using SharedDataSystem::SerializedSharedVarsContainer;
using SharedDataSystem::Variables::Generated::SharedVars;

SerializedSharedVarsContainer& Container() {
    static SerializedSharedVarsContainer container = [] {
        SharedVars::_InitVars();
        SerializedSharedVarsContainer c;
        c.variables.emplace_back("PlayerLevel", SharedVars::Persistent::PlayerLevel.ID());
        c.variables.emplace_back("PlayedConsecutiveDays", SharedVars::Persistent::PlayedConsecutiveDays.ID());
        c.variables.emplace_back("PlayerLevel", SharedVars::Persistent::GamesPlayed.ID());
        c.variables.emplace_back("Gone", 5u);
        return c;
    }();
    return container;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    SerializedSharedVarsContainer& container = Container();
    std::string error;
    if (!container.FromJson(text, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    const std::string written = container.ToJson();
    if (!container.FromJson(written, error)) std::abort();
    // Both "PlayerLevel" items are written, and reading hands every record of
    // that id to the first of them, so the text settles after one more round.
    const std::string settled = container.ToJson();
    if (!container.FromJson(settled, error)) std::abort();
    if (container.ToJson() != settled) std::abort();
    return 0;
}
