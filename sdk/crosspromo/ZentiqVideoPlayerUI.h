#pragma once
// The cross-promotion banner's video view: a video player drawing into a
// render texture that a raw image on the same object shows. The texture is
// made each time the view is enabled, at the raw image's size times the
// banner's local scale (whole pixels), and destroyed when it is disabled.
#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace Engine {
class RawImage;
}

namespace ZentiqSDK {

namespace StandIns {
class VideoPlayer;
}

class ZentiqVideoPlayerUI : public Engine::Behaviour {
    SA_COMPONENT(ZentiqVideoPlayerUI, "ZentiqSDK.ZentiqVideoPlayerUI", Engine::Behaviour)

public:
    ZentiqVideoPlayerUI() = default;
    // A copy finds its player and image again when it wakes; it has no texture yet.
    ZentiqVideoPlayerUI(const ZentiqVideoPlayerUI& other) : Behaviour(other) {}
    ~ZentiqVideoPlayerUI() override;

    // videoUrl: a cache file's path. Playback starts once the player is prepared.
    void Play(const std::string& videoUrl);
    void Stop();

    Engine::RenderTexture* RenderTarget() const { return _rt.get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ReleaseTexture();

    Engine::Ref<StandIns::VideoPlayer> _videoPlayer;
    Engine::Ref<Engine::RawImage> _rawImage;
    std::unique_ptr<Engine::RenderTexture> _rt;
};

}  // namespace ZentiqSDK
