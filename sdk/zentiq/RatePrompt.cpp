/*
 * Decides whether a rating prompt may appear, from statistics kept in the preferences, and shows
 * one by three routes: the star dialog made from a template, the platform alert, or the store's
 * review run as a routine. Configure has to come first, because CheckConditions refuses until it
 * has run. Each route calls RecordShown before its interface appears, so the cool-down starts even
 * when the player never answers. The alert and the review routine come back to the prompt through
 * Shared rather than through a kept pointer.
 */
#include "sdk/zentiq/RatePrompt.h"

#include <charconv>
#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "sdk/zentiq/InternetChecker.h"
#include "sdk/zentiq/RateUsStarDialog.h"
#include "sdk/zentiq/Zentiq.h"

namespace ZentiqSDK {

namespace {

// Allocated once and not deleted, so a reference from Shared stays valid for the whole process; a
// reset assigns over the object's content instead of replacing it.
RatePrompt*& SharedSlot() {
    static RatePrompt* prompt = new RatePrompt();
    return prompt;
}

// Bumped at application load: a review routine of an earlier load leaves the new prompt alone.
int g_generation = 0;

Engine::Preferences& Prefs() { return Engine::Preferences::Shared(); }

// A stored time that does not read as a number counts as missing.
bool ReadTime(const char* key, std::int64_t& out) {
    // An absent key is the normal first-launch case and returns without the warning below.
    if (!Prefs().HasKey(key)) return false;
    const std::string text = Prefs().GetString(key);
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit: "123x" gives 123 with end short
    // of the text's end and is refused. An empty text gives an error code, and "-5" parses but is
    // refused as negative.
    if (ec != std::errc() || end != text.data() + text.size() || value < 0) {
        Engine::Log::Warning(std::string("[AppRater] The stored '") + key + "' is not a time; it is set anew");
        return false;
    }
    out = value;
    return true;
}

std::int64_t Now() { return Engine::WallClock::UtcUnixSeconds(); }

}  // namespace

RatePrompt& RatePrompt::Shared() { return *SharedSlot(); }

// The fresh object also clears _sessionCounted and _reviewRunning, so the next Configure counts a
// session again.
void RatePrompt::ReInitStatic() {
    ++g_generation;
    *SharedSlot() = RatePrompt();
}

void RatePrompt::Configure(std::string storeUrl, const RatePromptConditions& conditions, const NativeAlertTexts& texts,
                           const RatePromptReviewSettings& review) {
    _storeUrl = std::move(storeUrl);
    _conditions = conditions;
    _texts = texts;
    _review = review;
    _configured = true;
    LoadStatistics();
    // With 4 sessions stored, the first Configure loads 4 and saves 5; a second one loads 5 and
    // leaves it, while still taking over the new settings.
    if (!_sessionCounted) {
        _sessionCounted = true;
        ++_stats.sessionsCount;
        SaveStatistics();
    }
}

void RatePrompt::LoadStatistics() {
    _stats.sessionsCount = Prefs().GetInt(kSessionsKey, 0);
    _stats.customEventsCount = Prefs().GetInt(kCustomEventsKey, 0);
    _stats.rated = Prefs().GetInt(kRatedKey, 0) == 1;
    _stats.rejected = Prefs().GetInt(kRejectedKey, 0) == 1;
    if (!ReadTime(kInstallTimeKey, _stats.installTime)) {
        // A missing install time becomes the present, so the delay after install then runs from
        // this load.
        _stats.installTime = Now();
        Prefs().SetString(kInstallTimeKey, std::to_string(_stats.installTime));
    }
    if (!ReadTime(kLastShownKey, _stats.lastShownTime)) _stats.lastShownTime = 0;
}

void RatePrompt::SaveStatistics() {
    Prefs().SetInt(kSessionsKey, _stats.sessionsCount);
    Prefs().SetInt(kCustomEventsKey, _stats.customEventsCount);
    Prefs().SetString(kInstallTimeKey, std::to_string(_stats.installTime));
    // A prompt never shown leaves no key behind; LoadStatistics turns the missing key back into 0.
    if (_stats.lastShownTime > 0) Prefs().SetString(kLastShownKey, std::to_string(_stats.lastShownTime));
    Prefs().SetInt(kRatedKey, _stats.rated ? 1 : 0);
    Prefs().SetInt(kRejectedKey, _stats.rejected ? 1 : 0);
    (void)Prefs().Save();  // the store logs a failed save itself
}

bool RatePrompt::CheckConditions() const {
    if (!_configured || _stats.rated || _stats.rejected) return false;
    if (_conditions.requireInternetConnection && !InternetChecker::HasInternetConnection()) return false;
    if (_stats.sessionsCount < _conditions.minSessionsCount) return false;
    if (_stats.customEventsCount < _conditions.minCustomEventsCount) return false;
    const std::int64_t now = Now();
    // The limit itself passes: with a delay of 3600, 3599 seconds are refused and 3600 are enough.
    if (now - _stats.installTime < _conditions.delayAfterInstallInSeconds) return false;
    if (static_cast<double>(Engine::Time::RealTimeSinceStart()) < _conditions.delayAfterLaunchInSeconds) return false;
    // If the clock was set back, the difference is negative and refuses even with a cool-down of
    // 0, until the clock reaches the stored time again.
    if (_stats.lastShownTime > 0 && now - _stats.lastShownTime < _conditions.postponeCooldownInSeconds) return false;
    return true;
}

void RatePrompt::RecordShown() {
    _stats.lastShownTime = Now();
    if (_stats.lastShownTime <= 0) _stats.lastShownTime = 1;  // 0 means "never"
    SaveStatistics();
}

bool RatePrompt::Show(RateUsType type, std::function<void()> onClosed) {
    if (!CheckConditions()) return false;
    return type == RateUsType::PreStarsRate ? ShowStarDialog(std::move(onClosed)) : ShowNative(std::move(onClosed));
}

bool RatePrompt::ShowStarDialog(std::function<void()> onClosed) {
    // The template is checked before anything is recorded: a missing one must not start the cool-down.
    Zentiq* z = Zentiq::Instance();
    Engine::SceneObject* original =
        z != nullptr && !z->rateUsTemplate.empty() ? Engine::Resources::Load<Engine::SceneObject>(z->rateUsTemplate)
                                                   : nullptr;
    // The component is checked on the template because the copy's component is used below without
    // a null check.
    if (original == nullptr || original->GetComponent<RateUsStarDialog>() == nullptr) return false;
    RecordShown();
    Engine::SceneObject* dialog = Engine::Instantiate(original);
    Engine::SceneManager::SurviveSceneLoads(dialog);
    dialog->GetComponent<RateUsStarDialog>()->onClosed = std::move(onClosed);
    return true;
}

bool RatePrompt::ShowNative(std::function<void()> onClosed) {
    IReviewService& review = Store::Review();
    if (!review.IsAvailable()) {
        RecordShown();
        // "Rate" goes to the store page; "Later" leaves the cool-down to run.
        Store::Alert().Show(_texts, [onClosed = std::move(onClosed)](NativeAlertAnswer answer) {
            RatePrompt& prompt = RatePrompt::Shared();
            if (answer == NativeAlertAnswer::Rate) {
                prompt.GoToStore();
            } else if (answer == NativeAlertAnswer::Reject) {
                prompt._stats.rejected = true;
                prompt.SaveStatistics();
            }
            if (onClosed) onClosed();
        });
        return true;
    }
    // A second request during a running review returns before RecordShown, so it does not restart
    // the cool-down.
    if (_reviewRunning) return false;
    Zentiq* z = Zentiq::Instance();
    if (z == nullptr) return false;
    RecordShown();
    // Set before the routine starts, since the guard in ReviewRoutine clears it at the end,
    // however soon that comes.
    _reviewRunning = true;
    z->StartRoutine(ReviewRoutine(g_generation, std::move(onClosed)));
    return true;
}

// Static and with its arguments by value: the coroutine keeps its own copy of the callback and
// does not depend on the caller's variables.
Engine::Routine RatePrompt::ReviewRoutine(int generation, std::function<void()> onClosed) {
    // However the routine ends (also with the SDK object), the flow is no longer running.
    struct Running {
        int generation;
        ~Running() {
            if (generation == g_generation) RatePrompt::Shared()._reviewRunning = false;
        }
    } running{generation};
    IReviewService& review = Store::Review();
    // The waits read the routine's own locals by reference: g++ 12 destroys a
    // yielded temporary twice, which only a trivially destructible capture survives.
    auto requested = std::make_shared<std::optional<bool>>();
    // The callback shares ownership of the result, so an answer that arrives after the routine is
    // gone still writes to live memory.
    review.RequestReviewFlow([requested](bool ok) { *requested = ok; });
    co_yield Engine::WaitUntil{[&requested] { return requested->has_value(); }};
    // A refused request skips the review sheet but still reaches onClosed, so the caller can go
    // on.
    if (**requested) {
        auto launched = std::make_shared<bool>(false);
        review.LaunchReviewFlow([launched] { *launched = true; });
        co_yield Engine::WaitUntil{[&launched] { return *launched; }};
    }
    if (onClosed) onClosed();
}

void RatePrompt::GoToStore() {
    // Saved before the store page opens, as the player may not come back to the app.
    _stats.rated = true;
    SaveStatistics();
    Engine::Application::OpenUrl(_storeUrl);
}

void RatePrompt::IncrementCustomEvents() {
    ++_stats.customEventsCount;
    SaveStatistics();
}

}  // namespace ZentiqSDK
