/*
 * Turns a platform's runtime type into a new object and supplies the start-up, locale and
 * more-games behaviour of the stores and portals. MakeSocialPlatform looks the type up in a fixed
 * table. The InternalInit methods here log a mode line and then call onComplete before they
 * return, so a caller must be ready for its callback to run inside the call. The web portals
 * decide whether they are valid by matching the page's host against their domain lists.
 */
#include "sdk/portals/SocialPlatforms.h"

#include <cctype>
#include <span>
#include <vector>

#include "engine/core/Log.h"
#include "framework/utils/WebHelpers.h"
#include "sdk/portals/SocialModules.h"
#include "states/localization/Language.h"
#include "states/localization/Localization.h"

namespace SNLibrary {

namespace {

// The literals are copied into strings because MatchDomains is given a vector. N is deduced, so a
// portal's list can grow or shrink without a change here.
template <std::size_t N>
bool MatchAny(const std::array<const char*, N>& domains) {
    std::vector<std::string> list(domains.begin(), domains.end());
    return Framework::Web::Domains::MatchDomains(list);
}

// An empty callback means that nobody waits for the start, and it is skipped.
void Complete(const SocialPlatform::Callback& onComplete) {
    if (onComplete) onComplete();
}

}  // namespace

// Gives null for a null type and for one that has no row in the table. The match is exact: a class
// derived from a listed platform is not found through its base, so a new platform needs a row of
// its own.
std::unique_ptr<SocialPlatform> MakeSocialPlatform(const Engine::TypeInfo* type) {
    if (type == nullptr) return nullptr;
    using Maker = std::unique_ptr<SocialPlatform> (*)();
    struct Entry {
        const Engine::TypeInfo& type;
        Maker make;
    };
    static const Entry kPlatforms[] = {
        {DefaultSocialPlatform::StaticType(), [] { return std::unique_ptr<SocialPlatform>(new DefaultSocialPlatform); }},
        {GooglePlaySocialPlatform::StaticType(), [] { return std::unique_ptr<SocialPlatform>(new GooglePlaySocialPlatform); }},
        {HuaweiSocialPlatform::StaticType(), [] { return std::unique_ptr<SocialPlatform>(new HuaweiSocialPlatform); }},
        {CrazyGamesPlatform::StaticType(), [] { return std::unique_ptr<SocialPlatform>(new CrazyGamesPlatform); }},
        {PokiSocialPlatform::StaticType(), [] { return std::unique_ptr<SocialPlatform>(new PokiSocialPlatform); }},
        {GDSocialPlatform::StaticType(), [] { return std::unique_ptr<SocialPlatform>(new GDSocialPlatform); }},
        {FbSocialPlatform::StaticType(), [] { return std::unique_ptr<SocialPlatform>(new FbSocialPlatform); }},
        {VkSocialPlatform::StaticType(), [] { return std::unique_ptr<SocialPlatform>(new VkSocialPlatform); }},
        {KongregateSocialPlatform::StaticType(), [] { return std::unique_ptr<SocialPlatform>(new KongregateSocialPlatform); }},
        {NewgroundsSocialPlatform::StaticType(), [] { return std::unique_ptr<SocialPlatform>(new NewgroundsSocialPlatform); }},
        {IOSSocialPlatform::StaticType(), [] { return std::unique_ptr<SocialPlatform>(new IOSSocialPlatform); }},
    };
    for (const Entry& e : kPlatforms) {
        // Types are compared by address, which relies on StaticType() returning the same object
        // each time.
        if (&e.type == type) return e.make();
    }
    return nullptr;
}

// --- Default -----------------------------------------------------------------------------

void DefaultSocialPlatform::InternalInit(Callback onComplete) {
    Engine::Log::Info("  -default mode");
    // CrazyGamesPlatform has no InternalInit of its own and starts here too, so it is also marked
    // authenticated. The Huawei and Poki overrides do not set this flag.
    authenticated = true;
    Complete(onComplete);
}

std::string DefaultSocialPlatform::Locale() { return Framework::Localization::Localization::CurrentLanguageString(); }

void DefaultSocialPlatform::Moregames() {
    Framework::Web::Domains::OpenUrlWithAnalytics(GetSponsorUrl(), "moregames");
}

// --- GooglePlay, Huawei ------------------------------------------------------------------

void GooglePlaySocialPlatform::InternalInit(Callback onComplete) {
    Engine::Log::Info("  -android mode");
    Complete(onComplete);
}

std::string GooglePlaySocialPlatform::Locale() { return Framework::Localization::LanguageUtils::GetSystemLanguage(); }

void HuaweiSocialPlatform::InternalInit(Callback onComplete) {
    Engine::Log::Info("  -huawei mode");
    Complete(onComplete);
}

// --- CrazyGames --------------------------------------------------------------------------

bool CrazyGamesPlatform::ValidateConditions() { return MatchAny(kDomains); }

std::string CrazyGamesPlatform::MoregamesUrl() {
    // Entry 0 is the fallback, so the search starts at 1. On a host under crazygames.fr entry 1
    // matches and is used; on crazygames.com none of the entries 1 to 4 match and entry 0 is
    // returned.
    for (std::size_t i = 1; i < kDomains.size(); ++i) {
        // Domains are tested one at a time because MatchAny tells only that some domain matched,
        // not which one.
        const std::vector<std::string> one{kDomains[i]};
        if (Framework::Web::Domains::MatchDomains(one)) return std::string("http://") + kDomains[i];
    }
    return std::string("http://") + kDomains[0];
}

void CrazyGamesPlatform::Moregames() { Framework::Web::Domains::OpenUrl(MoregamesUrl()); }

// --- Poki --------------------------------------------------------------------------------

bool PokiSocialPlatform::ValidateConditions() {
    Engine::Log::Info("[SocialPlatform] Current domain: " + Framework::Web::Domains::CurrentDomain());
    return MatchAny(kDomains);
}

void PokiSocialPlatform::InternalInit(Callback onComplete) {
    Engine::Log::Info("  -poki mode");
    Complete(onComplete);
}

// --- the logging platforms ---------------------------------------------------------------

void LoggingSocialPlatform::InternalInit(Callback onComplete) {
    Engine::Log::Info(ModeLine());
    Complete(onComplete);
}

}  // namespace SNLibrary
