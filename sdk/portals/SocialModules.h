/*
 * Gives the game one interface per module family, with a class for each platform's behaviour or
 * settings. In the advert family the public calls are not virtual: they decide whether to go
 * ahead, and derived classes replace only the protected implementations. Score modules share one
 * stored best score, while the start-up data modules mainly carry values listed for JSON. The Init
 * versions defined here report completion at once, before they return, and accept an empty
 * callback.
 */
#pragma once
// The portal layer's module families: adverts, scores, start-up data and
// platform initialisation. The settings assign one module object per family
// and platform; the game asks SN::Module<T>() for them.
//
// Interstitials go through a call counter that starts at -1:
//   skip 2, every 3:  calls 1 2 . 4 5 . → calls 3 and 6 show
//   defaults (skip 0, every 2): calls 1, 3, 5 show
//   every 0: every call shows
#include <functional>
#include <memory>
#include <string>

#include "framework/utils/PlayerPrefs.h"
#include "sdk/portals/PortalUtils.h"
#include "sdk/portals/SN.h"

namespace SNLibrary {

// A derived class that replaces an implementation takes over the duty to answer. The callback
// arrives unchecked and may be empty, so it must be tested before it is called.
class AdsModule : public SocialModule {
    SA_TYPE(AdsModule, "SNLibrary.AdsModule", SocialModule)

public:
    using BoolCallback = std::function<void(bool)>;

    void Init(Callback onComplete) override {
        if (onComplete) onComplete();
    }

    // True to the callback when an interstitial was shown (or, for modules
    // without a real advert, reported as shown); false when skipped or failed.
    void ShowInterstitial(BoolCallback onReturnToGame);
    // True when the reward was earned.
    void ShowRewarded(BoolCallback onComplete);
    // Advisory only: ShowRewarded looks at rewardedSupported and does not ask this.
    virtual bool HasRewardedVideo() { return false; }

    // Counted from the first call that is not skipped; 0 means every call from there on.
    int showInterstitialEveryNCall = 2;
    // With 3 here, call 4 is the first that can show.
    int skipFirstNCalls = 0;
    bool rewardedSupported = false;
    // Left out of the JSON list below: it is running state of this object, not a setting.
    int interstitialCallCounter = -1;

    SA_JSON_FIELDS(AdsModule, showInterstitialEveryNCall, skipFirstNCalls, rewardedSupported)

protected:
    // Without a real advert this still reports true, so a game flow that waits for an interstitial
    // behaves as if one had been shown.
    virtual void InterstitialImplementation(BoolCallback onReturnToGame) {
        if (onReturnToGame) onReturnToGame(true);
    }
    // Reports false, so no reward is given when there was no advert to watch.
    virtual void RewardedImplementation(BoolCallback onComplete) {
        if (onComplete) onComplete(false);
    }
};

// Answers as the base does: true for an interstitial, false for a rewarded advert even if
// rewardedSupported is switched on.
class AdsModuleDefault : public AdsModule {
    SA_TYPE(AdsModuleDefault, "SNLibrary.AdsModuleDefault", AdsModule)

public:
    // Publisher ids of a web ad network; nothing reads them.
    int cpmstarPid = 0;
    int cpmstarSubPid = 0;
    SA_JSON_FIELDS_WITH_BASE(AdsModuleDefault, AdsModule, cpmstarPid, cpmstarSubPid)

protected:
    void InterstitialImplementation(BoolCallback onReturnToGame) override {
        if (onReturnToGame) onReturnToGame(true);
    }
};

// Forwards to the SDK's advert facade (Zentiq::Ads()).
class AdsModuleMobile : public AdsModule {
    SA_TYPE(AdsModuleMobile, "SNLibrary.AdsModuleMobile", AdsModule)

public:
    AdsModuleMobile();
    bool HasRewardedVideo() override;
    SA_JSON_RECORD(AdsModuleMobile)

protected:
    void InterstitialImplementation(BoolCallback onReturnToGame) override;
    void RewardedImplementation(BoolCallback onComplete) override;
};

// The Poki portal's adverts, through the hosting page's bridge.
class AdsModulePoki : public AdsModule {
    SA_TYPE(AdsModulePoki, "SNLibrary.AdsModulePoki", AdsModule)

public:
    AdsModulePoki();
    void Init(Callback onComplete) override;
    bool HasRewardedVideo() override;
    SA_JSON_RECORD(AdsModulePoki)

protected:
    void InterstitialImplementation(BoolCallback onReturnToGame) override;
    void RewardedImplementation(BoolCallback onComplete) override;
};

// Defines an advert module that keeps all base behaviour and differs only in its type. The class
// name is turned into text and joined to the prefix, so AdsModuleFb gets the type name
// "SNLibrary.AdsModuleFb".
#define SN_PLAIN_ADS_MODULE_(Class_)                                        \
    class Class_ : public AdsModule {                                       \
        SA_TYPE(Class_, "SNLibrary." #Class_, AdsModule)                    \
                                                                            \
    public:                                                                 \
        SA_JSON_RECORD(Class_)                                              \
    };
// No semicolon follows these uses because the macro body already ends with one.
SN_PLAIN_ADS_MODULE_(AdsModuleFb)
SN_PLAIN_ADS_MODULE_(AdsModuleGd)
SN_PLAIN_ADS_MODULE_(AdsModuleVk)
#undef SN_PLAIN_ADS_MODULE_

class ScoreModule : public SocialModule {
    SA_TYPE(ScoreModule, "SNLibrary.ScoreModule", SocialModule)

public:
    // Shared by the derived score modules, so they all read and write the same best score. A
    // changed key would leave scores saved under the old one unread.
    static constexpr const char* kBestScoreKey = "best_score";

