#pragma once
// Stands in for the platform's video player, which this machine does not
// have. Prepare reads the file at `url` (a local path) on the next frame:
// when it is readable the player is prepared, else it logs a warning and
// stays unprepared. Playing draws a still placeholder into the target render
// texture: the whole texture in a colour taken from the file's SHA-256 (its
// first three bytes as red, green, blue) and the file's name along the
// bottom, in black or white, whichever reads better on the colour.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/text/TextLayout.h"

namespace ZentiqSDK::StandIns {

class VideoPlayer : public Engine::Behaviour {
    SA_COMPONENT(VideoPlayer, "ZentiqSDK.StandIns.VideoPlayer", Engine::Behaviour)

public:
    enum class RenderMode : std::uint8_t { APIOnly = 0, RenderTexture = 1 };
    // Files above this are not read (and the player stays unprepared).
    static constexpr std::size_t kMaxFileBytes = 64u * 1024u * 1024u;

    VideoPlayer() = default;
    VideoPlayer(const VideoPlayer& other);

    std::string url;
    RenderMode renderMode = RenderMode::APIOnly;
    Engine::RenderTexture* TargetTexture() const { return _target.Get(); }
    void SetTargetTexture(Engine::RenderTexture* target);

    void Prepare();
    bool IsPrepared() const { return _prepared; }
    void Play();
    void Stop();
    bool IsPlaying() const { return _playing; }

    // The placeholder's colour once prepared (opaque).
    Engine::Color32 PlaceholderColor() const { return _color; }
    // The colour of a file's bytes.
    static Engine::Color32 ColorOf(std::span<const std::uint8_t> bytes);

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Draw();

    Engine::Ref<Engine::RenderTexture> _target;
    std::string _preparing;  // the address a Prepare asked for; read next frame
    bool _prepareAsked = false;
    bool _prepared = false;
    bool _playing = false;
    bool _drawn = false;
    std::string _name;
    Engine::Color32 _color{0, 0, 0, 255};
    std::unique_ptr<Engine::Mesh> _mesh;
    Engine::TextLayout _layout;
};

}  // namespace ZentiqSDK::StandIns
