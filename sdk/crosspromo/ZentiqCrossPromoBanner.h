#pragma once
// A panel that promotes one of the makers' other apps: its name, its video
// (downloaded once into the SDK's cache, then played from there) and a tap
// that opens its store page. It waits for the cross-promotion feed, shows a
// random app from it, moves on to another every refresh period (real time)
// and after each tap, and removes itself when the feed has nothing for it.
// Invisible (alpha 0, not interactable) until its first content is ready.
//
// Scenes and templates place it (see content/sdk/CrossPromoBannerContent.h);
// it needs a canvas group on its own object and the references below; a
// button on its own object is bound to OnClick when the banner wakes.
// Videos come only over https, from the hosts that the settings allow, at
// most ZentiqCrossPromo::kMaxVideoBytes, written to a temporary file that
// takes the cache file's place only when the whole answer has arrived.
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "sdk/crosspromo/ZentiqCrossPromo.h"

namespace Engine {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace Engine

namespace ZentiqSDK {

class ZentiqVideoPlayerUI;

class ZentiqCrossPromoBanner : public Engine::Behaviour {
    SA_COMPONENT(ZentiqCrossPromoBanner, "ZentiqSDK.ZentiqCrossPromoBanner", Engine::Behaviour)

public:
    // Game seconds between two nudges of the play icon.
    static constexpr float kAttentionPeriod = 3.5f;
    // Seconds after the connection is back before a deferred fetch.
    static constexpr float kFetchAfterConnection = 5.0f;

    ZentiqCrossPromoBanner() = default;
    ZentiqCrossPromoBanner(const ZentiqCrossPromoBanner& other);

    // Runs after new content is shown.
    std::function<void()> onLoaded;

    // Editor fields.
    bool _autoShowWhenLoaded = true;
    bool _autoClearOnLoadEventHandlers = true;
    Engine::Ref<ZentiqVideoPlayerUI> _videoPlayer;
    Engine::Ref<Engine::Text> _name;
    Engine::Ref<Engine::Text> _adText;  // editor content only
    Engine::Ref<Engine::RectTransform> _playButtonIcon;

    void Show();
    void Hide();
    void Fetch();
    // The banner's button.
    void OnClick();

    bool Loaded() const { return _loaded; }
    bool Refreshing() const { return _refreshing; }
    // The app shown (or being loaded); none before the first pick.
    const std::optional<ZentiqCrossPromo::AdEntry>& AdInfo() const { return _adInfo; }
    Engine::CanvasGroup* CanvasGroup() const { return _canvasGroup.Get(); }

    static void Log(std::string_view s);
    static void LogError(std::string_view s);

    // The cache file's path of a video address.
    static std::string CacheFilePath(std::string_view url);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    Engine::Routine WaitForFeedRoutine();
    Engine::Routine RefreshRoutine();
    Engine::Routine AttentionRoutine();
    void RunFetch();
    void ShowContent();
    void ClearAdHolders();
    void InternalOnLoaded();
    void PlayFromCache();
    static Engine::Routine LoadAndCacheFile(std::string url, std::function<void()> onLoaded,
                                            std::function<void()> onFailed);

    Engine::Ref<Engine::CanvasGroup> _canvasGroup;
    bool _refreshing = false;
    bool _showWhenLoaded = false;
    bool _loaded = false;
    std::optional<ZentiqCrossPromo::AdEntry> _adInfo;
};

}  // namespace ZentiqSDK