    // Makes the best-score preference, then completes.
    void Init(Callback onComplete) override;

    // Kept only when higher than the stored best.
    virtual void SubmitScore(int score);
    int GetBestScore() const;
    bool CanShare() const { return canShareScore; }
    virtual void ShareScore(int /*score*/) {}
    // The base has no leaderboard; a class that returns true here should also override
    // ShowLeaderboard, which does nothing by default.
    virtual bool HasLeaderboard() { return false; }
    virtual void ShowLeaderboard() {}

    // Null until Init or the first SubmitScore. Being a unique_ptr, it rules out the implicit copy
    // constructor.
    std::unique_ptr<Framework::Utils::PlayerPrefInt> myBestScore;
    bool canShareScore = false;
    std::string leaderboardName = "Leaderboard";

    // Must be spelled out, since declaring the copy constructor removes the implicit default one.
    ScoreModule() = default;
    // Copies the settings but not the preference: the copy reports a best of 0 until its own Init
    // or SubmitScore, then uses the same stored value. A new field has to be added here too, or
    // copies will lose it.
    ScoreModule(const ScoreModule& other)
        : SocialModule(other), canShareScore(other.canShareScore), leaderboardName(other.leaderboardName) {}

    SA_JSON_FIELDS(ScoreModule, canShareScore, leaderboardName)
};

class ScoreModuleGooglePlay : public ScoreModule {
    SA_TYPE(ScoreModuleGooglePlay, "SNLibrary.ScoreModuleGooglePlay", ScoreModule)

public:
    std::string leaderboardId;
    void SubmitScore(int score) override;
    // The id alone decides this: while it is empty, submissions are still kept locally but nothing
    // is logged for a leaderboard.
    bool HasLeaderboard() override { return !leaderboardId.empty(); }
    void ShowLeaderboard() override;
    SA_JSON_FIELDS_WITH_BASE(ScoreModuleGooglePlay, ScoreModule, leaderboardId)
};

// Adds share settings only; keeping the best score is inherited unchanged.
class ScoreModuleVkFb : public ScoreModule {
    SA_TYPE(ScoreModuleVkFb, "SNLibrary.ScoreModuleVkFb", ScoreModule)

public:
    std::string shareScoreText;
    std::string sharePhotoId;
    SA_JSON_FIELDS_WITH_BASE(ScoreModuleVkFb, ScoreModule, shareScoreText, sharePhotoId)
};

// Holds start-up settings and does no work of its own; derived classes add their platform's
// values.
class InitializationDataModule : public SocialModule {
    SA_TYPE(InitializationDataModule, "SNLibrary.InitializationDataModule", SocialModule)

public:
    static constexpr const char* kMakersSite = "https://snake-arena.example.org";

    void Init(Callback onComplete) override {
        if (onComplete) onComplete();
    }

    bool showSponsorLogo = false;
    // Starts out as the makers' site, so a module without a configured sponsor still has a link.
    // The text is read back through Value().
    SecuredString sponsorUrl{kMakersSite};
    std::string serverApiSalt;
    SA_JSON_FIELDS(InitializationDataModule, showSponsorLogo, sponsorUrl, serverApiSalt)
};

class InitializationDataModuleGD : public InitializationDataModule {
    SA_TYPE(InitializationDataModuleGD, "SNLibrary.InitializationDataModuleGD", InitializationDataModule)

public:
    std::string gameKey;
    std::string userId;
    SA_JSON_FIELDS_WITH_BASE(InitializationDataModuleGD, InitializationDataModule, gameKey, userId)
};

class InitializationDataModuleGooglePlay : public InitializationDataModule {
    SA_TYPE(InitializationDataModuleGooglePlay, "SNLibrary.InitializationDataModuleGooglePlay", InitializationDataModule)

public:
    bool initializeGPS = true;
    SA_JSON_FIELDS_WITH_BASE(InitializationDataModuleGooglePlay, InitializationDataModule, initializeGPS)
};

class InitializationDataModuleNewgrounds : public InitializationDataModule {
    SA_TYPE(InitializationDataModuleNewgrounds, "SNLibrary.InitializationDataModuleNewgrounds", InitializationDataModule)

public:
    std::string apiId;
    std::string encryptionKey;
    std::string backupSessionId;
    SA_JSON_FIELDS_WITH_BASE(InitializationDataModuleNewgrounds, InitializationDataModule, apiId, encryptionKey,
                             backupSessionId)
};

// Has nothing to set up, so completion is immediate; the two classes below inherit that and exist
// as separate types.
class InitializeModule : public SocialModule {
    SA_TYPE(InitializeModule, "SNLibrary.InitializeModule", SocialModule)

public:
    void Init(Callback onComplete) override {
        if (onComplete) onComplete();
    }
    SA_JSON_RECORD(InitializeModule)
};

class InitializeModuleFb : public InitializeModule {
    SA_TYPE(InitializeModuleFb, "SNLibrary.InitializeModuleFb", InitializeModule)
    SA_JSON_RECORD(InitializeModuleFb)
};

class InitializeModuleVk : public InitializeModule {
    SA_TYPE(InitializeModuleVk, "SNLibrary.InitializeModuleVk", InitializeModule)
    SA_JSON_RECORD(InitializeModuleVk)
};

}  // namespace SNLibrary
