// Hostile challenge content: any text read as a level set or a hat set, and
// when it is accepted, the copies, progress texts and lookups the game makes
// over it. Nothing may crash or hang; a refused text always says why.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "shared_data/variables/SharedVars.h"
#include "shell/challenges/ChallengeContent.h"

namespace {
void Check(bool ok) {
    if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        Engine::Log::SetConsoleEnabled(false);
        SharedDataSystem::Variables::Generated::SharedVars::_InitVars();
        return true;
    }();
    (void)ready;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    auto levels = Shell::ChallengeContent::ReadLevelChallenges(text);
    Check(levels.set != nullptr || !levels.error.empty());
    if (levels.set) {
        for (const auto& c : levels.set->EditorChallenges()) {
            (void)c->GetProgressAsText();
            (void)c->GetFormattedDescription();
            Shell::Challenge copy;
            c->Copy(copy);
            for (int n = 0; n < 4; ++n) copy.MakeHarder();
            Check(copy.numReward <= copy.maxReward || copy.numReward == 0);
            (void)copy.GetProgressAsText();
        }
    }
    auto hats = Shell::ChallengeContent::ReadHatChallenges(text);
    Check(hats.set != nullptr || !hats.error.empty());
    if (hats.set) {
        for (const auto& h : hats.set->EditorChallenges()) {
            (void)h->GetFormattedProgress();
            (void)h->FormattedDescription();
        }
    }
    return 0;
}
