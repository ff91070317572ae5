#pragma once
// The stores and web portals the game can run on. Availability is fixed per
// build target; a web portal is valid when the hosting page's host is one
// of its domains or a subdomain of one ("games.poki.com" is Poki,
// "poki.com.example.net" and "xpoki.com" are not).
//
//   platform     phone build    web build   valid
//   Default      yes            yes         always
//   GooglePlay   yes            no          always
//   Huawei       yes            no          never (runs only when forced)
//   CrazyGames   no             yes         its domains
//   Poki         no             yes         its domains
//   the others   no             no          never
#include <array>
#include <string>

#include "sdk/portals/SN.h"

namespace SNLibrary {

class DefaultSocialPlatform : public SocialPlatform {
    SA_TYPE(DefaultSocialPlatform, "SNLibrary.DefaultSocialPlatform", SocialPlatform)

public:
    bool ValidateConditions() override { return true; }
    bool IsAvailableOnThisPlatform() override { return true; }
    void InternalInit(Callback onComplete) override;
    std::string Locale() override;
    void Moregames() override;
};

class GooglePlaySocialPlatform : public SocialPlatform {
    SA_TYPE(GooglePlaySocialPlatform, "SNLibrary.GooglePlaySocialPlatform", SocialPlatform)

public:
    bool ValidateConditions() override { return true; }
    bool IsAvailableOnThisPlatform() override { return CurrentBuildTarget() == BuildTarget::Android; }
    void InternalInit(Callback onComplete) override;
    std::string Locale() override;
    bool HasMoreGamesLink() override { return false; }
    void Moregames() override {}
    void SignIn(Callback onComplete) override {
        if (onComplete) onComplete();
    }
};

class HuaweiSocialPlatform : public DefaultSocialPlatform {
    SA_TYPE(HuaweiSocialPlatform, "SNLibrary.HuaweiSocialPlatform", DefaultSocialPlatform)

public:
    bool ValidateConditions() override { return false; }
    bool IsAvailableOnThisPlatform() override { return CurrentBuildTarget() == BuildTarget::Android; }
    void InternalInit(Callback onComplete) override;
    std::string Locale() override { return "en_US"; }
};

class CrazyGamesPlatform : public DefaultSocialPlatform {
    SA_TYPE(CrazyGamesPlatform, "SNLibrary.CrazyGamesPlatform", DefaultSocialPlatform)

public:
    // The portal's main domain first.
    static constexpr std::array<const char*, 5> kDomains = {"crazygames.com", "crazygames.fr", "crazygames.ro",
                                                             "crazygames.nl", "1001juegos.com"};
    bool ValidateConditions() override;
    bool IsAvailableOnThisPlatform() override { return CurrentBuildTarget() == BuildTarget::WebGL; }
    std::string Locale() override { return "en_US"; }
    void Moregames() override;
    // The portal site for the page's host: a regional one when the page is on it.
    static std::string MoregamesUrl();
};

class PokiSocialPlatform : public DefaultSocialPlatform {
    SA_TYPE(PokiSocialPlatform, "SNLibrary.PokiSocialPlatform", DefaultSocialPlatform)

public:
    static constexpr std::array<const char*, 3> kDomains = {"poki.com", "poki.io", "poki-gdn.com"};
    bool ValidateConditions() override;
    bool IsAvailableOnThisPlatform() override { return CurrentBuildTarget() == BuildTarget::WebGL; }
    void InternalInit(Callback onComplete) override;
    std::string Locale() override { return "en_US"; }
};

// Platforms of builds this game does not make: never available, never
// valid; when forced they start and complete.
class GDSocialPlatform : public SocialPlatform {
    SA_TYPE(GDSocialPlatform, "SNLibrary.GDSocialPlatform", SocialPlatform)

public:
    bool ValidateConditions() override { return false; }
    bool IsAvailableOnThisPlatform() override { return false; }
    void InternalInit(Callback onComplete) override {
        if (onComplete) onComplete();
    }
};

// One that only says which mode it runs in, then completes.
class LoggingSocialPlatform : public SocialPlatform {
    SA_TYPE(LoggingSocialPlatform, "SNLibrary.LoggingSocialPlatform", SocialPlatform)

public:
    bool ValidateConditions() override { return false; }
    bool IsAvailableOnThisPlatform() override { return false; }
    void InternalInit(Callback onComplete) override;

protected:
    virtual const char* ModeLine() const = 0;
};

#define SN_LOGGING_PLATFORM_(Class_, Line_)                              \
    class Class_ : public LoggingSocialPlatform {                        \
        SA_TYPE(Class_, "SNLibrary." #Class_, LoggingSocialPlatform)     \
                                                                         \
    protected:                                                           \
        const char* ModeLine() const override { return Line_; }          \
    };

SN_LOGGING_PLATFORM_(FbSocialPlatform, "  -fb mode")
SN_LOGGING_PLATFORM_(VkSocialPlatform, "  -vk mode")
SN_LOGGING_PLATFORM_(KongregateSocialPlatform, "  -kongregate mode")
SN_LOGGING_PLATFORM_(NewgroundsSocialPlatform, "  -newgrounds mode")
SN_LOGGING_PLATFORM_(IOSSocialPlatform, "  -ios mode")
#undef SN_LOGGING_PLATFORM_

}  // namespace SNLibrary
