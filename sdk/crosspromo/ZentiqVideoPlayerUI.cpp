/*
 * Gives a video player a texture to draw into and starts it when it is ready. Awake looks up the
 * player and the image, OnEnable ties both to one new render texture, and OnDisable undoes that
 * through ReleaseTexture. Play and Stop drive the player and leave the texture alone.
 */
#include "sdk/crosspromo/ZentiqVideoPlayerUI.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RawImage.h"
#include "sdk/crosspromo/ZentiqCrossPromoBanner.h"
#include "sdk/standins/VideoPlayerStandIn.h"

namespace ZentiqSDK {

ZentiqVideoPlayerUI::~ZentiqVideoPlayerUI() { ReleaseTexture(); }

void ZentiqVideoPlayerUI::Awake() {
    _videoPlayer = GetSceneObject()->GetComponent<StandIns::VideoPlayer>();
    _rawImage = GetSceneObject()->GetComponent<Engine::RawImage>();
}

void ZentiqVideoPlayerUI::OnEnable() {
    Engine::RawImage* image = _rawImage.Get();
    if (image == nullptr) return;
    Engine::Vector3 scale = Engine::Vector3::One();
    if (auto* banner = GetSceneObject()->GetComponentInParent<ZentiqCrossPromoBanner>(true)) {
        scale = banner->GetSceneObject()->GetTransform()->LocalScale();
    }
    // A 301 by 200 rect at scale 0.5 gives 150 by 100 pixels.
    const Engine::Rect rect = image->GetRectTransform().GetRect();
    // Whole pixels; a texture needs at least one.
    const int width = std::max(1, static_cast<int>(std::floor(scale.x * rect.width)));
    const int height = std::max(1, static_cast<int>(std::floor(scale.y * rect.height)));
    // Without this, replacing _rt would destroy a texture that the image and the player may still
    // point to.
    ReleaseTexture();
    _rt = std::make_unique<Engine::RenderTexture>(width, height, "CrossPromo Video");
    image->SetTexture(_rt.get());
    if (StandIns::VideoPlayer* player = _videoPlayer.Get()) {
        player->renderMode = StandIns::VideoPlayer::RenderMode::RenderTexture;
        player->SetTargetTexture(_rt.get());
    }
}

void ZentiqVideoPlayerUI::OnDisable() { ReleaseTexture(); }

void ZentiqVideoPlayerUI::ReleaseTexture() {
    if (!_rt) return;
    // Both are detached before the texture is destroyed, and only if they still hold this one, so
    // a texture set by other code stays.
    if (Engine::RawImage* image = _rawImage.Get(); image != nullptr && image->GetTexture() == _rt.get()) {
        image->SetTexture(nullptr);
    }
    if (StandIns::VideoPlayer* player = _videoPlayer.Get();
        player != nullptr && player->TargetTexture() == _rt.get()) {
        player->SetTargetTexture(nullptr);
    }
    _rt->Release();
    _rt.reset();
}

void ZentiqVideoPlayerUI::Play(const std::string& videoUrl) {
    StandIns::VideoPlayer* player = _videoPlayer.Get();
    if (player == nullptr) return;
    player->url = videoUrl;
    player->Prepare();
    Engine::Ref<StandIns::VideoPlayer> ref(player);
    // The reference is passed as a parameter because a coroutine keeps its parameters, while
    // captures would die with the temporary lambda. The wait also ends if the player is gone,
    // hence the second look before Play.
    StartRoutine([](Engine::Ref<StandIns::VideoPlayer> p) -> Engine::Routine {
        co_yield Engine::WaitUntil{[p] { return !p || p->IsPrepared(); }};
        if (StandIns::VideoPlayer* alive = p.Get()) alive->Play();
    }(ref));
}

void ZentiqVideoPlayerUI::Stop() {
    if (StandIns::VideoPlayer* player = _videoPlayer.Get()) player->Stop();
}

}  // namespace ZentiqSDK
